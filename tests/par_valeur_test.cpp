// Runs par_valeur as a separate process, the way a user would, with its
// standard streams attached to pipes, files, devices or nothing at all, and
// checks what it writes and how it exits.
//
// The build tells this file what it tests:
//   PAR_VALEUR_PROGRAM       the program under test
//   PAR_VALEUR_EMULATOR      a command that runs it (Wine, QEMU), or ""
//   PAR_VALEUR_WINDOWS       1 when the program is a Windows executable
//   PAR_VALEUR_POINTER_BITS  the width of an address on its target

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr bool kWindows = PAR_VALEUR_WINDOWS != 0;
// The Windows runtime writes each newline of a text stream as CR LF.
const std::string kLineEnd = kWindows ? "\r\n" : "\n";
constexpr int kMaxAddressDigits = PAR_VALEUR_POINTER_BITS / 4;
// Long enough to kill a program that waits for input, short enough not to
// stall the suite; Wine can take seconds to start a program.
constexpr auto kHangLimit = std::chrono::seconds(60);

// What standard input is attached to.
enum class Input { Closed, Empty, SilentPipe };
// What standard output is attached to.
enum class Output { PacketPipe, File, DevFull, Closed, PipeWithoutReader };

struct Outcome {
    bool exited = false;              // ended by exit rather than by a signal
    int status = -1;                  // exit status, or the signal's number
    bool hung = false;                // killed after kHangLimit
    std::string out;                  // everything written to standard output
    std::vector<std::string> writes;  // standard output, one entry per write
    std::string err;                  // everything written to standard error
};

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CloseIfOpen(int fd)
{
    if (fd != -1) {
        close(fd);
    }
}

// The descriptors that become the program's standard input and output, and
// the test's own ends of them. -1 stands for none.
struct Streams {
    int in = -1;        // the program's stdin
    int feeder = -1;    // write end of a silent stdin pipe, held open and never written
    int out = -1;       // the program's stdout
    int out_read = -1;  // read end of the stdout pipe
    std::string out_path;
};

void OpenInput(Input input, Streams& streams)
{
    switch (input) {
    case Input::Closed:
        break;
    case Input::Empty:
        streams.in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        break;
    case Input::SilentPipe: {
        std::array<int, 2> fds{};
        EXPECT_EQ(pipe2(fds.data(), O_CLOEXEC), 0) << std::strerror(errno);
        streams.in = fds[0];
        streams.feeder = fds[1];
        break;
    }
    }
}

// A packet pipe (O_DIRECT) hands the reader one write per read, so the
// reads show exactly how the program cut its output into writes.
void OpenOutput(Output output, Streams& streams)
{
    switch (output) {
    case Output::PacketPipe:
    case Output::PipeWithoutReader: {
        std::array<int, 2> fds{};
        EXPECT_EQ(pipe2(fds.data(), O_CLOEXEC | O_DIRECT), 0) << std::strerror(errno);
        streams.out_read = fds[0];
        streams.out = fds[1];
        if (output == Output::PipeWithoutReader) {
            close(streams.out_read);
            streams.out_read = -1;
        }
        break;
    }
    case Output::File: {
        const char* tmpdir = std::getenv("TMPDIR");
        std::string pattern = std::string(tmpdir != nullptr ? tmpdir : "/tmp") + "/par_valeur_test.XXXXXX";
        streams.out = mkostemp(pattern.data(), O_CLOEXEC);
        EXPECT_NE(streams.out, -1) << std::strerror(errno);
        streams.out_path = pattern;
        break;
    }
    case Output::DevFull:
        streams.out = open("/dev/full", O_WRONLY | O_CLOEXEC);
        EXPECT_NE(streams.out, -1) << std::strerror(errno);
        break;
    case Output::Closed:
        break;
    }
}

// Starts `argv` with the given streams; its stderr goes to `err`.
pid_t Spawn(std::vector<char*>& argv, const Streams& streams, int err, bool ignore_sigpipe)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec. Every other
        // descriptor is close-on-exec; dup2 clears that flag on its copy.
        if (streams.in == -1 || dup2(streams.in, STDIN_FILENO) == -1) {
            close(STDIN_FILENO);
        }
        if (streams.out == -1 || dup2(streams.out, STDOUT_FILENO) == -1) {
            close(STDOUT_FILENO);
        }
        dup2(err, STDERR_FILENO);
        // A write to a pipe without a reader then fails with EPIPE instead
        // of killing the program; ignored signals stay ignored across exec.
        if (std::signal(SIGPIPE, ignore_sigpipe ? SIG_IGN : SIG_DFL) == SIG_ERR) {
            _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_NE(pid, -1) << std::strerror(errno);
    return pid;
}

