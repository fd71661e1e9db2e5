// Students' sources into programs. The compiler is started without a
// shell, in the student's folder, with the sources named from there: what
// it writes names them as the student sees them (main.cpp:5:1: error: ...),
// and a name with spaces, accents, quotes or a leading '-' reaches it as it
// is. Builds run several at a time; each is killed, with everything it
// started, once it has lasted its limit.

#include "sources.h"

#include "checker.h"
#include "engine.h"
#include "text.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool HasExtension(const fs::path& path, std::initializer_list<const char*> extensions)
{
    const std::string extension = Lower(path.extension().u8string());
    return std::any_of(extensions.begin(), extensions.end(),
                       [&extension](const char* e) { return extension == e; });
}

const std::string kMoodleSuffix = "_assignsubmission_";

// The sources as the compiler, started in the hand-in's folder, must see
// them: a name that starts with '-' or '/' would be taken for an option.
std::string FromFolder(const fs::path& file, const fs::path& folder)
{
    fs::path relative = file.lexically_relative(folder);
    if (relative.empty()) {
        relative = file;
    }
    std::string name = relative.u8string();
    if (!name.empty() && (name[0] == '-' || name[0] == '/')) {
        name = (fs::path(".") / relative).u8string();
    }
    return name;
}

// --- Starting the compiler ---------------------------------------------

struct ToolRun {
    bool started = false;
    bool hung = false;
    bool interrupted = false;  // stopped by the checker's Ctrl-C or SIGTERM
    int status = -1;
    std::string output;  // standard output and standard error, as they came
    std::string error;   // why it could not be started
};

// Enough of a compiler's output to find its first error.
constexpr size_t kOutputKept = 1 << 16;

#ifdef _WIN32

std::wstring Wide(const std::string& text)
{
    if (text.empty()) {
        return L"";
    }
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// A command line that the compiler's runtime splits back into `words`.
std::wstring CommandLine(const std::vector<std::string>& words)
{
    std::wstring line;
    for (const std::string& utf8 : words) {
        const std::wstring word = Wide(utf8);
        if (!line.empty()) {
            line += L' ';
        }
        if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
            line += word;
            continue;
        }
        line += L'"';
        size_t backslashes = 0;
        for (const wchar_t c : word) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, L'\\');
        line += L'"';
    }
    return line;
}

// Handles are made inheritable, and the child made, under one lock: a
// build started at the same time must not inherit this one's pipe, or
// this one's output would not end before the other build does.
std::mutex starting;

ToolRun RunTool(const std::vector<std::string>& argv, const fs::path& folder, std::chrono::milliseconds limit)
{
    ToolRun run;
    std::unique_lock<std::mutex> lock(starting);
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof(inherit);
    inherit.bInheritHandle = TRUE;
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, &inherit, 0) == FALSE) {
        run.error = "CreatePipe";
        return run;
    }
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    HANDLE null_input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                    OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = null_input;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION process{};
    std::wstring command_line = CommandLine(argv);
    const std::wstring application = Wide(argv.front());
    const std::wstring directory = folder.wstring();
    // A job holds the compiler and what it starts, so that a kill ends them all.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    const BOOL created =
        CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, directory.c_str(), &startup, &process);
    CloseHandle(write_end);
    if (null_input != INVALID_HANDLE_VALUE) {
        CloseHandle(null_input);
    }
    lock.unlock();
    if (created == FALSE) {
        run.error = "CreateProcess: error " + std::to_string(GetLastError());
        CloseHandle(read_end);
        if (job != nullptr) {
            CloseHandle(job);
        }
        return run;
    }
    if (job != nullptr) {
        AssignProcessToJobObject(job, process.hProcess);
    }
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    run.started = true;
    std::thread reader([read_end, &run] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(read_end, buffer, sizeof(buffer), &got, nullptr) != FALSE && got > 0) {
            if (run.output.size() < kOutputKept) {
                run.output.append(buffer, got);
            }
        }
    });
    // In steps, so that Ctrl-C ends the build at once.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && std::chrono::steady_clock::now() < deadline && Interruption() == 0) {
        waited = WaitForSingleObject(process.hProcess, 100);
    }
    if (waited != WAIT_OBJECT_0) {
        run.hung = Interruption() == 0;
        run.interrupted = !run.hung;
        if (job == nullptr || TerminateJobObject(job, 1) == FALSE) {
            TerminateProcess(process.hProcess, 1);
        }
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    // A process of the job that outlived the compiler holds the pipe open.
    if (job != nullptr) {
        TerminateJobObject(job, 1);
    }
    reader.join();
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    run.status = static_cast<int>(status);
    CloseHandle(process.hProcess);
    CloseHandle(read_end);
    if (job != nullptr) {
        CloseHandle(job);
    }
    return run;
}

