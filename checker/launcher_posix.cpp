// The child for POSIX systems: fork and execve, with descriptors for the
// program's streams. Each run and build gets its own session (setsid: no
// controlling terminal, a process group of its own, which is killed whole
// at the end), only the three standard streams, and default signal
// dispositions; a run its own empty working folder too. POSIX calls only,
// but for the subreaper and close_range where they exist, so that it builds
// on Linux, macOS and the BSDs alike. Several may be made at once from
// several threads: between fork and exec the child makes only
// async-signal-safe calls, on what the parent prepared.

#include "confine.h"
#include "run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/sendfile.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#ifdef __linux__
#include <dirent.h>
#endif

// The environment of this process, which POSIX declares in no header.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

// The process groups of the runs and builds in progress, for StopAllRuns:
// slots that a signal handler may read, without a lock. 0 is a free slot.
std::array<std::atomic<pid_t>, 256> live_groups{};
std::atomic<bool> stopping{false};

#ifdef __linux__
// Held while the checker's children are listed (State::OthersLeft) or one
// of them is reaped. A list of /proc/self/task/TID/children skips a child
// when the one listed just before it is reaped meanwhile: the kernel then
// finds its place in the list again by counting. With runs on several
// threads, a run's orphan left out so would end its grace too soon, or be
// left a zombie; reaped under this lock, none is.
std::mutex reaping;
#endif

int Register(pid_t group)
{
    for (size_t n = 0; n < live_groups.size(); ++n) {
        pid_t free_slot = 0;
        if (live_groups[n].compare_exchange_strong(free_slot, group)) {
            return static_cast<int>(n);
        }
    }
    return -1;  // more runs at once than slots: this one is ended at its end only
}

void Unregister(int slot)
{
    if (slot >= 0) {
        live_groups[static_cast<size_t>(slot)].store(0);
    }
}

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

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

bool SetFlags(int fd, bool nonblocking)
{
    return fcntl(fd, F_SETFD, FD_CLOEXEC) != -1 &&
           (!nonblocking || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != -1);
}

bool IgnoresChildren()
{
    struct sigaction current {};
    return sigaction(SIGCHLD, nullptr, &current) == 0 &&
           (current.sa_handler == SIG_IGN || (current.sa_flags & SA_NOCLDWAIT) != 0);
}

void SetDefault(int signal_number)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// Once per checker, before its first child: descriptors 0, 1 and 2 taken,
// or a pipe could land on one of them when the checker runs without them;
// SIGCHLD at its default, or no exit status could be waited for; and on
// Linux, the checker made the reaper of its runs' orphans, so that a
// grandchild is waited for too instead of being left to init, and made
// non-dumpable.
void PrepareOnce()
{
    static const bool prepared = [] {
        int fd = open("/dev/null", O_RDWR);
        while (fd != -1 && fd <= STDERR_FILENO) {
            fd = open("/dev/null", O_RDWR);
        }
        if (fd != -1) {
            close(fd);
        }
        if (IgnoresChildren()) {
            SetDefault(SIGCHLD);
        }
#ifdef __linux__
        prctl(PR_SET_CHILD_SUBREAPER, 1UL, 0UL, 0UL, 0UL);
        // Its memory and descriptors out of its runs' reach (/proc/PID/mem,
        // /proc/PID/fd), confined or not.
        prctl(PR_SET_DUMPABLE, 0UL, 0UL, 0UL, 0UL);
#endif
        return true;
    }();
    static_cast<void>(prepared);
}

// `name` as execvp would find it, without its fall-back to /bin/sh: a path
// when it holds a slash, else as PATH finds it.
std::string FindCommand(const std::string& name)
{
    return name.find('/') != std::string::npos ? MakeAbsolute(name) : FindOnPath(name);
}

// How long a child may take from fork to exec: a few microseconds, and
// far less than this on the busiest machine.
constexpr auto kStartLimit = std::chrono::seconds(10);

// What the child tells the parent when a step before exec fails.
enum Step : int { kSetsid = 1, kSignals, kFolder, kLimits, kStreams, kConfine, kExec };

const char* StepName(int step)
{
    switch (step) {
    case kSetsid:
        return "setsid";
    case kSignals:
        return "sigaction";
    case kFolder:
        return "chdir";
    case kLimits:
        return "setrlimit";
    case kStreams:
        return "dup2";
    case kConfine:
        return "confinement";
    default:
        return "exec";
    }
}

