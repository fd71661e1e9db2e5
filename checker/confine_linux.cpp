// Runs confined on Linux, without privileges: what the system offers is
// found once (Landlock's ABI, a user namespace, seccomp), each run's
// Landlock rules are made by the parent before the start, and the child
// applies them with system calls alone, since it is vforked: it borrows the
// checker's memory until exec and may neither allocate nor take a lock.
//
// Landlock: read and run the system's files (/usr, /lib*, /etc, /proc,
// /sys), the program and its emulator; read and write the few devices that
// programs open (/dev/null, /dev/zero, ...); anything in the run's own
// folder; nothing else, so neither the teacher's home nor another
// student's folder. TCP bind and connect are handled with no port allowed
// (ABI 4); abstract UNIX sockets and signals are scoped to the run (ABI 6).
// Landlock also keeps a run from tracing any process outside it, the
// checker included, which is made non-dumpable besides: its memory and its
// descriptors are out of reach through /proc.
//
// The seccomp filter (libseccomp, compiled once into a BPF program) denies
// what Landlock does not cover: sockets of any family but AF_UNIX (UDP,
// netlink, raw packets), tracing, mounts, namespaces, keys, kexec, modules,
// io_uring (whose operations pass seccomp by), and setsid and setpgid:
// every descendant stays in the run's process group, which the launcher
// ends whole.
//
// A user namespace of its own, where the system gives one to an
// unprivileged user (no mapping: the program is "nobody" inside and the
// teacher outside), makes RLIMIT_NPROC count the run's own processes; it
// would otherwise count all of the teacher's, and is then not set. It
// bounds no process of root's. With it, where the system allows them, a
// network namespace (no interface but a loopback that is down: no network
// at all, should a filter miss a way to it, as one built without
// libseccomp does UDP) and an IPC namespace (no System V memory or queue
// shared with another run).

#include "confine.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef PAR_VALEUR_SECCOMP
#include <seccomp.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