#else

// A pipe made, and the child forked, under one lock: a build forked at the
// same time must not inherit this one's pipe.
std::mutex starting;

ToolRun RunTool(const std::vector<std::string>& argv, const fs::path& folder, std::chrono::milliseconds limit)
{
    ToolRun run;
    // execv takes char* const*: it changes none of them.
    std::vector<char*> words(argv.size() + 1, nullptr);
    std::transform(argv.begin(), argv.end(), words.begin(), [](const std::string& word) {
        return const_cast<char*>(word.c_str());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    });
    const std::string directory = folder.string();
    std::unique_lock<std::mutex> lock(starting);
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) {
        run.error = "pipe";
        return run;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec. A group of its own, so
        // that a kill reaches what the compiler started (cc1plus, ld).
        setpgid(0, 0);
        const int null_input = open("/dev/null", O_RDONLY);
        if (null_input == -1 || dup2(null_input, 0) == -1 || dup2(fds[1], 1) == -1 || dup2(fds[1], 2) == -1 ||
            chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        execv(words[0], words.data());
        _exit(127);
    }
    close(fds[1]);
    lock.unlock();
    if (pid == -1) {
        close(fds[0]);
        run.error = "fork";
        return run;
    }
    run.started = true;
    // Also set from here, in case the kill comes before the child set it.
    setpgid(pid, pid);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || Interruption() != 0) {
            run.hung = Interruption() == 0;
            run.interrupted = !run.hung;
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            break;
        }
        // In steps, so that Ctrl-C ends the build at once.
        pollfd polled{fds[0], POLLIN, 0};
        const int ready = poll(&polled, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
        if (ready <= 0) {
            continue;
        }
        const ssize_t got = read(fds[0], buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        if (run.output.size() < kOutputKept) {
            run.output.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fds[0]);
    // What the compiler started and left behind goes with it, killed while
    // the compiler, ended but not yet reaped, still holds its group's
    // number: once reaped, that number may be another process's.
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) == -1 && errno == EINTR) {
    }
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!run.hung && run.status == 127 && run.output.empty()) {
        run.error = "exec";
    }
    return run;
}

#endif

// --- Finding the compiler ----------------------------------------------

// `name` as PATH finds it, absolute, or "".
std::string OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return "";
    }
#ifdef _WIN32
    const char separator = ';';
    const std::vector<std::string> suffixes = {"", ".exe"};
#else
    const char separator = ':';
    const std::vector<std::string> suffixes = {""};
#endif
    const std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(separator, start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) {
            continue;
        }
        for (const std::string& suffix : suffixes) {
            const fs::path candidate = fs::u8path(folder) / fs::u8path(name + suffix);
            std::error_code error;
            if (!fs::is_regular_file(candidate, error)) {
                continue;
            }
#ifndef _WIN32
            if (access(candidate.c_str(), X_OK) != 0) {
                continue;
            }
#endif
            return fs::absolute(candidate, error).u8string();
        }
    }
    return "";
}

// A program named by a variable: a path, or a name that PATH finds.
std::string Resolve(const std::string& program)
{
    if (program.find('/') != std::string::npos || program.find('\\') != std::string::npos) {
        std::error_code error;
        const fs::path path = fs::u8path(program);
        if (fs::is_regular_file(path, error)) {
            return fs::absolute(path, error).u8string();
        }
#ifdef _WIN32
        if (fs::is_regular_file(fs::u8path(program + ".exe"), error)) {
            return fs::absolute(fs::u8path(program + ".exe"), error).u8string();
        }
#endif
        return "";
    }
    return OnPath(program);
}