// Everything the child needs between fork and exec, made beforehand.
struct Plan {
    const char* path = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    const char* folder = nullptr;
    int in = -1;
    int out = -1;
    int err = -1;
    int report = -1;
    int image = -1;                   // a sealed copy of the program to execute in its place, or -1 (Linux)
    bool out_without_reader = false;  // standard output a pipe whose read end is closed, made in the child
    bool ignore_sigpipe = false;
    bool ignore_sigxfsz = false;
    rlim_t file_size_limit = RLIM_INFINITY;  // as inherited, or the confinement's
    int open_max = 0;
    pid_t checker = 0;  // the checker's own process
    const ChildConfinement* confinement = nullptr;
};

[[noreturn]] void Fail(const Plan& plan, int step)
{
    const std::array<int, 2> message{step, errno};
    ssize_t written = -1;
    do {
        written = write(plan.report, message.data(), sizeof(message));
    } while (written == -1 && errno == EINTR);
    _exit(127);
}

void CloseFrom(int first, int last, int open_max)
{
    if (first > last) {
        return;
    }
#if defined(__linux__) || defined(__FreeBSD__)
    if (close_range(static_cast<unsigned>(first), static_cast<unsigned>(last), 0) == 0) {
        return;
    }
#endif
    for (int fd = first; fd <= last && fd < open_max; ++fd) {
        close(fd);
    }
}

// In the child: the program's three streams, or Fail.
void SetStreams(const Plan& plan)
{
    // A pipe without a reader is made here, where no other process can
    // take a copy of its read end: made in the checker, the read end would
    // be, for a moment, in the child of a run starting beside this one, and
    // the program's writes could then succeed.
    int out = plan.out;
    if (plan.out_without_reader) {
        std::array<int, 2> fds{-1, -1};
        if (pipe(fds.data()) != 0) {
            Fail(plan, kStreams);
        }
        close(fds[0]);
        out = fds[1];  // closed below, once standard output is its copy
    }
    // dup2 clears close-on-exec on its copy; a missing stream is closed.
    const std::array<int, 3> streams{plan.in, out, plan.err};
    for (int fd = 0; fd < 3; ++fd) {
        const int from = streams[static_cast<size_t>(fd)];
        if (from == -1) {
            close(fd);
        } else if (dup2(from, fd) == -1) {
            Fail(plan, kStreams);
        }
    }
}

// In the child: only the three streams go on, and the program starts, or
// Fail says why not.
[[noreturn]] void Execute(const Plan& plan)
{
    // The report pipe and the program's copy close at exec.
    const int low = plan.image == -1 ? plan.report : std::min(plan.report, plan.image);
    const int high = plan.image == -1 ? plan.report : std::max(plan.report, plan.image);
    CloseFrom(3, low - 1, plan.open_max);
    CloseFrom(low + 1, high - 1, plan.open_max);
    CloseFrom(high + 1, INT_MAX, plan.open_max);
#ifdef __linux__
    if (plan.image != -1) {
        fexecve(plan.image, plan.argv, plan.envp);
        Fail(plan, kExec);
    }
#endif
    execve(plan.path, plan.argv, plan.envp);
    Fail(plan, kExec);
}

// In the child: async-signal-safe calls only.
[[noreturn]] void StartInChild(const Plan& plan)
{
    if (setsid() == -1) {
        Fail(plan, kSetsid);
    }
    // What the checker blocked or ignored is not the program's: defaults,
    // but for the dispositions that the run asks for. Ignored signals stay
    // ignored across exec, handled ones go back to their defaults, before
    // any is let through: no handler of the checker's runs in the child.
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGCHLD, SIGPIPE, SIGXFSZ, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM,
                                    SIGUSR1, SIGUSR2, SIGTSTP, SIGTTIN, SIGTTOU}) {
        const bool ignored = (signal_number == SIGPIPE && plan.ignore_sigpipe) ||
                             (signal_number == SIGXFSZ && plan.ignore_sigxfsz);
        action.sa_handler = ignored ? SIG_IGN : SIG_DFL;
        if (sigaction(signal_number, &action, nullptr) != 0) {
            Fail(plan, kSignals);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir(plan.folder) != 0) {
        Fail(plan, kFolder);
    }
    const rlimit file_size{plan.file_size_limit, plan.file_size_limit};
    const rlimit no_core{0, 0};
    if ((plan.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &file_size) != 0) ||
        setrlimit(RLIMIT_CORE, &no_core) != 0) {
        Fail(plan, kLimits);
    }
    SetStreams(plan);
    // Its limits, Landlock's rules and the seccomp filter, last: the
    // ruleset's descriptor closes below.
    if (const int error = plan.confinement->ApplyInChild(); error != 0) {
        errno = error;
        Fail(plan, kConfine);
    }