// A tree built with the sanitizers runs sanitized programs, which reserve
// terabytes of address space and trace their own threads for leaks.
namespace {

#ifdef PAR_VALEUR_RUNS_SANITIZED
constexpr bool kRunsSanitized = true;
#else
constexpr bool kRunsSanitized = false;
#endif

// Landlock's interface (linux/landlock.h), stable across kernels: written
// here, since Debian 12's headers stop at its third version.
#ifndef SYS_landlock_create_ruleset
constexpr long kCreateRuleset = 444;
constexpr long kAddRule = 445;
constexpr long kRestrictSelf = 446;
#else
constexpr long kCreateRuleset = SYS_landlock_create_ruleset;
constexpr long kAddRule = SYS_landlock_add_rule;
constexpr long kRestrictSelf = SYS_landlock_restrict_self;
#endif
constexpr std::uint32_t kCreateRulesetVersion = 1U << 0U;
constexpr int kRulePathBeneath = 1;

constexpr std::uint64_t kExecute = 1ULL << 0U;
constexpr std::uint64_t kWriteFile = 1ULL << 1U;
constexpr std::uint64_t kReadFile = 1ULL << 2U;
constexpr std::uint64_t kReadDir = 1ULL << 3U;
constexpr std::uint64_t kRefer = 1ULL << 13U;     // ABI 2
constexpr std::uint64_t kTruncate = 1ULL << 14U;  // ABI 3
constexpr std::uint64_t kIoctlDev = 1ULL << 15U;  // ABI 5
constexpr std::uint64_t kBindTcp = 1ULL << 0U;    // ABI 4
constexpr std::uint64_t kConnectTcp = 1ULL << 1U;
constexpr std::uint64_t kScopeAbstractUnix = 1ULL << 0U;  // ABI 6
constexpr std::uint64_t kScopeSignal = 1ULL << 1U;

struct RulesetAttr {
    std::uint64_t handled_access_fs = 0;
    std::uint64_t handled_access_net = 0;
    std::uint64_t scoped = 0;
};

struct __attribute__((packed)) PathBeneathAttr {
    std::uint64_t allowed_access = 0;
    std::int32_t parent_fd = -1;
};

// Every filesystem right of an ABI.
std::uint64_t FileSystemRights(int abi)
{
    std::uint64_t rights = (1ULL << 13U) - 1;  // ABI 1: execute to make_sym
    if (abi >= 2) {
        rights |= kRefer;
    }
    if (abi >= 3) {
        rights |= kTruncate;
    }
    if (abi >= 5) {
        rights |= kIoctlDev;
    }
    return rights;
}

// The rights that a rule on a file, not a folder, may hold.
std::uint64_t FileRights(int abi)
{
    return FileSystemRights(abi) & (kExecute | kWriteFile | kReadFile | kTruncate | kIoctlDev);
}

// What the system's folders give a run: read and execute.
constexpr std::uint64_t kReadAndRun = kExecute | kReadFile | kReadDir;

const std::array<const char*, 11> kSystemFolders{"/usr",    "/bin", "/sbin", "/lib",  "/lib32", "/lib64",
                                                 "/libx32", "/opt", "/etc",  "/proc", "/sys"};
const std::array<const char*, 5> kDevices{"/dev/null", "/dev/zero", "/dev/full", "/dev/random",
                                          "/dev/urandom"};

// The variables of the checker's environment that a program gets, by name
// or by the start of their names; HOME and TMPDIR are the run's own.
const std::array<const char*, 8> kKeptNames{"PATH", "LANG", "LANGUAGE", "TZ",
                                            "TERM", "USER", "LOGNAME",  "LD_LIBRARY_PATH"};
const std::array<const char*, 5> kKeptPrefixes{"LC_", "QEMU_", "WINE", "PAR_VALEUR_", "COLUMNS"};

bool Kept(const char* variable)
{
    const char* equals = std::strchr(variable, '=');
    if (equals == nullptr) {
        return false;
    }
    const std::string name(variable, static_cast<size_t>(equals - variable));
    if (std::find(kKeptNames.begin(), kKeptNames.end(), name) != kKeptNames.end()) {
        return true;
    }
    // The sanitizers' options (ASAN_OPTIONS, UBSAN_OPTIONS, ...).
    if (name.size() > 8 && name.compare(name.size() - 8, 8, "_OPTIONS") == 0) {
        return true;
    }
    return std::any_of(kKeptPrefixes.begin(), kKeptPrefixes.end(),
                       [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; });
}

// What this system offers, found once.
struct System {
    int landlock = 0;        // Landlock's ABI, 0 where there is none
    int landlock_error = 0;  // why there is none
    int namespaces = 0;      // the namespaces of a run's own (unshare's flags, a user one first), or 0
    bool root = false;       // RLIMIT_NPROC bounds no process of root's
    std::vector<sock_filter> filter;  // the seccomp filter, empty without libseccomp
    std::vector<int> read_only;       // O_PATH descriptors of the system's folders
    std::vector<int> devices;         // and of the devices
};

#ifdef PAR_VALEUR_SECCOMP
// The filter, compiled by libseccomp into BPF and read back, so that a
// vforked child installs it with one system call.
std::vector<sock_filter> CompileFilter()
{
    scmp_filter_ctx context = seccomp_init(SCMP_ACT_ALLOW);
    if (context == nullptr) {
        return {};
    }
    // The 32-bit calls of a 64-bit program (int 0x80) are filtered too.
    for (const auto arch :
         {static_cast<std::uint32_t>(SCMP_ARCH_X86), static_cast<std::uint32_t>(SCMP_ARCH_X32)}) {
        if (seccomp_arch_native() == SCMP_ARCH_X86_64) {
            seccomp_arch_add(context, arch);
        }
    }
    bool made = true;
    const auto deny = [&](const char* name, int error) {
        const int number = seccomp_syscall_resolve_name(name);
        if (number != __NR_SCMP_ERROR) {
            made = seccomp_rule_add(context, SCMP_ACT_ERRNO(static_cast<std::uint32_t>(error)), number, 0) ==
                       0 &&
                   made;
        }
    };
    if (!kRunsSanitized) {
        deny("ptrace", EPERM);
    }
    for (const char* name : {"process_vm_readv",
                             "process_vm_writev",
                             "mount",
                             "umount",
                             "umount2",
                             "pivot_root",
                             "chroot",
                             "move_mount",
                             "open_tree",
                             "fsopen",
                             "fsmount",
                             "fspick",
                             "mount_setattr",
                             "unshare",
                             "setns",
                             "keyctl",
                             "add_key",
                             "request_key",
                             "kexec_load",
                             "kexec_file_load",
                             "init_module",
                             "finit_module",
                             "delete_module",
                             "bpf",
                             "perf_event_open",
                             "userfaultfd",
                             "io_uring_setup",
                             "io_uring_enter",
                             "io_uring_register",
                             "open_by_handle_at",
                             "name_to_handle_at",
                             "setsid",
                             "setpgid",
                             "swapon",
                             "swapoff",
                             "reboot",
                             "acct",
                             "quotactl",
                             "iopl",
                             "ioperm",
                             "syslog",
                             "fanotify_init"}) {
        deny(name, EPERM);
    }
    // glibc falls back from clone3, whose flags a filter cannot read, to clone.
    deny("clone3", ENOSYS);
    for (const int flag : {CLONE_NEWUSER, CLONE_NEWNS, CLONE_NEWPID, CLONE_NEWNET, CLONE_NEWIPC, CLONE_NEWUTS,
                           CLONE_NEWCGROUP}) {
        const auto bit = static_cast<scmp_datum_t>(static_cast<unsigned>(flag));
        const scmp_arg_cmp has_flag{0, SCMP_CMP_MASKED_EQ, bit, bit};
        made = seccomp_rule_add_array(context, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1, &has_flag) == 0 &&
               made;
    }
    const scmp_arg_cmp not_unix{0, SCMP_CMP_NE, AF_UNIX, 0};
    made =
        seccomp_rule_add_array(context, SCMP_ACT_ERRNO(EAFNOSUPPORT), SCMP_SYS(socket), 1, &not_unix) == 0 &&
        made;
    std::vector<sock_filter> program;
    std::array<int, 2> fds{-1, -1};
    if (made && pipe2(fds.data(), O_CLOEXEC) == 0) {
        // A filter of a few hundred instructions: it fits in the pipe.
        if (seccomp_export_bpf(context, fds[1]) == 0) {
            close(fds[1]);
            fds[1] = -1;
            std::vector<char> bytes;
            std::array<char, 4096> buffer{};
            for (ssize_t got = 0; (got = read(fds[0], buffer.data(), buffer.size())) > 0;) {
                bytes.insert(bytes.end(), buffer.data(), buffer.data() + got);
            }
            program.resize(bytes.size() / sizeof(sock_filter));
            std::memcpy(program.data(), bytes.data(), program.size() * sizeof(sock_filter));
        }
        for (const int fd : fds) {
            if (fd != -1) {
                close(fd);
            }
        }
    }
    seccomp_release(context);
    return program;
}
#endif

// Whether a child may have the namespaces `flags` of its own: tried once.
bool NamespacesWork(int flags)
{
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(unshare(flags) == 0 ? 0 : 1);
    }
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr int kRunNamespaces = CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWIPC;

const System& ThisSystem()
{
    static const System system = [] {
        System found;
        const long abi = syscall(kCreateRuleset, nullptr, 0, kCreateRulesetVersion);
        found.landlock = abi > 0 ? static_cast<int>(abi) : 0;
        found.landlock_error = abi > 0 ? 0 : errno;
        found.root = geteuid() == 0;
        if (NamespacesWork(kRunNamespaces)) {
            found.namespaces = kRunNamespaces;
        } else if (NamespacesWork(CLONE_NEWUSER)) {
            found.namespaces = CLONE_NEWUSER;
        }
#ifdef PAR_VALEUR_SECCOMP
        if (prctl(PR_GET_SECCOMP, 0UL, 0UL, 0UL, 0UL) != -1) {
            found.filter = CompileFilter();
        }
#endif
        for (const char* folder : kSystemFolders) {
            const int fd = open(folder, O_PATH | O_CLOEXEC | O_DIRECTORY);
            if (fd != -1) {
                found.read_only.push_back(fd);
            }
        }
        for (const char* device : kDevices) {
            const int fd = open(device, O_PATH | O_CLOEXEC);
            if (fd != -1) {
                found.devices.push_back(fd);
            }
        }
        return found;
    }();
    return system;
}

// A ruleset that handles every filesystem right of `abi`, and TCP's bind
// and connect from ABI 4; `scoped`, a run's, also keeps abstract UNIX
// sockets and signals inside its domain from ABI 6. -1, errno set, if the
// system refuses it.
int CreateRuleset(int abi, bool scoped)
{
    RulesetAttr attributes;
    attributes.handled_access_fs = FileSystemRights(abi);
    size_t size = sizeof(std::uint64_t);
    if (abi >= 4) {
        attributes.handled_access_net = kBindTcp | kConnectTcp;
        size += sizeof(std::uint64_t);
    }
    if (scoped && abi >= 6) {
        attributes.scoped = kScopeAbstractUnix | kScopeSignal;
        size += sizeof(std::uint64_t);
    }
    return static_cast<int>(syscall(kCreateRuleset, &attributes, size, 0U));
}

bool Add(int ruleset, int fd, std::uint64_t rights)
{
    const PathBeneathAttr rule{rights, fd};
    return syscall(kAddRule, ruleset, kRulePathBeneath, &rule, 0) == 0;
}

std::string Megabytes(unsigned long long bytes, bool french)
{
    return std::to_string(bytes / (1024ULL * 1024)) + (french ? " Mio" : " MiB");
}

}  // namespace