// Reads the program's stdout (one entry per read) and stderr as they come,
// until both end or the program has run for kHangLimit, then kills it.
void Collect(pid_t pid, int out_read, int err_read, Outcome& run)
{
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    std::array<char, 65536> buffer{};
    while (out_read != -1 || err_read != -1) {
        std::array<pollfd, 2> fds{{{out_read, POLLIN, 0}, {err_read, POLLIN, 0}}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
            ADD_FAILURE() << "poll: " << std::strerror(errno);
            break;
        }
        for (size_t k = 0; k < fds.size(); ++k) {
            if (fds.at(k).revents == 0) {
                continue;
            }
            int& fd = k == 0 ? out_read : err_read;
            const ssize_t n = read(fd, buffer.data(), buffer.size());
            if (n <= 0) {
                close(fd);
                fd = -1;
            } else if (k == 0) {
                run.writes.emplace_back(buffer.data(), static_cast<size_t>(n));
                run.out.append(buffer.data(), static_cast<size_t>(n));
            } else {
                run.err.append(buffer.data(), static_cast<size_t>(n));
            }
        }
    }
    CloseIfOpen(out_read);
    CloseIfOpen(err_read);
}

// Starts the program with the given arguments and streams and waits for it.
Outcome RunProgram(const std::vector<std::string>& args, Input input = Input::Empty,
                   Output output = Output::PacketPipe)
{
    std::vector<std::string> command;
    if (std::strlen(PAR_VALEUR_EMULATOR) != 0) {
        command.emplace_back(PAR_VALEUR_EMULATOR);
    }
    command.emplace_back(PAR_VALEUR_PROGRAM);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    std::transform(command.begin(), command.end(), std::back_inserter(argv),
                   [](std::string& word) { return word.data(); });
    argv.push_back(nullptr);

    Streams streams;
    OpenInput(input, streams);
    OpenOutput(output, streams);
    std::array<int, 2> err_pipe{};
    EXPECT_EQ(pipe2(err_pipe.data(), O_CLOEXEC), 0) << std::strerror(errno);

    const pid_t pid = Spawn(argv, streams, err_pipe[1], output == Output::PipeWithoutReader);
    CloseIfOpen(streams.in);
    CloseIfOpen(streams.out);
    close(err_pipe[1]);

    Outcome run;
    Collect(pid, streams.out_read, err_pipe[0], run);
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) == -1 && errno == EINTR) {
    }
    CloseIfOpen(streams.feeder);
    run.exited = WIFEXITED(wait_status);
    run.status = run.exited ? WEXITSTATUS(wait_status) : WTERMSIG(wait_status);

    if (!streams.out_path.empty()) {
        run.out = ReadWholeFile(streams.out_path);
        unlink(streams.out_path.c_str());
    }
    return run;
}

// The text between `before` and `after` in `text`, or "" when either is missing.
std::string Between(const std::string& text, const std::string& before, const std::string& after)
{
    const size_t start = text.find(before);
    if (start == std::string::npos) {
        return "";
    }
    const size_t from = start + before.size();
    const size_t end = text.find(after, from);
    return end == std::string::npos ? "" : text.substr(from, end - from);
}

// The five lines the program must write, each with its line end, given the
// two addresses that it printed.
std::vector<std::string> ExpectedLines(const std::string& address_of_i, const std::string& address_of_j)
{
    return {
        " adresse de i : " + address_of_i + kLineEnd,
        " dans main(), valeur de i avant fonc() 4" + kLineEnd,
        "adresse de j : " + address_of_j + " dans fonc(), valeur de j avant increment : 4" + kLineEnd,
        " dans fonc(), valeur de j apres increment : 5" + kLineEnd,
        " dans main(), valeur de i apres fonc() 4" + kLineEnd,
    };
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// Checks `out` byte for byte against the transcript and returns its lines.
// Only the two addresses may vary: each must be an untyped pointer as the
// stream writes it (0x, lower-case hexadecimal, no leading zero, no wider
// than the target's addresses), and the two must differ since j is a copy.
std::vector<std::string> ExpectTranscript(const std::string& out)
{
    const std::string address_of_i = Between(out, " adresse de i : ", kLineEnd);
    const std::string address_of_j = Between(out, "adresse de j : ", " dans fonc()");
    std::vector<std::string> lines = ExpectedLines(address_of_i, address_of_j);
    EXPECT_EQ(Join(lines), out);

    const std::regex pointer_form("0x[1-9a-f][0-9a-f]{0," + std::to_string(kMaxAddressDigits - 1) + "}");
    EXPECT_TRUE(std::regex_match(address_of_i, pointer_form)) << "address of i: '" << address_of_i << "'";
    EXPECT_TRUE(std::regex_match(address_of_j, pointer_form)) << "address of j: '" << address_of_j << "'";
    EXPECT_NE(address_of_i, address_of_j) << "j must be a copy of i, not i itself";
    return lines;
}

// The program ended by itself, neither killed as hung nor by a signal, with `status`.
void ExpectExitStatus(const Outcome& run, int status)
{
    EXPECT_FALSE(run.hung) << "killed after waiting " << kHangLimit.count() << " s";
    EXPECT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, status);
}