#ifdef __linux__
    // Should the checker be killed outright, with nothing of it left to end
    // its runs, the program ends with it. Set after the user namespace,
    // whose new credentials would clear it; a checker already gone leaves
    // nothing to run for.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != plan.checker) {
        _exit(127);
    }
#endif
    Execute(plan);
}

// The child, started, with every signal held until it has reset their
// handlers. A fork marks all of the checker's memory copy on write, and
// each later write of any of its threads, running programs side by side,
// then faults and flushes the other cores' address caches: a class checked
// side by side spent more time in the kernel than one program after
// another. On Linux the child borrows the checker's memory until its exec
// (vfork), as posix_spawn does: it only makes async-signal-safe calls on
// what the parent prepared.
pid_t Spawn(const Plan& plan)
{
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
#ifdef __linux__
    // The analyzer allows only exec and _exit after vfork, as POSIX did; the
    // child's calls are those that posix_spawn makes in its own.
    const pid_t pid = vfork();  // NOLINT(clang-analyzer-security.insecureAPI.vfork)
#else
    const pid_t pid = fork();
#endif
    if (pid == 0) {
        StartInChild(plan);  // NOLINT(clang-analyzer-unix.Vfork)
    }
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return pid;
}

// The checker's own environment, and `extra` if there is one.
std::vector<char*> Environment(char* extra)
{
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.push_back(*variable);
    }
    if (extra != nullptr) {
        environment.push_back(extra);
    }
    environment.push_back(nullptr);
    return environment;
}

// How far the child closes descriptors where close_range cannot.
int OpenMax()
{
    rlimit descriptors{};
    return getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < 65536
               ? static_cast<int>(descriptors.rlim_cur)
               : 65536;
}

}  // namespace

struct Child::State {
    Request request;
    std::string error;   // the first of the checker's own failures
    std::string folder;  // the run's own, if it has one: the working folder and the output file
    std::string out_path;
    int in = -1;        // the program's stdin
    int feeder = -1;    // write end of a silent stdin pipe, held open and never written
    int out = -1;       // the program's stdout
    int out_read = -1;  // the checker's end of it, when it reads it
    int err = -1;
    int err_read = -1;
    bool packets = false;
    bool ignore_sigxfsz = false;
    // A run's files hold what it may write to standard output, and a byte
    // more; a build's limit is its confinement's.
    rlim_t file_size_limit = RLIM_INFINITY;
    ChildConfinement confinement;
    pid_t pid = -1;
    int slot = -1;
    // The program has ended. On Linux it is left a zombie, not waited for,
    // until its process group is killed: while it is, no new process can
    // take its number, which is the group's, and the kill reaches only
    // this run.
    bool exited = false;
    bool reaped = false;
    bool status_lost = false;
    int wait_status = 0;
    bool stopped = false;
    bool stalled = false;  // the child never reached exec, nor failed before it
    int image = -1;        // the program's sealed copy (CopyProgram), or -1

    void Failed(const std::string& what, int error_number)
    {
        if (error.empty()) {
            error = what + ": " + ErrorText(error_number);
        }
    }

    // A pipe whose two ends are closed on exec; the read end does not block
    // when `nonblocking_read`.
    std::array<int, 2> MakePipe(bool nonblocking_read)
    {
        std::array<int, 2> fds{-1, -1};
        if (pipe(fds.data()) != 0) {
            Failed("pipe", errno);
        } else if (!SetFlags(fds[0], nonblocking_read) || !SetFlags(fds[1], false)) {
            Failed("fcntl", errno);
        }
        return fds;
    }

    int OpenPath(const std::string& path, int flags)
    {
        const int fd = open(path.c_str(), flags | O_CLOEXEC, 0600);
        if (fd == -1) {
            Failed(path, errno);
        }
        return fd;
    }

