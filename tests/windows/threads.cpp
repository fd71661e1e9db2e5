// What a Windows process can do with several threads where it runs: the
// checker's pattern of work, without the checker. Each of N threads starts
// this same program as a child (`--child`), its standard output and error
// on pipes made inheritable only while CreateProcess runs, under one lock,
// reads them to their end and waits for the child with WaitForSingleObject,
// ROUNDS times; a start that Wine's CreateProcess fails with an internal
// error is made again, as the checker makes it again. The main thread
// checks each child's output and status.
//
//   par_valeur_wine_threads THREADS ROUNDS
//
// Prints one line, "N threads x R rounds: all children ran", status 0, or
// the first fault seen, status 1. Made to tell whether a crash of the
// checker with several jobs is the checker's own or the system's (an
// emulator's) that runs it: this program shares no code with the checker.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex inheriting;

// One child: its output, its exit code, or what failed.
std::string RunChild(const std::wstring& self, int number)
{
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    if (CreatePipe(&out_read, &out_write, nullptr, 65536) == FALSE) {
        return "CreatePipe failed";
    }
    std::wstring command = L"\"" + self + L"\" --child " + std::to_wstring(number);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out_write;
    startup.hStdError = out_write;
    PROCESS_INFORMATION process{};
    BOOL created = FALSE;
    DWORD error = 0;
    // Wine's CreateProcess fails now and then with an internal error on a
    // busy machine, before the child ran: started again, three times in
    // all, as the checker starts a run again.
    for (int start = 0; start < 3; ++start) {
        const std::lock_guard<std::mutex> lock(inheriting);
        SetHandleInformation(out_write, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        created = CreateProcessW(self.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &startup, &process);
        error = created == FALSE ? GetLastError() : 0;
        SetHandleInformation(out_write, HANDLE_FLAG_INHERIT, 0);
        if (error != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    CloseHandle(out_write);
    if (created == FALSE) {
        CloseHandle(out_read);
        return "CreateProcess failed: " + std::to_string(error);
    }
    std::string output;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(out_read, buffer, sizeof(buffer), &got, nullptr) != FALSE && got > 0) {
        output.append(buffer, got);
    }
    CloseHandle(out_read);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The child's runtime writes its newline as CR LF.
    const std::string expected = "child " + std::to_string(number) + "\r\n";
    if (code != 7 || output != expected) {
        return "child " + std::to_string(number) + ": code " + std::to_string(code) + ", output \"" + output +
               "\"";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--child") {
        std::cout << "child " << argv[2] << std::endl;
        return 7;
    }
    if (argc != 3) {
        std::cerr << "usage: par_valeur_wine_threads THREADS ROUNDS\n";
        return 2;
    }
    const int threads = static_cast<int>(std::strtol(argv[1], nullptr, 10));
    const int rounds = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));

    std::mutex faults_lock;
    std::vector<std::string> faults;
    const auto work = [&](int thread) {
        for (int round = 0; round < rounds; ++round) {
            const std::string fault = RunChild(self, thread * 1000 + round);
            if (!fault.empty()) {
                const std::lock_guard<std::mutex> lock(faults_lock);
                faults.push_back(fault);
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int n = 1; n < threads; ++n) {
        helpers.emplace_back(work, n);
    }
    work(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (!faults.empty()) {
        std::cout << threads << " threads x " << rounds << " rounds: " << faults.front() << std::endl;
        return 1;
    }
    std::cout << threads << " threads x " << rounds << " rounds: all children ran" << std::endl;
    return 0;
}
