// The child for Windows: CreateProcessW, with the program's streams made
// inheritable only while it starts, in a job object that ends every process
// it starts when the run is over. The pipes are read between short waits,
// not by threads of their own; the run's deadline is checked between them
// (run.cpp). Paths and arguments go to the system as UTF-16, so that any
// file name works.

#include "confine.h"
#include "run.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A handle of the checker's, closed when it goes.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.handle_)
    {
        other.handle_ = nullptr;
    }
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            Close();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    ~Handle()
    {
        Close();
    }

    [[nodiscard]] HANDLE get() const
    {
        return handle_;
    }
    void Close()
    {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
            handle_ = nullptr;
        }
    }

private:
    HANDLE handle_ = nullptr;
};

// The runs and builds in progress, for StopAllRuns: a job, or the process
// itself where it could not be put in one (true: a job).
std::mutex live_mutex;
std::map<HANDLE, bool> live;
std::atomic<bool> stopping{false};

// A variable's name in an environment block: up to its '=', past the
// first character ("=C:=C:\..." names a drive's folder).
std::wstring NameOf(const std::wstring& variable)
{
    return variable.substr(0, variable.find(L'=', 1));
}

// A run's environment block: the checker's, with TEMP and TMP naming
// `temporary`, the run's own temporary folder, where a run at low
// integrity may write (the user's temp folder is not labelled low); its
// variables sorted by name, case aside, as Windows keeps them.
std::wstring RunEnvironment(const std::wstring& temporary)
{
    std::vector<std::wstring> variables;
    wchar_t* const block = GetEnvironmentStringsW();
    if (block != nullptr) {
        for (const wchar_t* variable = block; *variable != L'\0'; variable += wcslen(variable) + 1) {
            const std::wstring name = NameOf(variable);
            if (_wcsicmp(name.c_str(), L"TEMP") != 0 && _wcsicmp(name.c_str(), L"TMP") != 0) {
                variables.emplace_back(variable);
            }
        }
        FreeEnvironmentStringsW(block);
    }
    variables.push_back(L"TEMP=" + temporary);
    variables.push_back(L"TMP=" + temporary);
    std::stable_sort(variables.begin(), variables.end(), [](const std::wstring& a, const std::wstring& b) {
        return _wcsicmp(NameOf(a).c_str(), NameOf(b).c_str()) < 0;
    });
    std::wstring environment;
    for (const std::wstring& variable : variables) {
        environment += variable;
        environment += L'\0';
    }
    environment += L'\0';
    return environment;
}

// A handle that the program gets is inheritable only while CreateProcess
// runs, under this lock: a run started at the same time from another thread
// would inherit it otherwise, and hold the other run's pipes open.
std::mutex inheriting;

// The checker's text, UTF-8 (paths.h), as the system's UTF-16, and back.
std::wstring Wide(const std::string& text)
{
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& wide)
{
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// The system's own words for `error`, on one line, in UTF-8 (an ANSI code
// page's accents would not be), without their final period: the finding
// that quotes them ends its own sentence.
std::string SystemMessage(DWORD error)
{
    std::array<wchar_t, 512> text{};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        error, 0, text.data(), static_cast<DWORD>(text.size()), nullptr);
    std::string message = Narrow(std::wstring(text.data(), length));
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' ' ||
                                message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

// A command line that the program's runtime splits back into `words`:
// each word quoted, with backslashes doubled before a quote.
std::string CommandLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) {
            line += ' ';
        }
        if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += word;
            continue;
        }
        line += '"';
        size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, '\\');
        line += '"';
    }
    return line;
}

std::atomic<unsigned> names{0};

std::wstring Unique()
{
    return std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(names++);
}

// The errors of CreateProcess that are the checker's, not the program's:
// the system's resources, and a run's token that it does not take.
bool IsCheckersOwn(DWORD error)
{
    return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ||
           error == ERROR_NO_SYSTEM_RESOURCES || error == ERROR_COMMITMENT_LIMIT ||
           error == ERROR_TOO_MANY_OPEN_FILES || error == ERROR_PRIVILEGE_NOT_HELD;
}