    // The run's folder, in TMPDIR or /tmp, with an empty working folder in it.
    bool MakeFolder()
    {
        const char* tmpdir = std::getenv("TMPDIR");
        const std::string parent = MakeAbsolute(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp");
        std::string pattern = parent + "/par_valeur_tests.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            Failed("cannot make a temporary folder in " + parent, errno);
            return false;
        }
        folder = pattern;
        if (mkdir((folder + "/work").c_str(), 0700) != 0) {
            Failed("cannot make a temporary folder in " + folder, errno);
            return false;
        }
        return true;
    }

    // A new empty file in the run's folder, opened with `flags`.
    int OpenOutputFile(int flags)
    {
        if (folder.empty()) {
            Failed("an output file needs the run's own folder", EINVAL);
            return -1;
        }
        out_path = folder + "/out";
        if ((flags & O_ACCMODE) == O_RDONLY) {
            const int created = OpenPath(out_path, O_WRONLY | O_CREAT | O_EXCL);
            if (created == -1) {
                return -1;
            }
            close(created);
            return OpenPath(out_path, flags);
        }
        return OpenPath(out_path, flags | O_CREAT | O_EXCL);
    }

    void OpenInput()
    {
        switch (request.input) {
        case Input::Closed:
            break;
        case Input::Empty:
            in = OpenPath("/dev/null", O_RDONLY);
            break;
        case Input::SilentPipe: {
            const std::array<int, 2> fds = MakePipe(false);
            in = fds[0];
            feeder = fds[1];
            break;
        }
        }
    }

    // A pseudo-terminal: the program writes to its terminal side, the
    // checker reads the other. Output processing is off, so that the checker
    // reads the program's own bytes (no CR added before each newline). It is
    // not the program's controlling terminal: the program has none.
    void OpenTerminal()
    {
        const int controller = posix_openpt(O_RDWR | O_NOCTTY);
        if (controller == -1) {
            Failed("posix_openpt", errno);
            return;
        }
        out_read = controller;
        if (!SetFlags(controller, true)) {
            Failed("fcntl", errno);
            return;
        }
        std::array<char, 128> name{};
#ifdef __linux__
        const bool named = grantpt(controller) == 0 && unlockpt(controller) == 0 &&
                           ptsname_r(controller, name.data(), name.size()) == 0;
#else
        // ptsname's buffer is shared: one run at a time names its terminal.
        static std::mutex naming;
        const std::lock_guard<std::mutex> lock(naming);
        const char* shared =
            grantpt(controller) == 0 && unlockpt(controller) == 0 ? ptsname(controller) : nullptr;
        const bool named = shared != nullptr && std::strlen(shared) < name.size();
        if (named) {
            std::strcpy(name.data(), shared);
        }
#endif
        if (!named) {
            Failed("grantpt, unlockpt, ptsname", errno);
            return;
        }
        out = OpenPath(name.data(), O_RDWR | O_NOCTTY);
        termios settings{};
        if (out == -1 || tcgetattr(out, &settings) != 0) {
            Failed("tcgetattr", errno);
            return;
        }
        settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        if (tcsetattr(out, TCSANOW, &settings) != 0) {
            Failed("tcsetattr", errno);
        }
    }

    void OpenOutput()
    {
        switch (request.output) {
        case Output::Pipe:
        case Output::Merged: {
            const std::array<int, 2> fds = MakePipe(true);
            out_read = fds[0];
            out = fds[1];
            break;
        }
        case Output::FailsAfter:
            out = OpenOutputFile(O_WRONLY);
            file_size_limit = static_cast<rlim_t>(request.accepted);
            ignore_sigxfsz = true;  // the write then fails with EFBIG instead of raising SIGXFSZ
            break;
        case Output::PacketPipe: {
            // A datagram socket pair keeps the boundaries between writes on
            // every POSIX system: each read returns exactly one write.
            std::array<int, 2> fds{-1, -1};
            if (socketpair(AF_UNIX, SOCK_DGRAM, 0, fds.data()) != 0) {
                Failed("socketpair", errno);
            } else if (!SetFlags(fds[0], true) || !SetFlags(fds[1], false)) {
                Failed("fcntl", errno);
            }
            out_read = fds[0];
            out = fds[1];
            packets = true;
            break;
        }
        case Output::PipeWithoutReader:
        case Output::PipeWithoutReaderSigpipe:
            break;  // made in the child (SetStreams)
        case Output::File:
            out = OpenOutputFile(O_WRONLY);
            break;
        case Output::ReadOnly:
            out = OpenOutputFile(O_RDONLY);
            break;
        case Output::NullDevice:
            out = OpenPath("/dev/null", O_WRONLY);
            break;
        case Output::FullDevice:
            if (HasDevFull()) {
                out = OpenPath("/dev/full", O_WRONLY);
            } else {
                out = OpenOutputFile(O_WRONLY);
                file_size_limit = 0;
                ignore_sigxfsz = true;
            }
            break;
        case Output::Terminal:
            OpenTerminal();
            break;
        case Output::Closed:
            break;
        }
    }

