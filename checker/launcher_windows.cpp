// The launcher for Windows: CreateProcess, with inheritable handles for the
// program's streams. Single-threaded on purpose: the pipes are read between
// waits for the process, not by threads of their own.

#include "launcher.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <array>
#include <cstdint>

namespace {

// A handle of the test's, closed when it goes.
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

std::string LastError(const char* what)
{
    return std::string(what) + " failed: error " + std::to_string(GetLastError());
}

// Handles that the program gets are made inheritable; the test's own ends
// are not, so that the program holds nothing it should not.
SECURITY_ATTRIBUTES Inheritable()
{
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof(attributes);
    attributes.bInheritHandle = TRUE;
    return attributes;
}

Handle OpenFile(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit = Inheritable();
    Handle file(CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_NE(file.get(), nullptr) << LastError(("CreateFile " + path).c_str());
    return file;
}

std::string TemporaryFilePath()
{
    std::array<char, MAX_PATH + 1> folder{};
    std::array<char, MAX_PATH + 1> path{};
    EXPECT_NE(GetTempPathA(static_cast<DWORD>(folder.size()), folder.data()), 0U) << LastError("GetTempPath");
    EXPECT_NE(GetTempFileNameA(folder.data(), "pvt", 0, path.data()), 0U) << LastError("GetTempFileName");
    return path.data();
}

// An anonymous pipe: the program's end is inheritable, the test's is not.
void MakePipe(Handle& read_end, Handle& write_end, bool program_reads)
{
    SECURITY_ATTRIBUTES inherit = Inheritable();
    HANDLE read_handle = nullptr;
    HANDLE write_handle = nullptr;
    EXPECT_TRUE(CreatePipe(&read_handle, &write_handle, &inherit, 65536)) << LastError("CreatePipe");
    read_end = Handle(read_handle);
    write_end = Handle(write_handle);
    HANDLE tests_end = program_reads ? write_handle : read_handle;
    EXPECT_TRUE(SetHandleInformation(tests_end, HANDLE_FLAG_INHERIT, 0)) << LastError("SetHandleInformation");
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
// taken it: the test then decides which write is the first to fail.
void MakeMessagePipe(Handle& read_end, Handle& write_end, bool buffered)
{
    static unsigned count = 0;  // the driver has one thread
    const std::string name = R"(\\.\pipe\par_valeur_test.)" + std::to_string(GetCurrentProcessId()) + "." +
                             std::to_string(count++);
    const DWORD buffer_size = buffered ? 65536 : 0;
    read_end = Handle(CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, buffer_size,
                                       buffer_size, 0, nullptr));
    EXPECT_NE(read_end.get(), nullptr) << LastError("CreateNamedPipe");
    write_end = OpenFile(name, GENERIC_WRITE, OPEN_EXISTING);
}

// How many bytes `pipe` holds now; 0 when it holds none or is gone.
DWORD Available(const Handle& pipe)
{
    DWORD available = 0;
    if (pipe.get() == nullptr ||
        PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &available, nullptr) == FALSE) {
        return 0;
    }
    return available;
}

// Appends to `reads` what `pipe` holds now, one entry per read, without
// waiting for more, and stops once the reads hold `limit` bytes.
void Drain(const Handle& pipe, std::vector<std::string>& reads, size_t limit = SIZE_MAX)
{
    std::array<char, 65536> buffer{};
    while (Join(reads).size() < limit && Available(pipe) > 0) {
        DWORD got = 0;
        if (ReadFile(pipe.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) == FALSE) {
            ADD_FAILURE() << LastError("ReadFile");
            return;
        }
        reads.emplace_back(buffer.data(), got);
    }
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

}  // namespace

std::string MakeAbsolute(const std::string& path)
{
    std::array<char, 32768> full{};
    const DWORD length =
        GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    return length == 0 || length >= full.size() ? path : std::string(full.data(), length);
}

Outcome RunProgram(const std::vector<std::string>& emulator, const std::string& program,
                   const std::vector<std::string>& args, Input input, Output output, size_t accepted,
                   std::chrono::milliseconds limit, size_t /*environment_growth*/)
{
    Handle in;
    Handle feeder;  // write end of a silent stdin pipe, held open and never written
    switch (input) {
    case Input::Closed:
        break;
    case Input::Empty:
        in = OpenFile("NUL", GENERIC_READ, OPEN_EXISTING);
        break;
    case Input::SilentPipe:
        MakePipe(in, feeder, true);
        break;
    }

    Handle out;
    Handle out_read;
    std::string out_path;
    switch (output) {
    case Output::Pipe:
        MakePipe(out_read, out, false);
        break;
    case Output::PacketPipe:
        MakeMessagePipe(out_read, out, true);
        break;
    case Output::FailsAfter:
        MakeMessagePipe(out_read, out, false);
        break;
    case Output::PipeWithoutReader:
        MakePipe(out_read, out, false);
        out_read.Close();
        break;
    case Output::File:
        out_path = TemporaryFilePath();
        out = OpenFile(out_path, GENERIC_WRITE, CREATE_ALWAYS);
        break;
    case Output::ReadOnly:
        out_path = TemporaryFilePath();
        out = OpenFile(out_path, GENERIC_READ, OPEN_EXISTING);
        break;
    case Output::NullDevice:
        out = OpenFile("NUL", GENERIC_WRITE, OPEN_EXISTING);
        break;
    case Output::FullDevice:
        ADD_FAILURE() << "Windows has no full device";
        break;
    case Output::Terminal:
        ADD_FAILURE() << "this launcher has no terminal for Windows";
        break;
    case Output::PipeWithoutReaderSigpipe:
        ADD_FAILURE() << "Windows has no SIGPIPE";
        break;
    case Output::Closed:
        break;
    }

    Handle err_read;
    Handle err;
    MakePipe(err_read, err, false);

    std::vector<std::string> words = emulator;
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    std::string command_line = CommandLine(words);

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    // A null handle is no stream at all.
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    Outcome run;
    // Through an emulator, the first word is looked up as Windows looks up a command.
    const char* application = emulator.empty() ? program.c_str() : nullptr;
    const BOOL started = CreateProcessA(application, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    if (started == FALSE) {
        ADD_FAILURE() << LastError(("CreateProcess " + words.front()).c_str());
        return run;
    }
    const Handle process_handle(process.hProcess);
    const Handle thread_handle(process.hThread);
    in.Close();
    out.Close();
    err.Close();

    // The pipes hold 64 KiB, far more than the program writes, but are read
    // as it goes all the same; the one that fails part way holds nothing,
    // so each write waits for this loop to take it.
    std::vector<std::string> errs;
    const size_t out_limit = output == Output::FailsAfter ? accepted : SIZE_MAX;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (WaitForSingleObject(process_handle.get(), 20) == WAIT_TIMEOUT) {
        Drain(out_read, run.writes, out_limit);
        Drain(err_read, errs);
        // The bytes it takes are in, and the next write waits: the reader
        // closes, and that write fails.
        if (output == Output::FailsAfter && Join(run.writes).size() >= accepted && Available(out_read) > 0) {
            out_read.Close();
        }
        if (std::chrono::steady_clock::now() > deadline) {
            run.hung = true;
            TerminateProcess(process_handle.get(), 1);
            WaitForSingleObject(process_handle.get(), INFINITE);
            break;
        }
    }
    Drain(out_read, run.writes, out_limit);
    Drain(err_read, errs);
    feeder.Close();

    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process_handle.get(), &code)) << LastError("GetExitCodeProcess");
    // An exception that nothing caught, such as an access violation, ends
    // the process with its NTSTATUS code, whose top bits say "error".
    const bool crashed = (code & 0xC0000000U) == 0xC0000000U;
    run.exited = !run.hung && !crashed;
    run.status = static_cast<int>(code);
    run.out = Join(run.writes);
    run.err = Join(errs);
    if (!out_path.empty()) {
        out.Close();
        run.out = ReadWholeFile(out_path);
        DeleteFileA(out_path.c_str());
    }
    return run;
}
