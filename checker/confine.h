// What confines each run of a student's program, beyond its own session
// and folder (launcher.h), and each build of one (PrepareBuild, below):
// on Linux, Landlock (files it may read and run, write only in its own
// folder, no TCP, no signal or abstract socket out of the run), a seccomp
// filter (no socket but AF_UNIX, no ptrace, mount, namespaces, keys,
// kexec, setsid or setpgid: every descendant stays in the run's process
// group, which is ended whole), user, network and IPC namespaces of its
// own where the system allows them (its processes counted apart from the
// teacher's, no network), rlimits (memory, processes, CPU time, open
// files, no core), and an environment reduced to what a program needs.
// confine_linux.cpp. On Windows, the run's Job Object (memory, processes,
// CPU time, UI) and a restricted token at low integrity (writes only in
// its own folder): confine_windows.cpp. confine_none.cpp elsewhere, where
// runs are not confined beyond their session; confine.cpp on all of them.
//
// The checker's side (the line that tells a class, --confine=off and
// --confine=require) and the child's side (what the launcher prepares
// before a start and applies between fork and exec) are both here.
#ifndef PAR_VALEUR_CHECKER_CONFINE_H
#define PAR_VALEUR_CHECKER_CONFINE_H

#include <chrono>
#include <memory>
#include <string>
#include <vector>

enum class ConfineMode {
    On,       // as far as the system allows, said at the start of a class
    Off,      // the teacher's explicit choice: runs as in 1.6.0
    Require,  // as On, but the checker refuses to start where runs cannot be confined
};

// Set before the first run; On by default. Kept here alone (confine.cpp).
void SetConfineMode(ConfineMode chosen);
ConfineMode GetConfineMode();

// The start of a class under --confine=off, on every system.
std::string NotConfinedByChoiceLine(bool french);

// Files and network (Landlock) and system calls (seccomp) can both be
// confined here: what --confine=require asks for.
bool RunsCanBeConfined();

// The address space that a run may take, in bytes, or 0 where runs are not
// bounded so (--confine=off, a sanitized checker, another system).
// `emulated`: programs start through an emulator, which is not bounded.
unsigned long long RunMemoryLimit(bool emulated);

// One line for the start of a class: what confines the runs on this
// system, or what is missing. `emulated`: programs start through an
// emulator, whose own address space is not bounded.
std::string ConfinementLine(bool french, bool emulated);

// Why --confine=require refuses, in one line.
std::string ConfinementRefusal(bool french);

#ifdef _WIN32
// Gives a run's Job Object the limits of a run (memory, processes, CPU
// time `cpu` and a little more) and the UI restrictions; nothing under
// --confine=off. false: GetLastError says why.
bool ConfineJob(void* job, std::chrono::milliseconds cpu);

// The token that a run starts with (CreateProcessAsUserW): the checker's
// own restricted (no privilege, the administrators' groups deny-only) and
// at low integrity, so that it writes only where a low label lets it
// (LabelRunFolder). `token` is left null under --confine=off: the run
// starts with the checker's own. false: GetLastError says why. The caller
// closes the token.
bool MakeRunToken(void*& token);

// Labels `folder`, a run's own, made by the checker, low, and what is made
// in it from then on: its program may write there. Nothing under
// --confine=off. false: GetLastError says why.
bool LabelRunFolder(const wchar_t* folder);
#endif

// Limits of every run.
constexpr unsigned long long kRunMemory = 512ULL * 1024 * 1024;      // address space, bytes
constexpr unsigned kRunProcesses = 64;                               // processes and threads at once
constexpr unsigned kRunOpenFiles = 256;                              // descriptors
constexpr unsigned long long kBuildMemory = 2048ULL * 1024 * 1024;   // a compiler's address space, bytes
constexpr unsigned long long kBuildFileSize = 256ULL * 1024 * 1024;  // the largest file it writes

#ifndef _WIN32
// What one child applies between fork and exec, a run's or a build's:
// prepared by the parent (Prepare or PrepareBuild), applied by the child
// (ApplyInChild) with system calls only, as a vforked child may.
class ChildConfinement {
public:
    ChildConfinement();
    ~ChildConfinement();
    ChildConfinement(const ChildConfinement&) = delete;
    ChildConfinement& operator=(const ChildConfinement&) = delete;

    // `program` and `emulator` (the file started, or "") may be read and
    // run; `folder` is the run's own, where it may write; `work`, inside
    // it, its working folder. `cpu` bounds its CPU time. Returns "" or the
    // checker's own failure, in one line.
    std::string Prepare(const std::string& program, const std::string& emulator, const std::string& folder,
                        const std::string& work, std::chrono::milliseconds cpu, char* const* environment);

    // For a build in `sources` (the student's folder): the compiler `argv`
    // (its output after "-o", relative to `sources` unless absolute) may
    // read and run the system's files and its own, read `sources`, and
    // write only its output's folder; its address space and file sizes are
    // bounded, with no core. Nothing under --confine=off; only the limits
    // where Landlock is missing. Its environment is the checker's, with
    // TMPDIR its output's folder, confined or not, so that its temporary
    // files go with the checker's build folder.
    // Returns "" or the checker's own failure, in one line.
    std::string PrepareBuild(const std::string& sources, const std::vector<std::string>& argv,
                             char* const* environment);

    // The environment that the program gets: the checker's when runs are
    // not confined, a build's (above), else a reduced one.
    [[nodiscard]] char* const* Environment() const;

    // In the child, after its streams are in place and before exec: 0, or
    // the errno of the step that failed.
    [[nodiscard]] int ApplyInChild() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
#endif

#endif