bool RunsCanBeConfined()
{
    const System& system = ThisSystem();
    return system.landlock > 0 && !system.filter.empty();
}

namespace {

// What bounds a run, after what confines it: ", memory 512 MiB, ...".
std::string LimitsText(const System& system, bool french, bool emulated)
{
    std::string text;
    if (!emulated && !kRunsSanitized) {
        text += (french ? ", mémoire " : ", memory ") + Megabytes(kRunMemory, french);
    }
    if (system.root) {
        text += french ? ", processus non bornés (lancé par root)" : ", processes unbounded (run as root)";
    } else if (system.namespaces == 0) {
        text += french ? ", processus non bornés (pas d'espace de noms utilisateur)"
                       : ", processes unbounded (no user namespace)";
    } else {
        text += ", " + std::to_string(kRunProcesses) + (french ? " processus" : " processes");
    }
    text += french ? ", temps processeur borné par la limite du lancement."
                   : ", CPU time bounded by the run's limit.";
    return text;
}

}  // namespace

std::string ConfinementLine(bool french, bool emulated)
{
    if (GetConfineMode() == ConfineMode::Off) {
        return NotConfinedByChoiceLine(french);
    }
    const System& system = ThisSystem();
    if (system.landlock == 0 && system.filter.empty()) {
        return french
                   ? "Landlock n'est pas activé dans ce noyau et les appels système ne sont pas filtrés : "
                     "les "
                     "programmes ne sont pas confinés."
                   : "Landlock is not enabled in this kernel and system calls are not filtered: programs run "
                     "unconfined.";
    }
    std::string line;
    if (system.landlock > 0) {
        line = french ? "Lancements confinés : fichiers et réseau (Landlock "
                      : "Runs confined: files and network (Landlock ";
        line += std::to_string(system.landlock) + ")";
    } else {
        line = french ? "Landlock n'est pas activé dans ce noyau : fichiers et réseau non confinés"
                      : "Landlock is not enabled in this kernel: files and network unconfined";
    }
    if (!system.filter.empty()) {
        line += french ? ", appels système (seccomp)" : ", system calls (seccomp)";
    } else {
        line += french ? ", appels système non filtrés" : ", system calls not filtered";
    }
    if ((system.namespaces & CLONE_NEWNET) != 0) {
        line += french ? ", espaces de noms réseau et IPC" : ", network and IPC namespaces";
    }
    return line + LimitsText(system, french, emulated);
}