bool IsMsvc(const std::string& path)
{
    return Lower(fs::u8path(path).stem().u8string()) == "cl";
}

// The arguments that build `hand_in` into `program`, with the compiler's
// default standard and no warning made an error, as a course builds.
std::vector<std::string> BuildCommand(const Compiler& compiler, const HandIn& hand_in,
                                      const fs::path& program)
{
    std::vector<std::string> argv = {compiler.path};
    const bool headers_only = std::all_of(hand_in.files.begin(), hand_in.files.end(), IsHeader);
    if (compiler.msvc) {
        argv.insert(argv.end(), {"/nologo", "/EHsc", "/Fe" + program.u8string(),
                                 "/Fo" + (program.parent_path() / "").u8string()});
        for (const fs::path& file : hand_in.files) {
            const bool as_c = !headers_only && HasExtension(file, {".c"});
            argv.push_back((as_c ? "/Tc" : "/Tp") + FromFolder(file, hand_in.folder));
        }
        return argv;
    }
    argv.insert(argv.end(), {"-o", program.u8string()});
    for (const fs::path& file : hand_in.files) {
        const std::string name = FromFolder(file, hand_in.folder);
        if (headers_only) {
            argv.insert(argv.end(), {"-x", "c++", name});
        } else if (HasExtension(file, {".c"})) {
            // C, whatever the compiler's driver takes a .c file for (g++ takes it for C++).
            argv.insert(argv.end(), {"-x", "c", name, "-x", "none"});
        } else {
            argv.push_back(name);
        }
    }
    return argv;
}

// The temp folder of this checker's builds, removed when it ends.
class BuildFolder {
public:
    const fs::path& Get()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (path_.empty()) {
            std::error_code error;
            const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
#ifdef _WIN32
            const unsigned long id = GetCurrentProcessId();
#else
            const long id = static_cast<long>(getpid());
#endif
            path_ = fs::temp_directory_path(error) /
                    ("par_valeur_tests-" + std::to_string(id) + "-" + std::to_string(stamp));
            fs::create_directories(path_, error);
        }
        return path_;
    }
    BuildFolder() = default;
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;
    ~BuildFolder()
    {
        if (!path_.empty()) {
            std::error_code error;
            fs::remove_all(path_, error);
        }
    }

private:
    std::mutex mutex_;
    fs::path path_;
};

BuildFolder& TheBuildFolder()
{
    static BuildFolder folder;
    return folder;
}

Build BuildOne(const Compiler& compiler, const HandIn& hand_in, size_t index, std::chrono::milliseconds limit)
{
    Build build;
    const auto start = std::chrono::steady_clock::now();
    if (hand_in.files.empty()) {
        build.error = Tr("Nothing handed in", "Rien n'a été rendu");
        if (!hand_in.others.empty()) {
            std::string names;
            for (const fs::path& other : hand_in.others) {
                names += (names.empty() ? "" : ", ") + FromFolder(other, hand_in.folder);
            }
            build.error += Tr(": no C or C++ source, only ", " : aucune source C ou C++, seulement ") + names;
        }
        return build;
    }
    std::error_code error;
    const fs::path folder = TheBuildFolder().Get() / std::to_string(index + 1);
    fs::create_directories(folder, error);
#ifdef _WIN32
    const fs::path program = folder / "par_valeur.exe";
#else
    const fs::path program = folder / "par_valeur";
#endif
    const ToolRun run = RunTool(BuildCommand(compiler, hand_in, program), hand_in.folder, limit);
    build.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (run.interrupted) {
        build.interrupted = true;
    } else if (!run.started || !run.error.empty()) {
        build.error = std::string(Tr("The compiler could not be started: ",
                                     "Le compilateur n'a pas pu être lancé : ")) +
                      compiler.path + " (" + run.error + ")";
    } else if (run.hung) {
        build.error = std::string(Tr("The compiler did not finish in ", "Le compilateur n'a pas fini en ")) +
                      std::to_string(limit.count() / 1000) + " s";
    } else if (run.status != 0 || !fs::is_regular_file(program, error)) {
        build.error = std::string(Tr("Does not compile: ", "Ne compile pas : ")) + FirstError(run.output);
    } else {
        build.program = program.u8string();
    }
    return build;
}

