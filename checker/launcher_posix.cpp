// The launcher for POSIX systems: fork and exec, with descriptors for the
// program's streams. Only POSIX calls, so that it builds on Linux, macOS and
// the BSDs alike.

#include "launcher.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

// The environment of this process, which POSIX declares in no header.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

bool HasDevFull()
{
    return access("/dev/full", W_OK) == 0;
}

void CloseIfOpen(int& fd)
{
    if (fd != -1) {
        close(fd);
        fd = -1;
    }
}

void SetFlags(int fd, bool nonblocking)
{
    EXPECT_NE(fcntl(fd, F_SETFD, FD_CLOEXEC), -1) << std::strerror(errno);
    if (nonblocking) {
        EXPECT_NE(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), -1) << std::strerror(errno);
    }
}

// A pipe whose two ends are closed on exec; the read end does not block
// when `nonblocking_read`.
std::array<int, 2> MakePipe(bool nonblocking_read)
{
    std::array<int, 2> fds{-1, -1};
    EXPECT_EQ(pipe(fds.data()), 0) << std::strerror(errno);
    SetFlags(fds[0], nonblocking_read);
    SetFlags(fds[1], false);
    return fds;
}

// Opens `path` with `flags`, closed on exec.
int OpenPath(const char* path, int flags)
{
    const int fd = open(path, flags);
    EXPECT_NE(fd, -1) << path << ": " << std::strerror(errno);
    if (fd != -1) {
        SetFlags(fd, false);
    }
    return fd;
}

// A new empty file in the temporary folder, opened with `flags`; its path
// goes to `path`.
int OpenTemporaryFile(int flags, std::string& path)
{
    const char* tmpdir = std::getenv("TMPDIR");
    std::string pattern = std::string(tmpdir != nullptr ? tmpdir : "/tmp") + "/par_valeur_test.XXXXXX";
    const int created = mkstemp(pattern.data());
    EXPECT_NE(created, -1) << std::strerror(errno);
    path = pattern;
    if (created == -1) {
        return -1;
    }
    close(created);
    return OpenPath(path.c_str(), flags);
}

// The descriptors that become the program's standard input and output, and
// the test's own ends of them. -1 stands for none.
struct Streams {
    int in = -1;        // the program's stdin
    int feeder = -1;    // write end of a silent stdin pipe, held open and never written
    int out = -1;       // the program's stdout
    int out_read = -1;  // the test's end of stdout, when it reads it
    std::string out_path;
    bool limit_file_size = false;  // the program may not write past file_size_limit bytes
    rlim_t file_size_limit = 0;
};

void OpenInput(Input input, Streams& streams)
{
    switch (input) {
    case Input::Closed:
        break;
    case Input::Empty:
        streams.in = OpenPath("/dev/null", O_RDONLY);
        break;
    case Input::SilentPipe: {
        const std::array<int, 2> fds = MakePipe(false);
        streams.in = fds[0];
        streams.feeder = fds[1];
        break;
    }
    }
}

// A pseudo-terminal: the program writes to its terminal side, the test
// reads the other. Output processing is off, so that the test reads the
// program's own bytes (no CR added before each newline).
void OpenTerminal(Streams& streams)
{
    const int controller = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_NE(controller, -1) << "posix_openpt: " << std::strerror(errno);
    if (controller == -1) {
        return;
    }
    SetFlags(controller, true);
    streams.out_read = controller;
    const char* name = grantpt(controller) == 0 && unlockpt(controller) == 0 ? ptsname(controller) : nullptr;
    EXPECT_NE(name, nullptr) << "grantpt, unlockpt, ptsname: " << std::strerror(errno);
    if (name == nullptr) {
        return;
    }
    streams.out = OpenPath(name, O_RDWR | O_NOCTTY);
    termios settings{};
    EXPECT_EQ(tcgetattr(streams.out, &settings), 0) << std::strerror(errno);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    EXPECT_EQ(tcsetattr(streams.out, TCSANOW, &settings), 0) << std::strerror(errno);
}

void OpenOutput(Output output, size_t accepted, Streams& streams)
{
    switch (output) {
    case Output::Pipe: {
        const std::array<int, 2> fds = MakePipe(true);
        streams.out_read = fds[0];
        streams.out = fds[1];
        break;
    }
    case Output::FailsAfter:
        streams.out = OpenTemporaryFile(O_WRONLY, streams.out_path);
        streams.limit_file_size = true;
        streams.file_size_limit = static_cast<rlim_t>(accepted);
        break;
    case Output::PacketPipe: {
        // A datagram socket pair keeps the boundaries between writes on
        // every POSIX system: each read returns exactly one write.
        std::array<int, 2> fds{-1, -1};
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, fds.data()), 0) << std::strerror(errno);
        SetFlags(fds[0], true);
        SetFlags(fds[1], false);
        streams.out_read = fds[0];
        streams.out = fds[1];
        break;
    }
    case Output::PipeWithoutReader:
    case Output::PipeWithoutReaderSigpipe: {
        std::array<int, 2> fds = MakePipe(false);
        CloseIfOpen(fds[0]);
        streams.out = fds[1];
        break;
    }
    case Output::File:
        streams.out = OpenTemporaryFile(O_WRONLY, streams.out_path);
        break;
    case Output::ReadOnly:
        streams.out = OpenTemporaryFile(O_RDONLY, streams.out_path);
        break;
    case Output::NullDevice:
        streams.out = OpenPath("/dev/null", O_WRONLY);
        break;
    case Output::FullDevice:
        if (HasDevFull()) {
            streams.out = OpenPath("/dev/full", O_WRONLY);
        } else {
            streams.out = OpenTemporaryFile(O_WRONLY, streams.out_path);
            streams.limit_file_size = true;
        }
        break;
    case Output::Terminal:
        OpenTerminal(streams);
        break;
    case Output::Closed:
        break;
    }
}