std::string ConfinementRefusal(bool french)
{
    const System& system = ThisSystem();
    if (system.landlock == 0) {
        return french ? "--confine=require : Landlock n'est pas activé dans ce noyau, les programmes ne "
                        "seraient pas "
                        "confinés"
                      : "--confine=require: Landlock is not enabled in this kernel, programs would run "
                        "unconfined";
    }
    return french ? "--confine=require : ce vérificateur ne filtre pas les appels système (construit sans "
                    "libseccomp)"
                  : "--confine=require: this checker does not filter system calls (built without libseccomp)";
}

namespace {

// `path`'s folder, or "" when it has none but the root.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "" : path.substr(0, slash);
}

bool AddPath(int ruleset, const char* path, std::uint64_t rights)
{
    const int fd = open(path, O_PATH | O_CLOEXEC);
    if (fd == -1) {
        return false;
    }
    const bool added = Add(ruleset, fd, rights);
    close(fd);
    return added;
}

}  // namespace

struct ChildConfinement::State {
    bool active = false;
    bool build = false;  // a compiler's limits, not a run's
    int ruleset = -1;
    int abi = 0;
    int namespaces = 0;
    bool address_limit = false;
    rlim_t cpu_seconds = 0;
    const std::vector<sock_filter>* filter = nullptr;
    sock_fprog program{};
    std::vector<std::string> variables;
    std::vector<char*> environment;
    char* const* inherited = nullptr;

