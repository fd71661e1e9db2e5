// Starts a process of the checker's: a student's program, run as a test
// asks, or the compiler that builds one. One request says what to start,
// in which folder, with what on its standard streams, for how long, and
// confined as which of the two; one outcome says what it wrote and how it
// ended. What a run is (its time limit, the grace for late output, the
// output caps, when it is stopped) is written once, in run.cpp; the
// systems differ only in how a child is started, read, waited for and
// ended (run.h): launcher_posix.cpp (Linux, macOS, the BSDs) and
// launcher_windows.cpp.
//
// Each process is isolated as a process supervisor would: on POSIX its own
// session (no controlling terminal, its own process group), only the three
// standard streams, and default signal dispositions; on Windows a job
// object. A run also gets a fresh empty working folder, removed
// afterwards; a build works in the student's folder. When it is over,
// every process it started is ended, whatever it inherited, and
// StopAllRuns ends builds and runs alike.
// What confines them beyond that is confine.h's.
#ifndef PAR_VALEUR_CHECKER_LAUNCHER_H
#define PAR_VALEUR_CHECKER_LAUNCHER_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How long a run may last before it is killed as hung, unless
// --run-limit says otherwise: the lesson takes a millisecond, so that a
// program that loops costs the class this much, not more. A run with
// standard input silent is given less (runs.cpp), from how long the
// program's first run took.
constexpr auto kHangLimit = std::chrono::milliseconds(10000);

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
    Merged,      // one pipe for standard output and standard error, read as they came (a compiler's)
    PipeWithoutReader,         // a pipe whose read end is closed, SIGPIPE ignored
    PipeWithoutReaderSigpipe,  // the same, SIGPIPE at its default disposition (POSIX only)
};

// What a stream may bring, far above the 300 bytes of the transcript: past
// it the run is stopped, and the checker's memory stays bounded whatever a
// program writes.
constexpr size_t kOutputCap = size_t{64} * 1024;
// How many writes Output::PacketPipe keeps (an empty write is a datagram too).
constexpr size_t kWriteCap = 4096;
// How long the checker still reads a program's output once the program has
// ended, for a child that holds its streams open; then every process left
// is killed. Long enough that a child's late lines count the same every time.
constexpr auto kLateOutputGrace = std::chrono::milliseconds(200);

// What a run's own folder may hold, files and folders alike, which it
// writes through many files of RLIMIT_FSIZE's size each: past either, the
// run is stopped (filled_folder), and the teacher's disk is not filled.
constexpr std::uintmax_t kFolderCap = std::uintmax_t{64} * 1024 * 1024;
constexpr size_t kFolderEntries = 10000;

enum class Stream {
    Out,  // standard output
    Err,  // standard error
};

struct Outcome {
    bool exited = false;  // ended by itself, not by a signal or a kill
    // Exit status, or the signal's number. On Windows, the process's exit
    // code, whose 32 bits an int holds: a crash's NTSTATUS such as
    // 0xC0000005 is negative here, and static_cast<std::uint32_t>(status)
    // gives it back whole.
    int status = -1;
    bool hung = false;                // killed after its time limit
    std::string out;                  // what it wrote to standard output (at most kOutputCap bytes)
    std::vector<std::string> writes;  // Output::PacketPipe only: standard output, one entry per write
    std::string err;                  // what it wrote to standard error (at most kOutputCap bytes)

    // Stopped because it wrote more than kOutputCap bytes on `overflow` (or,
    // on a PacketPipe, more than kWriteCap writes): `out` or `err` holds the
    // first kOutputCap bytes.
    bool overflowed = false;
    Stream overflow = Stream::Out;
    // Stopped because its folder held more than kFolderCap bytes or
    // kFolderEntries files and folders.
    bool filled_folder = false;
    // false: the program could not be started (not a program of this
    // system, no such file, no right to run it); `error` holds the system's
    // reason. Nothing else is known of it then.
    bool started = true;
    // The checker itself failed (a temporary folder, a pipe, a fork, a
    // CreateProcess that failed, descriptors exhausted): the run says
    // nothing of the program. `error` says the cause, in one line.
    bool checker_failed = false;
    // StopAllRuns ended it: the run says nothing of the program either.
    bool interrupted = false;
    std::string error;
};

// How a process is confined (confine.h).
enum class Confinement {
    Run,    // a student's program: a run's rights, limits and environment
    Build,  // a compiler: the system's files, the sources, its output's folder
};