void ExpectSuccess(const Outcome& run)
{
    ExpectExitStatus(run, 0);
    EXPECT_EQ(run.err, "");
}

// --- The transcript -------------------------------------------------------

TEST(Transcript, IsExactAndShowsThatJIsACopyOfI)
{
    const Outcome run = RunProgram({});
    ExpectSuccess(run);
    ExpectTranscript(run.out);
}

TEST(Transcript, ReachesAPipeOneWholeLinePerWrite)
{
    const Outcome run = RunProgram({});
    ExpectSuccess(run);
    const std::vector<std::string> lines = ExpectTranscript(run.out);
    // Five writes, one per line, each a complete line: every line end
    // flushes, and nothing flushes in the middle of the third line.
    EXPECT_EQ(run.writes, lines);
}

// Names each case of a table after its `name`.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

// --- Arguments are accepted and ignored -----------------------------------

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
};

std::vector<std::string> ManyArguments()
{
    constexpr int count = 200;
    std::vector<std::string> args;
    args.reserve(count);
    for (int n = 0; n < count; ++n) {
        args.push_back("argument" + std::to_string(n));
    }
    return args;
}

class Arguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, LeaveTheTranscriptAndStatusUnchanged)
{
    const Outcome run = RunProgram(GetParam().args);
    ExpectSuccess(run);
    ExpectTranscript(run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Arguments,
    testing::Values(ArgumentCase{"None", {}}, ArgumentCase{"One", {"5"}},
                    ArgumentCase{"Many", ManyArguments()}, ArgumentCase{"EmptyStrings", {"", "", ""}},
                    ArgumentCase{"OptionLike", {"--help", "-h", "--version", "-v", "--", "-"}},
                    ArgumentCase{"FormatDirectives", {"%s%n%x", "{}", "\\n"}},
                    // Windows limits a whole command line to 32767 characters.
                    ArgumentCase{"VeryLong", {std::string(30000, 'x')}},
                    ArgumentCase{"NotUtf8", {"\xff\xfe", "caf\xe9", "\x80\xc0"}}),
    CaseName());

// --- Standard input is never read -----------------------------------------

struct InputCase {
    const char* name;
    Input input;
};

class StandardInput : public testing::TestWithParam<InputCase> {};

TEST_P(StandardInput, IsNeverRead)
{
    // A program that read a silent pipe would wait for ever and be killed.
    const Outcome run = RunProgram({}, GetParam().input);
    ExpectSuccess(run);
    ExpectTranscript(run.out);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardInput,
                         testing::Values(InputCase{"Closed", Input::Closed}, InputCase{"Empty", Input::Empty},
                                         InputCase{"SilentPipe", Input::SilentPipe}),
                         CaseName());

// --- Standard output that can or cannot be written ------------------------

struct OutputCase {
    const char* name;
    Output output;
    int error;  // 0 when the transcript can be written, else the errno of the failed write
    // The errno of the same failure on Windows, whose runtime reports some
    // failures differently: a write to a pipe without a reader fails there
    // with ERROR_NO_DATA, which the runtime turns into EINVAL.
    int windows_error;
};

class StandardOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(StandardOutput, GetsTheTranscriptOrTheProgramFails)
{
    const OutputCase& c = GetParam();
    const Outcome run = RunProgram({}, Input::Empty, c.output);
    if (c.error == 0) {
        ExpectSuccess(run);
        ExpectTranscript(run.out);
        return;
    }
    ExpectExitStatus(run, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("par_valeur: erreur d'ecriture sur la sortie standard: ") +
                           std::strerror(kWindows ? c.windows_error : c.error) + kLineEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardOutput,
                         testing::Values(OutputCase{"RegularFile", Output::File, 0, 0},
                                         OutputCase{"DevFull", Output::DevFull, ENOSPC, ENOSPC},
                                         OutputCase{"Closed", Output::Closed, EBADF, EBADF},
                                         OutputCase{"PipeWithoutReader", Output::PipeWithoutReader, EPIPE,
                                                    EINVAL}),
                         CaseName());

}  // namespace

int main(int argc, char** argv)
{
    // Descriptors 0, 1 and 2 must be taken before the tests make pipes, or a
    // pipe could land on one of them when this driver runs without them.
    int fd = open("/dev/null", O_RDWR);
    while (fd != -1 && fd <= STDERR_FILENO) {
        fd = open("/dev/null", O_RDWR);
    }
    if (fd != -1) {
        close(fd);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