struct Student {
    Subject* subject;  // cppcheck-suppress unusedStructMember
    HandIn hand_in;
};

std::vector<Student>& Students()
{
    static std::vector<Student> students;
    return students;
}

}  // namespace

bool IsHeader(const fs::path& path)
{
    return HasExtension(path, {".h", ".hpp", ".hh", ".hxx"});
}

bool IsSource(const fs::path& path)
{
    return HasExtension(path, {".c", ".cpp", ".cc", ".cxx"});
}

bool IsHandInFolder(const fs::path& path)
{
    return path.filename().u8string().find(kMoodleSuffix) != std::string::npos;
}

void NameStudent(const std::string& folder_name, std::string& name, std::string& id)
{
    name = folder_name;
    id.clear();
    const size_t suffix = folder_name.find(kMoodleSuffix);
    if (suffix == std::string::npos) {
        return;
    }
    const size_t underscore = folder_name.rfind('_', suffix == 0 ? 0 : suffix - 1);
    if (underscore == std::string::npos || underscore == suffix) {
        name = folder_name.substr(0, suffix);
        return;
    }
    name = folder_name.substr(0, underscore);
    id = folder_name.substr(underscore + 1, suffix - underscore - 1);
}

HandIn HandInOfFolder(const fs::path& folder)
{
    HandIn hand_in;
    hand_in.folder = folder;
    std::vector<fs::path> headers;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        const fs::path& path = it->path();
        if (IsSource(path)) {
            hand_in.files.push_back(path);
        } else if (IsHeader(path)) {
            headers.push_back(path);
        } else {
            hand_in.others.push_back(path);
        }
    }
    if (hand_in.files.empty()) {
        hand_in.files = headers;
    }
    std::sort(hand_in.files.begin(), hand_in.files.end());
    std::sort(hand_in.others.begin(), hand_in.others.end());
    return hand_in;
}

HandIn HandInOfFile(const fs::path& file)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    HandIn hand_in;
    hand_in.folder = absolute.parent_path();
    hand_in.files.push_back(absolute);
    return hand_in;
}