// Starts `argv` with the given streams and environment; its stderr goes to `err`.
pid_t Spawn(std::vector<char*>& argv, char** environment, const Streams& streams, int err,
            bool ignore_sigpipe)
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
        if (streams.limit_file_size) {
            // The write then fails with EFBIG instead of raising SIGXFSZ.
            const rlimit limit{streams.file_size_limit, streams.file_size_limit};
            if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(126);
            }
        }
        // execvp passes the environment that `environ` points to.
        environ = environment;
        execvp(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_NE(pid, -1) << std::strerror(errno);
    return pid;
}

// Reads whatever `fd` holds now, one entry per read, without waiting.
// Closes it at its end (for a terminal, EIO once the program's side is gone).
void Drain(int& fd, std::vector<std::string>& reads)
{
    std::array<char, 65536> buffer{};
    while (fd != -1) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            reads.emplace_back(buffer.data(), static_cast<size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            CloseIfOpen(fd);
        } else if (errno != EINTR) {
            return;
        }
    }
}

// Reads the program's stdout and stderr as they come until it ends, or
// kills it after `limit`. Waiting for the process rather than for the
// ends of its streams matters: a datagram socket has no end.
void Collect(pid_t pid, int out_read, int err_read, std::chrono::milliseconds limit, Outcome& run)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<std::string> errs;
    int wait_status = 0;
    for (;;) {
        std::array<pollfd, 2> fds{{{out_read, POLLIN, 0}, {err_read, POLLIN, 0}}};
        // A short wait: a datagram socket tells nothing when the program ends.
        if (poll(fds.data(), fds.size(), 2) < 0 && errno != EINTR) {
            ADD_FAILURE() << "poll: " << std::strerror(errno);
        }
        Drain(out_read, run.writes);
        Drain(err_read, errs);
        const pid_t waited = waitpid(pid, &wait_status, WNOHANG);
        if (waited == pid || (waited == -1 && errno != EINTR)) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            run.hung = true;
            kill(pid, SIGKILL);
            while (waitpid(pid, &wait_status, 0) == -1 && errno == EINTR) {
            }
            break;
        }
    }
    // What it wrote just before it ended.
    Drain(out_read, run.writes);
    Drain(err_read, errs);
    CloseIfOpen(out_read);
    CloseIfOpen(err_read);
    run.out = Join(run.writes);
    run.err = Join(errs);
    run.exited = !run.hung && WIFEXITED(wait_status);
    run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : WTERMSIG(wait_status);
}

// Descriptors 0, 1 and 2 must be taken before the first pipe is made, or a
// pipe could land on one of them when this driver runs without them.
void TakeStandardDescriptors()
{
    static const bool taken = [] {
        int fd = open("/dev/null", O_RDWR);
        while (fd != -1 && fd <= STDERR_FILENO) {
            fd = open("/dev/null", O_RDWR);
        }
        if (fd != -1) {
            close(fd);
        }
        return true;
    }();
    static_cast<void>(taken);
}

}  // namespace

std::string MakeAbsolute(const std::string& path)
{
    if (path.empty() || path[0] == '/') {
        return path;
    }
    std::vector<char> cwd(4096);
    while (getcwd(cwd.data(), cwd.size()) == nullptr) {
        if (errno != ERANGE) {
            return path;
        }
        cwd.resize(cwd.size() * 2);
    }
    return std::string(cwd.data()) + "/" + path;
}

int FullDeviceError()
{
    return HasDevFull() ? ENOSPC : EFBIG;
}

Outcome RunProgram(const std::vector<std::string>& emulator, const std::string& program,
                   const std::vector<std::string>& args, Input input, Output output, size_t accepted,
                   std::chrono::milliseconds limit, size_t environment_growth)
{
    TakeStandardDescriptors();
    std::vector<std::string> command = emulator;
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    std::transform(command.begin(), command.end(), std::back_inserter(argv),
                   [](std::string& word) { return word.data(); });
    argv.push_back(nullptr);

    // The checker's own environment, and one more variable of the size asked for.
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.push_back(*variable);
    }
    std::string padding = "PAR_VALEUR_TESTS_PADDING=" + std::string(environment_growth, 'x');
    if (environment_growth > 0) {
        environment.push_back(padding.data());
    }
    environment.push_back(nullptr);

    Streams streams;
    OpenInput(input, streams);
    OpenOutput(output, accepted, streams);
    std::array<int, 2> err_pipe = MakePipe(true);
    if (output == Output::Terminal && streams.out != -1) {
        // The terminal on all three streams, as in a console: what the
        // program writes to standard error shows among its output, and a
        // read of standard input waits for a key.
        CloseIfOpen(streams.in);
        CloseIfOpen(streams.feeder);
        streams.in = fcntl(streams.out, F_DUPFD_CLOEXEC, 0);
        CloseIfOpen(err_pipe[1]);
        err_pipe[1] = fcntl(streams.out, F_DUPFD_CLOEXEC, 0);
    }

    const pid_t pid =
        Spawn(argv, environment.data(), streams, err_pipe[1], output == Output::PipeWithoutReader);
    CloseIfOpen(streams.in);
    CloseIfOpen(streams.out);
    CloseIfOpen(err_pipe[1]);

    Outcome run;
    Collect(pid, streams.out_read, err_pipe[0], limit, run);
    CloseIfOpen(streams.feeder);

    if (!streams.out_path.empty()) {
        run.out = ReadWholeFile(streams.out_path);
        unlink(streams.out_path.c_str());
    }
    return run;
}