// What a CreateProcess that failed with `error` tells: the program's
// fault, or the checker's own. Returns whether the start stalled: Wine's
// CreateProcess fails now and then with an internal error on a busy
// machine, before anything of the program ran; it is started again
// (run.cpp), and never told as the program's fault.
bool TellFailedStart(DWORD error, Outcome& run)
{
    const bool stalled = error == ERROR_INTERNAL_ERROR;
    if (IsCheckersOwn(error) || stalled) {
        run.checker_failed = true;
        run.error = "CreateProcess: " + SystemMessage(error);
    } else {
        run.started = false;
        run.error = SystemMessage(error);
    }
    return stalled;
}

}  // namespace

struct Child::State {
    Request request;
    std::string error;    // the first of the checker's own failures
    std::wstring folder;  // the run's own, if it has one: the working folder and the output file
    std::wstring out_path;
    Handle in;
    Handle feeder;  // write end of a silent stdin pipe, held open and never written
    Handle out;
    Handle out_read;
    Handle err;
    Handle err_read;
    Handle job;
    Handle process;
    Handle thread;
    bool in_job = false;
    bool stalled = false;  // CreateProcess failed before anything of the program ran
    bool registered = false;
    bool ended = false;
    bool killed = false;  // ended by the checker, not by itself
    bool stopped = false;
    size_t taken = 0;  // bytes read from standard output, for Output::FailsAfter

    void Failed(const std::string& what, DWORD error_number)
    {
        if (error.empty()) {
            error = what + ": " + SystemMessage(error_number);
        }
    }

    // An anonymous pipe, neither end inheritable yet.
    void MakePipe(Handle& read_end, Handle& write_end)
    {
        HANDLE read_handle = nullptr;
        HANDLE write_handle = nullptr;
        if (CreatePipe(&read_handle, &write_handle, nullptr, 65536) == FALSE) {
            Failed("CreatePipe", GetLastError());
            return;
        }
        read_end = Handle(read_handle);
        write_end = Handle(write_handle);
    }

    Handle OpenFile(const std::wstring& path, DWORD access, DWORD disposition)
    {
        Handle file(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == nullptr) {
            Failed("CreateFile " + Narrow(path), GetLastError());
        }
        return file;
    }