    // The environment that the child gets, pointing at `variables`, which
    // no longer change.
    void PointAtVariables()
    {
        std::transform(variables.begin(), variables.end(), std::back_inserter(environment),
                       [](std::string& variable) { return variable.data(); });
        environment.push_back(nullptr);
    }

    ~State()
    {
        if (ruleset != -1) {
            close(ruleset);
        }
    }
};

ChildConfinement::ChildConfinement() : state_(std::make_unique<State>()) {}

ChildConfinement::~ChildConfinement() = default;

unsigned long long RunMemoryLimit(bool emulated)
{
    return GetConfineMode() == ConfineMode::Off || emulated || kRunsSanitized ? 0 : kRunMemory;
}

std::string ChildConfinement::Prepare(const std::string& program, const std::string& emulator,
                                      const std::string& folder, const std::string& work,
                                      std::chrono::milliseconds cpu, char* const* environment)
{
    State& s = *state_;
    s.inherited = environment;
    if (GetConfineMode() == ConfineMode::Off) {
        return "";
    }
    const System& system = ThisSystem();
    s.active = true;
    s.namespaces = system.namespaces;
    s.address_limit = emulator.empty() && !kRunsSanitized;
    // The wall-clock limit comes first for a program of one thread; CPU
    // time bounds one that spends several cores, or that outlives it.
    s.cpu_seconds = static_cast<rlim_t>(std::chrono::duration_cast<std::chrono::seconds>(cpu).count() + 2);
    if (!system.filter.empty()) {
        s.filter = &system.filter;
        s.program.len = static_cast<unsigned short>(system.filter.size());
        s.program.filter =
            const_cast<sock_filter*>(system.filter.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    }

    for (char* const* variable = environment; *variable != nullptr; ++variable) {
        if (Kept(*variable)) {
            s.variables.emplace_back(*variable);
        }
    }
    s.variables.push_back("HOME=" + work);
    s.variables.push_back("TMPDIR=" + folder + "/tmp");
    s.PointAtVariables();
    if (mkdir((folder + "/tmp").c_str(), 0700) != 0) {
        return "cannot make a temporary folder in " + folder + ": " + std::strerror(errno);
    }

    if (system.landlock == 0) {
        return "";
    }
    s.abi = system.landlock;
    s.ruleset = CreateRuleset(s.abi, true);
    if (s.ruleset == -1) {
        return std::string("landlock_create_ruleset: ") + std::strerror(errno);
    }
    bool added = true;
    for (const int fd : system.read_only) {
        added = Add(s.ruleset, fd, kReadAndRun) && added;
    }
    const std::uint64_t device_rights = (kReadFile | kWriteFile | kTruncate) & FileRights(s.abi);
    for (const int fd : system.devices) {
        added = Add(s.ruleset, fd, device_rights) && added;
    }
    for (const std::string& file : {program, emulator}) {
        if (file.empty()) {
            continue;
        }
        const int fd = open(file.c_str(), O_PATH | O_CLOEXEC);
        if (fd != -1) {
            added = Add(s.ruleset, fd, (kExecute | kReadFile) & FileRights(s.abi)) && added;
            close(fd);
        }
    }
    const int own = open(folder.c_str(), O_PATH | O_CLOEXEC | O_DIRECTORY);
    if (own == -1) {
        return folder + ": " + std::strerror(errno);
    }
    added = Add(s.ruleset, own, FileSystemRights(s.abi)) && added;
    close(own);
    if (!added) {
        return std::string("landlock_add_rule: ") + std::strerror(errno);
    }
    return "";
}

namespace {

// The folder of the compiler's output ("-o"), which the compiler starts in
// `sources`; "" without one.
std::string OutputFolder(const std::string& sources, const std::vector<std::string>& argv)
{
    for (size_t n = 0; n + 1 < argv.size(); ++n) {
        if (argv[n] == "-o") {
            return FolderOf(argv[n + 1].compare(0, 1, "/") == 0 ? argv[n + 1] : sources + '/' + argv[n + 1]);
        }
    }
    return "";
}

}  // namespace

std::string ChildConfinement::PrepareBuild(const std::string& sources, const std::vector<std::string>& argv,
                                           char* const* environment)
{
    State& s = *state_;
    s.inherited = environment;
    // The compiler's temporary files (cc*.s, cc*.o) beside its output, in
    // the checker's build folder, which goes whatever ends the class (a
    // Ctrl-C among them), confined or not: not in the teacher's TMPDIR.
    const std::string output = OutputFolder(sources, argv);
    if (!output.empty()) {
        for (char* const* variable = environment; variable != nullptr && *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "TMPDIR=", 7) != 0) {
                s.variables.emplace_back(*variable);
            }
        }
        s.variables.push_back("TMPDIR=" + output);
        s.PointAtVariables();
    }
    if (GetConfineMode() == ConfineMode::Off) {
        return "";
    }
    s.active = true;
    s.build = true;
    // Landlock's ABI, found once for runs and builds alike.
    if (ThisSystem().landlock == 0) {
        return "";
    }
    s.abi = ThisSystem().landlock;
    s.ruleset = CreateRuleset(s.abi, false);
    if (s.ruleset == -1) {
        return std::string("landlock_create_ruleset: ") + std::strerror(errno);
    }
    for (const char* folder : kSystemFolders) {
        AddPath(s.ruleset, folder, kReadAndRun);
    }
    // Not /dev/zero, which an #include would read without end.
    const std::uint64_t file_rights = FileRights(s.abi);
    for (const char* device : {"/dev/null", "/dev/random", "/dev/urandom"}) {
        AddPath(s.ruleset, device, (kReadFile | kWriteFile | kTruncate) & file_rights);
    }
    // The compiler's own tree, wherever it is installed (/usr/bin/g++: /usr).
    const std::string tree =
        argv.empty() || argv[0].compare(0, 1, "/") != 0 ? "" : FolderOf(FolderOf(argv[0]));
    if (!tree.empty()) {
        AddPath(s.ruleset, tree.c_str(), kReadAndRun);
    }
    bool ok = AddPath(s.ruleset, sources.c_str(), kReadFile | kReadDir);
    // Its output, and its temporary files with it (above).
    if (!output.empty()) {
        ok = AddPath(s.ruleset, output.c_str(), FileSystemRights(s.abi)) && ok;
    }
    if (!ok) {
        return std::string("landlock_add_rule: ") + std::strerror(errno != 0 ? errno : EINVAL);
    }
    return "";
}