    void OpenStreams()
    {
        OpenInput();
        OpenOutput();
        if (request.output == Output::Merged) {
            err = out == -1 ? -1 : fcntl(out, F_DUPFD_CLOEXEC, 0);
            if (out != -1 && err == -1) {
                Failed("fcntl", errno);
            }
            return;
        }
        const std::array<int, 2> err_pipe = MakePipe(true);
        err_read = err_pipe[0];
        err = err_pipe[1];
        if (request.output == Output::Terminal && out != -1) {
            // The terminal on all three streams, as in a console: what the
            // program writes to standard error shows among its output, and
            // a read of standard input waits for a key.
            CloseIfOpen(in);
            CloseIfOpen(feeder);
            CloseIfOpen(err);
            CloseIfOpen(err_read);
            in = fcntl(out, F_DUPFD_CLOEXEC, 0);
            err = fcntl(out, F_DUPFD_CLOEXEC, 0);
            if (in == -1 || err == -1) {
                Failed("fcntl", errno);
            }
        }
    }

    // The working folder, `work`, the streams, and the confinement of a run
    // or a build of `command`, started as `path`; false once `error` says
    // what failed.
    bool Prepare(const std::string& path, const std::vector<std::string>& command, char* const* environment,
                 std::string& work)
    {
        const bool run_of_program = request.confinement == Confinement::Run;
        if (run_of_program) {
            file_size_limit = static_cast<rlim_t>(kOutputCap + 1);
        }
        if (request.folder.empty() && !MakeFolder()) {
            return false;
        }
        OpenStreams();
        if (!error.empty()) {
            return false;
        }
        work = request.folder.empty() ? folder + "/work" : request.folder;
        if (run_of_program && request.emulator.empty()) {
            CopyProgram(path);
        }
        error = run_of_program
                    ? confinement.Prepare(MakeAbsolute(request.program), request.emulator.empty() ? "" : path,
                                          folder, work,
                                          request.limit.count() > 0 ? request.limit : kHangLimit, environment)
                    : confinement.PrepareBuild(MakeAbsolute(work), command, environment);
        return error.empty();
    }