// What to start, and how.
struct Request {
    // The file started, through `emulator` (a command and its arguments)
    // unless it is empty, with `args`. Started by its path, never through a
    // shell: an absolute path, or on POSIX a bare emulator name looked up
    // in PATH (FindOnPath). On Windows the paths and arguments are UTF-8 (a
    // text that is not valid UTF-8 is read in the ANSI code page).
    std::vector<std::string> emulator;
    std::string program;
    std::vector<std::string> args;
    // Its working folder: "" for a fresh empty one, removed afterwards.
    std::string folder;
    Input input = Input::Empty;
    Output output = Output::Pipe;
    // For Output::FailsAfter, standard output takes `accepted` bytes, then
    // fails: on POSIX a file that reaches its size limit (EFBIG), on Windows
    // a pipe whose reader closes once it has that many bytes and the next
    // write is waiting.
    size_t accepted = 0;
    // On POSIX, the environment holds this many bytes more than the
    // checker's, which moves the program's stack; Windows ignores it.
    size_t environment_growth = 0;
    // Killed after this long (hung); for a run it bounds its CPU time too.
    std::chrono::milliseconds limit{0};
    // What each stream keeps. Past it, a run is stopped (overflowed); a
    // build is read to its end, the rest dropped, as its first errors are
    // what counts.
    size_t cap = kOutputCap;
    bool stop_past_cap = true;
    Confinement confinement = Confinement::Run;
};

// Starts what `request` says and waits for its end. Safe to call from
// several threads at once; it reports its own failures in the Outcome,
// never through GoogleTest.
Outcome Launch(const Request& request);

// A run of a student's program, in a fresh folder (Launch).
Outcome RunProgram(const std::vector<std::string>& emulator, const std::string& program,
                   const std::vector<std::string>& args, Input input, Output output, size_t accepted,
                   std::chrono::milliseconds limit, size_t environment_growth);

// `name` as PATH finds it, an absolute path, or "" when no folder of PATH
// holds a file of that name that may be run (on Windows, with or without
// ".exe"). An empty entry of PATH names no folder: never the current
// one, where a class's download may hold a file of any name.
std::string FindOnPath(const std::string& name);

// Ends every run and build in progress (on POSIX its process group, on
// Windows its job), and makes every later Launch return at once,
// interrupted. Safe
// from a signal handler (POSIX: async-signal-safe) and from another thread
// (Windows: a console control handler).
void StopAllRuns();

// Sets SIGCHLD and SIGPIPE back to their defaults in the checker, whatever
// its parent left: an ignored SIGCHLD would lose every program's exit
// status (crashes and `return 3` would pass). main calls it at start; the
// first run does the SIGCHLD part itself if it was not called. Nothing on
// Windows.
void ResetInheritedSignals();

// `path` made absolute against the current directory, so that it names the
// same file whatever directory the program is started in.
std::string MakeAbsolute(const std::string& path);

// Keeps the programs at `paths` open while it lives, shared for reading
// and running only. On Windows a run beside one could otherwise open it
// unshared and keep it from starting ("sharing violation"); on POSIX
// systems it holds nothing: a run starts from a copy (launcher_posix.cpp).
class ProgramsHeld {
public:
    explicit ProgramsHeld(const std::vector<std::string>& paths);
    ~ProgramsHeld();
    ProgramsHeld(const ProgramsHeld&) = delete;
    ProgramsHeld& operator=(const ProgramsHeld&) = delete;
    ProgramsHeld(ProgramsHeld&&) = delete;
    ProgramsHeld& operator=(ProgramsHeld&&) = delete;

private:
    std::vector<void*> handles_;
};

#ifdef _WIN32
// The checker's own command line, its words in UTF-8 (paths.h), read as
// Windows keeps it, in UTF-16: argv has it in the ANSI code page, which
// lacks the letters of most names.
std::vector<std::string> CommandLineWords();

// Whether the checker must work one job at a time unless told otherwise: a
// 32-bit program under Wine. On a 64-bit host that Wine runs each 32-bit
// process under an emulator (qemu-i386), where a process that starts a
// second thread crashes (SIGSEGV) or hangs; from inside, an emulated 32-bit
// Wine looks like a native one, so every 32-bit Wine is taken for it.
bool OneJobAtATimeHere();
#endif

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

#endif