    // A message-mode named pipe hands its reader one write of the program per
    // ReadFile, so the reads show exactly how the program cut its output.
    //
    // Wine's runtime flushes a stream at every newline that it writes, which
    // Microsoft's does not: under Wine, a line ended with '\n' instead of
    // std::endl still arrives as a write of its own, so this pipe shows that
    // fault only on a real Windows host.
    //
    // With no buffer (`buffered` false), a write waits until the reader has
    // taken it: the checker then decides which write is the first to fail.
    void MakeMessagePipe(bool buffered)
    {
        const std::wstring name = L"\\\\.\\pipe\\par_valeur_tests." + Unique();
        const DWORD buffer_size = buffered ? 65536 : 0;
        out_read = Handle(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND,
                                           PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1,
                                           buffer_size, buffer_size, 0, nullptr));
        if (out_read.get() == nullptr) {
            Failed("CreateNamedPipe", GetLastError());
            return;
        }
        out = OpenFile(name, GENERIC_WRITE, OPEN_EXISTING);
    }

    // The run's folder, in the temporary folder, with an empty working
    // folder in it, and its own temporary folder (TEMP, RunEnvironment).
    bool MakeFolder()
    {
        std::array<wchar_t, MAX_PATH + 2> temporary{};
        const DWORD length = GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data());
        if (length == 0 || length >= temporary.size()) {
            Failed("GetTempPath", GetLastError());
            return false;
        }
        const std::wstring parent(temporary.data(), length);
        for (int tries = 0; tries < 100; ++tries) {
            const std::wstring candidate = parent + L"par_valeur_tests." + Unique();
            if (CreateDirectoryW(candidate.c_str(), nullptr) != FALSE) {
                folder = candidate;
                break;
            }
            if (GetLastError() != ERROR_ALREADY_EXISTS) {
                break;
            }
        }
        // Labelled before its working folder is made, which inherits it (confine.h).
        if (!folder.empty() && !LabelRunFolder(folder.c_str())) {
            Failed("cannot label " + Narrow(folder) + " for a run at low integrity", GetLastError());
            return false;
        }
        if (folder.empty() || CreateDirectoryW((folder + L"\\work").c_str(), nullptr) == FALSE ||
            CreateDirectoryW((folder + L"\\tmp").c_str(), nullptr) == FALSE) {
            Failed("cannot make a temporary folder in " + Narrow(parent), GetLastError());
            return false;
        }
        return true;
    }

    void OpenInput()
    {
        switch (request.input) {
        case Input::Closed:
            break;
        case Input::Empty:
            in = OpenFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
            break;
        case Input::SilentPipe:
            MakePipe(in, feeder);
            break;
        }
    }

    // A new empty file in the run's folder, opened with `access`.
    void OpenOutputFile(DWORD access)
    {
        if (folder.empty()) {
            Failed("an output file needs the run's own folder", ERROR_INVALID_PARAMETER);
            return;
        }
        out_path = folder + L"\\out";
        if (access == GENERIC_READ) {
            OpenFile(out_path, GENERIC_WRITE, CREATE_NEW).Close();
            out = OpenFile(out_path, GENERIC_READ, OPEN_EXISTING);
        } else {
            out = OpenFile(out_path, GENERIC_WRITE, CREATE_NEW);
        }
    }

    void OpenOutput()
    {
        switch (request.output) {
        case Output::Pipe:
        case Output::Merged:
            MakePipe(out_read, out);
            break;
        case Output::PacketPipe:
            MakeMessagePipe(true);
            break;
        case Output::FailsAfter:
            MakeMessagePipe(false);
            break;
        case Output::PipeWithoutReader:
            MakePipe(out_read, out);
            out_read.Close();
            break;
        case Output::File:
            OpenOutputFile(GENERIC_WRITE);
            break;
        case Output::ReadOnly:
            OpenOutputFile(GENERIC_READ);
            break;
        case Output::NullDevice:
            out = OpenFile(L"NUL", GENERIC_WRITE, OPEN_EXISTING);
            break;
        case Output::FullDevice:
            error = "Windows has no full device";
            break;
        case Output::Terminal:
            error = "this checker has no terminal for Windows";
            break;
        case Output::PipeWithoutReaderSigpipe:
            error = "Windows has no SIGPIPE";
            break;
        case Output::Closed:
            break;
        }
    }

    void OpenStreams()
    {
        OpenInput();
        OpenOutput();
        if (request.output != Output::Merged) {
            MakePipe(err_read, err);
        }
    }

    // The job that holds every process of the child: a crash ends the
    // process with its code at once, with no dialog; the job's processes
    // end with its last handle. A run's job has a run's limits too.
    void MakeJob()
    {
        job = Handle(CreateJobObjectW(nullptr, nullptr));
        if (job.get() == nullptr) {
            Failed("CreateJobObject", GetLastError());
            return;
        }
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags =
            JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
        if (SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits)) ==
                FALSE ||
            (request.confinement == Confinement::Run &&
             !ConfineJob(job.get(), request.limit.count() > 0 ? request.limit : kHangLimit))) {
            Failed("SetInformationJobObject", GetLastError());
        }
    }

    void Register()
    {
        const std::lock_guard<std::mutex> lock(live_mutex);
        live[in_job ? job.get() : process.get()] = in_job;
        registered = true;
    }

    void Unregister()
    {
        if (registered) {
            const std::lock_guard<std::mutex> lock(live_mutex);
            live.erase(in_job ? job.get() : process.get());
            registered = false;
        }
    }

    // Reads what `pipe` holds now, without waiting; closes it at its end.
    bool ReadNow(Handle& pipe, std::array<char, 65536>& buffer, std::string& piece)
    {
        DWORD available = 0;
        if (pipe.get() == nullptr) {
            return false;
        }
        if (PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &available, nullptr) == FALSE) {
            pipe.Close();  // its end: every writer is gone
            return false;
        }
        if (available == 0) {
            return false;
        }
        // The bytes it takes are in, and the next write waits: the reader
        // closes, and that write fails.
        if (&pipe == &out_read && request.output == Output::FailsAfter && taken >= request.accepted) {
            pipe.Close();
            return false;
        }
        DWORD got = 0;
        // A message longer than the buffer comes in several reads.
        if (ReadFile(pipe.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) == FALSE &&
            GetLastError() != ERROR_MORE_DATA) {
            pipe.Close();
            return false;
        }
        piece.assign(buffer.data(), got);
        return true;
    }

    // How many of the job's processes still run; -1 when it cannot be told.
    [[nodiscard]] long long Active() const
    {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        if (!in_job || QueryInformationJobObject(job.get(), JobObjectBasicAccountingInformation, &accounting,
                                                 sizeof(accounting), nullptr) == FALSE) {
            return -1;
        }
        return accounting.ActiveProcesses;
    }
};

