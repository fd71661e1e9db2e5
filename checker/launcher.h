// Starts the program under test as a separate process, with its standard
// streams attached to what a test asks for, and reports what it wrote and
// how it ended. One implementation per system family: launcher_posix.cpp
// (Linux, macOS, the BSDs) and launcher_windows.cpp.
#ifndef PAR_VALEUR_CHECKER_LAUNCHER_H
#define PAR_VALEUR_CHECKER_LAUNCHER_H

#include <chrono>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// How long a run may last before it is killed as hung: an emulator can
// take seconds to start a program. A run with standard input silent is
// given less (checks.cpp), from how long the program's other runs took.
constexpr auto kHangLimit = std::chrono::milliseconds(30000);

// What standard input is attached to.
enum class Input {
    Closed,      // nothing at all
    Empty,       // the null device
    SilentPipe,  // a pipe whose writer stays open and never writes
};

// What standard output is attached to.
enum class Output {
    Pipe,        // an ordinary pipe, as `par_valeur | less` gives it
    PacketPipe,  // a channel that hands the reader one write per read
    FailsAfter,  // takes a given number of bytes, then fails the next write
    File,        // a regular file
    NullDevice,  // /dev/null, NUL
    FullDevice,  // a device or file that takes no more bytes (POSIX only)
    Terminal,    // a pseudo-terminal that passes the bytes as they are, on all three streams (POSIX only)
    ReadOnly,    // a file opened for reading only
    Closed,      // nothing at all
    PipeWithoutReader,         // a pipe whose read end is closed, SIGPIPE ignored
    PipeWithoutReaderSigpipe,  // the same, SIGPIPE at its default disposition (POSIX only)
};

struct Outcome {
    bool exited = false;              // ended by itself, not by a signal or a kill
    int status = -1;                  // exit status, or the signal's number
    bool hung = false;                // killed after its time limit
    std::string out;                  // everything written to standard output
    std::vector<std::string> writes;  // standard output, one entry per write (PacketPipe)
    std::string err;                  // everything written to standard error
};

// Runs `program` (through `emulator`, a command and its arguments, unless it
// is empty) with `args`, and kills it after `limit`. For Output::FailsAfter,
// standard output takes `accepted` bytes, then fails: on POSIX a file that
// reaches its size limit (EFBIG), on Windows a pipe whose reader closes once
// it has that many bytes and the next write is waiting. On POSIX, the
// program's environment holds `environment_growth` bytes more than the
// checker's, which moves its stack; Windows ignores it.
Outcome RunProgram(const std::vector<std::string>& emulator, const std::string& program,
                   const std::vector<std::string>& args, Input input, Output output, size_t accepted,
                   std::chrono::milliseconds limit, size_t environment_growth);

// `path` made absolute against the current directory, so that it names the
// same file whatever directory the program is started in.
std::string MakeAbsolute(const std::string& path);

#ifndef _WIN32
// The errno with which a write to Output::FullDevice fails here: ENOSPC for
// /dev/full, EFBIG for a file beyond the size limit where there is none.
int FullDeviceError();
#endif

// The pieces one after the other: what a stream got from several reads.
inline std::string Join(const std::vector<std::string>& pieces)
{
    std::string text;
    for (const std::string& piece : pieces) {
        text += piece;
    }
    return text;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#endif