char* const* ChildConfinement::Environment() const
{
    return state_->environment.empty() ? state_->inherited : state_->environment.data();
}

// System calls only: the child is vforked.
int ChildConfinement::ApplyInChild() const
{
    const State& s = *state_;
    if (!s.active) {
        return 0;
    }
    if (s.build) {
        const rlimit memory{kBuildMemory, kBuildMemory};
        const rlimit file_size{kBuildFileSize, kBuildFileSize};
        const rlimit no_core{0, 0};
        if (setrlimit(RLIMIT_AS, &memory) != 0 || setrlimit(RLIMIT_FSIZE, &file_size) != 0 ||
            setrlimit(RLIMIT_CORE, &no_core) != 0) {
            return errno;
        }
        if (s.ruleset != -1 && (prctl(PR_SET_NO_NEW_PRIVS, 1UL, 0UL, 0UL, 0UL) != 0 ||
                                syscall(kRestrictSelf, s.ruleset, 0U) != 0)) {
            return errno;
        }
        return 0;
    }
    // A user namespace first: the processes of the run are counted in it.
    // Without one, RLIMIT_NPROC would count all of the teacher's processes,
    // and is left as it is.
    const bool own_count = s.namespaces != 0 && unshare(s.namespaces) == 0;
    const rlimit processes{kRunProcesses, kRunProcesses};
    const rlimit cpu{s.cpu_seconds, s.cpu_seconds + 1};
    const rlimit files{kRunOpenFiles, kRunOpenFiles};
    const rlimit memory{kRunMemory, kRunMemory};
    if ((own_count && setrlimit(RLIMIT_NPROC, &processes) != 0) || setrlimit(RLIMIT_CPU, &cpu) != 0 ||
        setrlimit(RLIMIT_NOFILE, &files) != 0 || (s.address_limit && setrlimit(RLIMIT_AS, &memory) != 0)) {
        return errno;
    }
    if (prctl(PR_SET_NO_NEW_PRIVS, 1UL, 0UL, 0UL, 0UL) != 0) {
        return errno;
    }
    if (s.ruleset != -1 && syscall(kRestrictSelf, s.ruleset, 0U) != 0) {
        return errno;
    }
    if (s.filter != nullptr && syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0U, &s.program) != 0) {
        return errno;
    }
    return 0;
}