Child::Child() : state_(std::make_unique<State>()) {}

Child::~Child()
{
    State& s = *state_;
    Stop();
    // The job's last handle: KILL_ON_JOB_CLOSE ends whatever is left in it.
    s.job.Close();
    s.out.Close();
    if (!s.folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(s.folder), ignored);
    }
}

bool Child::Start(const Request& request, Outcome& run)
{
    State& s = *state_;
    s.request = request;
    if (stopping.load()) {
        run.interrupted = true;
        run.error = "interrupted";
        return false;
    }
    const bool run_of_program = request.confinement == Confinement::Run;
    if (!request.folder.empty() || s.MakeFolder()) {
        s.OpenStreams();
    }
    if (s.error.empty()) {
        s.MakeJob();
    }
    if (!s.error.empty()) {
        run.checker_failed = true;
        run.error = s.error;
        return false;
    }

    std::vector<std::string> words = request.emulator;
    words.push_back(request.program);
    words.insert(words.end(), request.args.begin(), request.args.end());
    std::wstring command_line = Wide(CommandLine(words));
    // Through an emulator, the first word is looked up as Windows looks up a command.
    const std::wstring application = Wide(request.program);
    const std::wstring work = request.folder.empty() ? s.folder + L"\\work" : Wide(request.folder);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    // A null handle is no stream at all.
    startup.hStdInput = s.in.get();
    startup.hStdOutput = s.out.get();
    startup.hStdError = request.output == Output::Merged ? s.out.get() : s.err.get();
    // A run of a student's program gets a restricted token at low integrity
    // (confine.h), or none under --confine=off; a compiler runs with the
    // checker's own. Without it the run is not started: the class was told
    // that runs write only in their own folder, and a teacher may trust
    // that for every run or choose --confine=off, but not find out later.
    HANDLE restricted = nullptr;
    if (run_of_program && !MakeRunToken(restricted)) {
        run.checker_failed = true;
        run.error = "cannot make the run's token at low integrity (--confine=off starts runs with the "
                    "checker's own): " +
                    SystemMessage(GetLastError());
        return false;
    }
    const Handle token(restricted);
    // A run in a folder of its own has its own TEMP there; a compiler, in
    // the student's folder, the checker's environment.
    std::wstring environment;
    if (run_of_program && request.folder.empty()) {
        environment = RunEnvironment(s.folder + L"\\tmp");
    }
    void* const environment_block = environment.empty() ? nullptr : environment.data();
    PROCESS_INFORMATION process{};
    BOOL created = FALSE;
    DWORD error = 0;
    {
        const std::lock_guard<std::mutex> lock(inheriting);
        for (const Handle* handle : {&s.in, &s.out, &s.err}) {
            if (handle->get() != nullptr) {
                SetHandleInformation(handle->get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
            }
        }
        const wchar_t* const name = request.emulator.empty() ? application.c_str() : nullptr;
        const DWORD flags =
            CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | (run_of_program ? 0 : CREATE_NO_WINDOW);
        created = token.get() == nullptr
                      ? CreateProcessW(name, command_line.data(), nullptr, nullptr, TRUE, flags,
                                       environment_block, work.c_str(), &startup, &process)
                      : CreateProcessAsUserW(token.get(), name, command_line.data(), nullptr, nullptr, TRUE,
                                             flags, environment_block, work.c_str(), &startup, &process);
        error = GetLastError();
        for (const Handle* handle : {&s.in, &s.out, &s.err}) {
            if (handle->get() != nullptr) {
                SetHandleInformation(handle->get(), HANDLE_FLAG_INHERIT, 0);
            }
        }
    }
    s.in.Close();
    s.out.Close();
    s.err.Close();
    if (created == FALSE) {
        s.stalled = TellFailedStart(error, run);
        return false;
    }
    s.process = Handle(process.hProcess);
    s.thread = Handle(process.hThread);
    // Where jobs cannot nest (before Windows 8, in a job of its own), the
    // program runs without one: it alone is ended then.
    s.in_job = AssignProcessToJobObject(s.job.get(), s.process.get()) != FALSE;
    s.Register();
    if (stopping.load()) {
        Stop();
    }
    ResumeThread(s.thread.get());
    return true;
}

bool Child::Read(std::chrono::milliseconds wait, Stream& stream, std::string& piece)
{
    State& s = *state_;
    const auto end = std::chrono::steady_clock::now() + wait;
    std::array<char, 65536> buffer{};
    for (;;) {
        if (s.ReadNow(s.out_read, buffer, piece)) {
            stream = Stream::Out;
            s.taken += piece.size();
            return true;
        }
        if (s.ReadNow(s.err_read, buffer, piece)) {
            stream = Stream::Err;
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        const DWORD step = static_cast<DWORD>(std::min<long long>(std::max<long long>(left, 1), 5));
        // Woken by the program's end, unless it has ended already.
        if (s.ended || s.process.get() == nullptr) {
            Sleep(1);
        } else {
            WaitForSingleObject(s.process.get(), step);
        }
    }
}

// CreateProcess returns once the process is made: a start stalls only when
// it failed before anything of the program ran.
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
    return state_->out_read.get() == nullptr && state_->err_read.get() == nullptr;
}

bool Child::Ended()
{
    State& s = *state_;
    if (!s.ended) {
        s.ended = WaitForSingleObject(s.process.get(), 0) == WAIT_OBJECT_0;
    }
    return s.ended;
}

bool Child::NoneLeft()
{
    return Ended() && state_->Active() == 0;
}

void Child::Stop()
{
    State& s = *state_;
    if (s.process.get() == nullptr || s.stopped) {
        return;
    }
    s.stopped = true;
    s.killed = !Ended();
    if (s.in_job) {
        TerminateJobObject(s.job.get(), 1);
    }
    if (s.killed) {
        TerminateProcess(s.process.get(), 1);
    }
    s.Unregister();
    WaitForSingleObject(s.process.get(), 5000);
    // The job's other processes, as they die: a second at most.
    for (int tries = 0; tries < 200 && s.Active() > 0; ++tries) {
        Sleep(5);
    }
    s.feeder.Close();
}

void Child::Finish(Outcome& run)
{
    State& s = *state_;
    DWORD code = 0;
    if (GetExitCodeProcess(s.process.get(), &code) == FALSE) {
        run.checker_failed = true;
        run.error = "GetExitCodeProcess: " + SystemMessage(GetLastError());
    }
    // An exception that nothing caught, such as an access violation, ends
    // the process with its NTSTATUS code, whose top bits say "error".
    const bool crashed = (code & 0xC0000000U) == 0xC0000000U;
    run.started = true;
    run.exited = !run.hung && !s.killed && !crashed;
    run.status = static_cast<int>(code);
    run.interrupted = stopping.load();
    if (!s.out_path.empty()) {
        // One byte more than the cap tells a program that wrote too much.
        std::ifstream file(std::filesystem::path(s.out_path), std::ios::binary);
        std::string text(kOutputCap + 1, '\0');
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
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
    const std::lock_guard<std::mutex> lock(live_mutex);
    for (const auto& [handle, is_job] : live) {
        if (is_job) {
            TerminateJobObject(handle, 1);
        } else {
            TerminateProcess(handle, 1);
        }
    }
}

void ResetInheritedSignals() {}

bool OneJobAtATimeHere()
{
#ifdef _WIN64
    return false;
#else
    // Wine's ntdll exports wine_get_version; Windows' does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#endif
}

ProgramsHeld::ProgramsHeld(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handles_.push_back(file);
        }
    }
}

// Closed before the checker removes its build folder, which holds some.
ProgramsHeld::~ProgramsHeld()
{
    for (void* handle : handles_) {
        CloseHandle(handle);
    }
}

std::string MakeAbsolute(const std::string& path)
{
    const std::wstring wide = Wide(path);
    std::wstring full(32768, L'\0');
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (wide.empty() || length == 0 || length >= full.size()) {
        return path;
    }
    full.resize(length);
    return Narrow(full);
}

std::vector<std::string> CommandLineWords()
{
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    if (words == nullptr) {
        return utf8;
    }
    for (int n = 0; n < count; ++n) {
        utf8.push_back(Narrow(words[n]));
    }
    LocalFree(static_cast<void*>(words));
    return utf8;
}