    // A copy of an ELF program in memory, sealed, that the child executes
    // in its place (Linux). A run beside this one that opens the program
    // for writing holds it so for a moment, even when Landlock then
    // refuses the open, and an exec of it in that moment fails with "Text
    // file busy": a student could fail a classmate so. No process can open
    // the copy, which has no path. Anything else, or a copy that cannot be
    // made, is executed from its path, and execve says what it is.
    void CopyProgram(const std::string& path)
    {
#ifdef __linux__
        const int from = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat file {};
        std::array<char, 4> magic{};
        const bool elf = from != -1 && fstat(from, &file) == 0 && S_ISREG(file.st_mode) &&
                         access(path.c_str(), X_OK) == 0 && pread(from, magic.data(), magic.size(), 0) == 4 &&
                         std::memcmp(magic.data(),
                                     "\x7f"
                                     "ELF",
                                     4) == 0;
        int copy =
            elf ? static_cast<int>(memfd_create("par_valeur_program", MFD_CLOEXEC | MFD_ALLOW_SEALING)) : -1;
        off_t offset = 0;
        while (copy != -1 && offset < file.st_size) {
            const ssize_t sent = sendfile(copy, from, &offset, static_cast<size_t>(file.st_size - offset));
            if (sent <= 0 && !(sent == -1 && errno == EINTR)) {
                CloseIfOpen(copy);
            }
        }
        if (copy != -1 &&
            fcntl(copy, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
            CloseIfOpen(copy);
        }
        image = copy;
        if (from != -1) {
            close(from);
        }
#else
        static_cast<void>(path);
#endif
    }

#ifdef __linux__
    // Whether a process of the run's group is left besides the program:
    // waits for those that have ended. Once the program has ended, every
    // process left of the run has an ancestor that is the checker's child,
    // since the checker is the reaper of the runs' orphans, and each is in
    // the program's group, since the seccomp filter denies setsid and
    // setpgid: looking among the checker's children is enough.
    [[nodiscard]] bool OthersLeft() const
    {
        const std::lock_guard<std::mutex> lock(reaping);
        // Without /proc, none can be seen: the group is killed all the same.
        DIR* tasks = opendir("/proc/self/task");
        if (tasks == nullptr) {
            return false;
        }
        bool left = false;
        std::string list;
        std::array<char, 4096> buffer{};
        for (const dirent* task = readdir(tasks); task != nullptr; task = readdir(tasks)) {
            if (task->d_name[0] == '.') {
                continue;
            }
            const std::string path = std::string("/proc/self/task/") + task->d_name + "/children";
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            list.clear();
            for (ssize_t got = 0; fd != -1 && (got = read(fd, buffer.data(), buffer.size())) > 0;) {
                list.append(buffer.data(), static_cast<size_t>(got));
            }
            if (fd != -1) {
                close(fd);
            }
            const char* next = list.c_str();
            char* end = nullptr;
            for (long child = std::strtol(next, &end, 10); end != next; child = std::strtol(next, &end, 10)) {
                next = end;
                const auto other = static_cast<pid_t>(child);
                if (other == pid || getpgid(other) != pid) {
                    continue;
                }
                int status = 0;
                if (waitpid(other, &status, WNOHANG) != other) {
                    left = true;
                }
            }
        }
        closedir(tasks);
        return left;
    }
#else
    // Waits for the processes of the group that are the checker's children
    // (the program, and its orphans where the checker reaps them), without
    // blocking.
    void ReapGroup()
    {
        for (;;) {
            int status = 0;
            const pid_t waited = waitpid(-pid, &status, WNOHANG);
            if (waited <= 0) {
                if (waited == -1 && errno == EINTR) {
                    continue;
                }
                return;
            }
            if (waited == pid) {
                reaped = true;
                wait_status = status;
            }
        }
    }
#endif
};

Child::Child() : state_(std::make_unique<State>()) {}

Child::~Child()
{
    State& s = *state_;
    Stop();
    for (int* fd : {&s.in, &s.feeder, &s.out, &s.out_read, &s.err, &s.err_read, &s.image}) {
        CloseIfOpen(*fd);
    }
    if (!s.folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(s.folder, ignored);
    }
}

bool Child::Start(const Request& request, Outcome& run)
{
    PrepareOnce();
    State& s = *state_;
    s.request = request;
    if (stopping.load()) {
        run.interrupted = true;
        run.error = "interrupted";
        return false;
    }

    std::vector<std::string> command = request.emulator;
    command.push_back(request.program);
    command.insert(command.end(), request.args.begin(), request.args.end());
    const std::string path =
        request.emulator.empty() ? MakeAbsolute(request.program) : FindCommand(command[0]);
    if (path.empty()) {
        run.started = false;
        run.error = command[0] + ": " + ErrorText(ENOENT);
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    std::transform(command.begin(), command.end(), std::back_inserter(argv),
                   [](std::string& word) { return word.data(); });
    argv.push_back(nullptr);
    std::string padding = "PAR_VALEUR_TESTS_PADDING=" + std::string(request.environment_growth, 'x');
    std::vector<char*> environment = Environment(request.environment_growth > 0 ? padding.data() : nullptr);

    std::string folder;
    std::array<int, 2> report{-1, -1};
    if (s.Prepare(path, command, environment.data(), folder)) {
        report = s.MakePipe(false);
    }
    if (!s.error.empty()) {
        CloseIfOpen(report[0]);
        CloseIfOpen(report[1]);
        run.checker_failed = true;
        run.error = s.error;
        return false;
    }
    Plan plan;
    plan.path = path.c_str();
    plan.argv = argv.data();
    plan.envp = s.confinement.Environment();
    plan.folder = folder.c_str();
    plan.in = s.in;
    plan.out = s.out;
    plan.err = s.err;
    plan.report = report[1];
    plan.image = s.image;
    plan.out_without_reader =
        request.output == Output::PipeWithoutReader || request.output == Output::PipeWithoutReaderSigpipe;
    plan.ignore_sigpipe = request.output == Output::PipeWithoutReader;
    plan.ignore_sigxfsz = s.ignore_sigxfsz;
    plan.file_size_limit = s.file_size_limit;
    plan.open_max = OpenMax();
    plan.checker = getpid();
    plan.confinement = &s.confinement;

    const pid_t pid = Spawn(plan);
    const int fork_error = errno;
    CloseIfOpen(report[1]);
    CloseIfOpen(s.in);
    CloseIfOpen(s.out);
    CloseIfOpen(s.err);
    CloseIfOpen(s.image);
    if (pid == -1) {
        CloseIfOpen(report[0]);
        run.checker_failed = true;
        run.error = "fork: " + ErrorText(fork_error);
        return false;
    }
    s.pid = pid;
    // The report pipe closes at exec, or brings the step that failed; a
    // child that does neither in time is stuck before the program is
    // there (an emulated fork of a process with threads can hang so, under
    // qemu-user).
    std::array<int, 2> message{0, 0};
    ssize_t got = -1;
    pollfd ready{report[0], POLLIN, 0};
    const auto give_up = std::chrono::steady_clock::now() + kStartLimit;
    int polled = -1;
    do {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
        polled = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    } while (polled == -1 && errno == EINTR);
    if (polled == 0) {
        CloseIfOpen(report[0]);
        Stop();
        s.stalled = true;
        run.checker_failed = true;
        run.error = "the program's process did not start within " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kStartLimit).count()) +
                    " s";
        return false;
    }
    do {
        got = read(report[0], message.data(), sizeof(message));
    } while (got == -1 && errno == EINTR);
    CloseIfOpen(report[0]);
    if (got != 0) {
        Stop();
        if (got == static_cast<ssize_t>(sizeof(message)) && message[0] == kExec) {
            run.started = false;
            run.error = ErrorText(message[1]);
        } else {
            run.checker_failed = true;
            run.error = got == static_cast<ssize_t>(sizeof(message))
                            ? std::string(StepName(message[0])) + ": " + ErrorText(message[1])
                            : "the child's report was lost";
        }
        return false;
    }
    s.slot = Register(pid);
    if (stopping.load()) {
        kill(-pid, SIGKILL);
    }
    return true;
}