bool FindCompiler(Compiler& compiler, std::string& error)
{
    for (const char* variable : {"CXX", "CC"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        compiler.path = Resolve(value);
        compiler.origin = variable;
        if (compiler.path.empty()) {
            error = std::string(variable) + "=" + value +
                    Tr(": no such compiler; set ", " : compilateur introuvable ; donnez à ") + variable +
                    Tr(" to a compiler's path, or unset it", " le chemin d'un compilateur, ou retirez-la");
            return false;
        }
        compiler.msvc = IsMsvc(compiler.path);
        return true;
    }
#ifdef _WIN32
    const std::vector<std::string> names = {"g++", "cl"};
    const std::string tried = "g++, cl.exe";
    const std::string example = "set CXX=C:\\msys64\\ucrt64\\bin\\g++.exe";
#else
    const std::vector<std::string> names = {"c++", "g++", "clang++"};
    const std::string tried = "c++, g++, clang++";
    const std::string example = "CXX=/usr/bin/g++";
#endif
    for (const std::string& name : names) {
        compiler.path = OnPath(name);
        if (!compiler.path.empty()) {
            compiler.origin = "PATH";
            compiler.msvc = IsMsvc(compiler.path);
            return true;
        }
    }
    error =
        std::string(Tr("no compiler to build the sources: CXX and CC are unset, and none of ",
                       "aucun compilateur pour construire les sources : CXX et CC ne sont pas définies, et "
                       "aucun de ")) +
        tried +
        Tr(" is on PATH; set CXX to a compiler (", " n'est dans PATH ; donnez à CXX un compilateur (") +
        example + ")";
    return false;
}

std::vector<Build> BuildAll(const Compiler& compiler, const std::vector<HandIn>& hand_ins, unsigned jobs,
                            std::chrono::milliseconds limit)
{
    std::vector<Build> builds(hand_ins.size());
    std::atomic<size_t> next{0};
    // Ctrl-C or SIGTERM: no build is started, and the ones going on end.
    const auto work = [&] {
        for (size_t n = next++; n < hand_ins.size() && Interruption() == 0; n = next++) {
            builds[n] = BuildOne(compiler, hand_ins[n], n, limit);
        }
    };
    const size_t count = std::min<size_t>(std::max(jobs, 1U), hand_ins.size());
    std::vector<std::thread> workers;
    for (size_t n = 1; n < count; ++n) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return builds;
}

std::string FirstError(const std::string& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    if (lines.empty()) {
        return Tr("the compiler failed without a message", "le compilateur a échoué sans message");
    }
    std::string first = lines.front();
    for (const std::string& line : lines) {
        const std::string lower = Lower(line);
        if (lower.find(": error") != std::string::npos || lower.find(": fatal error") != std::string::npos ||
            lower.find(": erreur") != std::string::npos ||
            lower.find("undefined reference") != std::string::npos ||
            lower.find("multiple definition") != std::string::npos) {
            first = line;
            break;
        }
    }
    constexpr size_t kWidth = 200;
    if (first.size() > kWidth) {
        first.resize(kWidth);
        first += "...";
    }
    return first;
}

void AddStudent(const std::string& name, const std::string& platform_id, HandIn hand_in)
{
    auto subject = std::make_unique<Subject>();
    subject->name = name;
    subject->platform_id = platform_id;
    subject->from_sources = true;
    subject->built = false;
    Students().push_back({subject.get(), std::move(hand_in)});
    Subjects().push_back(std::move(subject));
}

int BuildStudents(bool quiet)
{
    if (Students().empty()) {
        return 0;
    }
    Compiler compiler;
    std::string error;
    if (!FindCompiler(compiler, error)) {
        // The programs beside the sources can still be checked.
        std::vector<std::unique_ptr<Subject>> kept;
        for (auto& subject : Subjects()) {
            if (subject->from_sources) {
                LeftAsides().push_back({subject->name, error});
            } else {
                kept.push_back(std::move(subject));
            }
        }
        Subjects() = std::move(kept);
        Students().clear();
        if (Subjects().empty()) {
            std::cerr << "par_valeur_tests: " << error << "\n";
            return 2;
        }
        return 0;
    }
    if (!quiet) {
        std::cout << Tr("Compiler: ", "Compilateur : ") << compiler.path << " ("
                  << (compiler.origin == "PATH" ? std::string(Tr("found on PATH", "trouvé dans PATH"))
                                                : std::string(Tr("from ", "donné par ")) + compiler.origin)
                  << ")\n"
                  << std::flush;
    }
    std::vector<HandIn> hand_ins(Students().size());
    std::transform(Students().begin(), Students().end(), hand_ins.begin(),
                   [](const Student& student) { return student.hand_in; });
    const Options& options = Settings();
    const std::chrono::milliseconds limit =
        options.build_limit.count() > 0 ? options.build_limit : kBuildLimit;
    const std::vector<Build> builds = BuildAll(compiler, hand_ins, Jobs(), limit);
    for (size_t n = 0; n < builds.size(); ++n) {
        Subject& subject = *Students()[n].subject;
        const Build& build = builds[n];
        subject.build_time = build.took;
        // Stopped before its build ended: not judged (engine.cpp).
        if (Interruption() != 0 && build.program.empty()) {
            continue;
        }
        if (build.program.empty()) {
            subject.checks = 1;
            subject.findings.push_back({"build", build.error, "", ""});
            continue;
        }
        std::string reason;
        if (!ReadExecutable(build.program, subject.executable, reason)) {
            subject.checks = 1;
            subject.findings.push_back({"build", build.program + ": " + reason, "", ""});
            continue;
        }
        subject.path = build.program;
        subject.built = true;
    }
    Students().clear();
    return 0;
}