bool Child::Read(std::chrono::milliseconds wait, Stream& stream, std::string& piece)
{
    State& s = *state_;
    std::array<pollfd, 2> fds{{{s.out_read, POLLIN, 0}, {s.err_read, POLLIN, 0}}};
    const int timeout = static_cast<int>(std::min<long long>(wait.count(), 1000));
    // poll skips a negative descriptor; with none, it only waits.
    if (poll(fds.data(), fds.size(), timeout) <= 0) {
        return false;
    }
    std::array<char, 65536> buffer{};
    for (size_t n = 0; n < fds.size(); ++n) {
        if (fds[n].fd == -1 || fds[n].revents == 0) {
            continue;
        }
        int& fd = n == 0 ? s.out_read : s.err_read;
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            stream = n == 0 ? Stream::Out : Stream::Err;
            piece.assign(buffer.data(), static_cast<size_t>(got));
            return true;
        }
        // Its end (for a terminal, EIO once the program's side is gone).
        if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            CloseIfOpen(fd);
        }
    }
    return false;
}

std::filesystem::path Child::Folder() const
{
    return {state_->folder};
}

bool Child::Stalled() const
{
    return state_->stalled;
}

bool Child::StreamsClosed() const
{
    return state_->out_read == -1 && state_->err_read == -1;
}

bool Child::Ended()
{
    State& s = *state_;
#ifdef __linux__
    // Seen ended, and left a zombie until Stop has killed its group.
    while (!s.exited) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(s.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
            if (info.si_pid != s.pid) {
                return false;
            }
            s.exited = true;
        } else if (errno != EINTR) {
            // Someone else waited for it (SIGCHLD ignored since): its status is lost.
            s.exited = true;
            s.reaped = true;
            s.status_lost = true;
        }
    }
    return true;
#else
    while (!s.reaped) {
        const pid_t waited = waitpid(s.pid, &s.wait_status, WNOHANG);
        if (waited == s.pid) {
            s.reaped = true;
        } else if (waited == 0) {
            return false;
        } else if (errno != EINTR) {
            // Someone else waited for it (SIGCHLD ignored since): its status is lost.
            s.reaped = true;
            s.status_lost = true;
        }
    }
    return true;
#endif
}

bool Child::NoneLeft()
{
#ifdef __linux__
    return Ended() && !state_->OthersLeft();
#else
    State& s = *state_;
    s.ReapGroup();
    return s.reaped && kill(-s.pid, 0) == -1 && errno == ESRCH;
#endif
}

void Child::Stop()
{
    State& s = *state_;
    if (s.pid <= 1 || s.stopped) {
        return;
    }
    s.stopped = true;
    kill(-s.pid, SIGKILL);
    Unregister(s.slot);
#ifdef __linux__
    // The group is killed while the program is not yet waited for: then
    // its other processes, as they die, a second at most for one that
    // cannot die at once (a disk wait); the program last, once none is left.
    if (!s.exited) {
        kill(s.pid, SIGKILL);  // not yet in a group of its own if setsid failed
        // Ended, its children are the checker's: then they can be seen.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(s.pid), &info, WEXITED | WNOWAIT) == -1 && errno == EINTR) {
        }
    }
    for (int tries = 0; tries < 1000 && s.OthersLeft(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::lock_guard<std::mutex> lock(reaping);
    while (!s.reaped) {
        if (waitpid(s.pid, &s.wait_status, 0) == s.pid) {
            s.reaped = true;
        } else if (errno != EINTR) {
            s.reaped = true;
            s.status_lost = true;
        }
    }
#else
    if (!s.reaped) {
        kill(s.pid, SIGKILL);  // not yet in a group of its own if setsid failed
        while (!s.reaped) {
            if (waitpid(s.pid, &s.wait_status, 0) == s.pid) {
                s.reaped = true;
            } else if (errno != EINTR) {
                s.reaped = true;
                s.status_lost = true;
            }
        }
    }
    // The group's other processes, as they die: a second at most, for one
    // that cannot die at once (a disk wait).
    for (int tries = 0; tries < 1000; ++tries) {
        s.ReapGroup();
        if (kill(-s.pid, 0) == -1 && errno == ESRCH) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#endif
}

void Child::Finish(Outcome& run)
{
    State& s = *state_;
    const int status = s.wait_status;
    run.started = true;
    run.exited = !run.hung && !s.status_lost && WIFEXITED(status);
    run.status = s.status_lost ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
    if (s.status_lost) {
        run.checker_failed = true;
        run.error = "the program's exit status was lost: SIGCHLD is ignored";
    }
    run.interrupted = stopping.load();
    if (!s.out_path.empty()) {
        // One byte more than the cap tells a program that wrote too much.
        const int fd = open(s.out_path.c_str(), O_RDONLY | O_CLOEXEC);
        std::string text;
        std::array<char, 65536> buffer{};
        while (fd != -1 && text.size() <= kOutputCap) {
            const ssize_t got =
                read(fd, buffer.data(), std::min(buffer.size(), kOutputCap + 1 - text.size()));
            if (got <= 0) {
                break;
            }
            text.append(buffer.data(), static_cast<size_t>(got));
        }
        if (fd != -1) {
            close(fd);
        }
        if (text.size() > kOutputCap) {
            text.resize(kOutputCap);
            run.overflowed = true;
            run.overflow = Stream::Out;
        }
        run.out = text;
    }
}

void StopAllRuns()
{
    stopping.store(true);
    for (std::atomic<pid_t>& group : live_groups) {
        const pid_t pid = group.load();
        if (pid > 1) {
            kill(-pid, SIGKILL);
        }
    }
}

void ResetInheritedSignals()
{
    SetDefault(SIGCHLD);
    SetDefault(SIGPIPE);
}

ProgramsHeld::ProgramsHeld(const std::vector<std::string>& paths)
{
    static_cast<void>(paths);
}

ProgramsHeld::~ProgramsHeld() = default;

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
