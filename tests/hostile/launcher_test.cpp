// The launcher on its own, below the checks: what a run reports of the
// checker's own failures, of a program that cannot start, of one that
// writes without end or inherits what it should not; runs made from several
// threads at once, a pipe without a reader among them; StopAllRuns. One
// case per invocation, as CTest runs it:
//
//   launcher_test CASE FIXTURES_FOLDER
//
// Exits 0 when the case holds, 1 with what went wrong otherwise. Each case
// ends with no child of this process left, alive or not: on Linux the
// launcher makes the process that runs it the reaper of its runs' orphans,
// so that a process that a run left behind would be one.

#include "launcher.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

int failures = 0;
std::string fixtures;

void Expect(bool holds, const std::string& what)
{
    if (!holds) {
        std::cout << "FAILED: " << what << "\n";
        ++failures;
    }
}

std::string Flag(bool flag)
{
    return flag ? "1" : "0";
}

std::string Describe(const Outcome& run)
{
    return "started " + Flag(run.started) + ", checker_failed " + Flag(run.checker_failed) + ", exited " +
           Flag(run.exited) + ", status " + std::to_string(run.status) + ", hung " + Flag(run.hung) +
           ", overflowed " + Flag(run.overflowed) + ", interrupted " + Flag(run.interrupted) + ", error \"" +
           run.error + "\", " + std::to_string(run.out.size()) + " bytes out, " +
           std::to_string(run.err.size()) + " bytes err, " + std::to_string(run.writes.size()) + " writes";
}

Outcome Run(const std::string& fixture, Output output = Output::Pipe,
            const std::vector<std::string>& args = {},
            std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    return RunProgram({}, fixtures + "/" + fixture, args, Input::Empty, output, 0, limit, 0);
}

// The checker's own failure, told as such: a temporary folder that cannot be made.
void NoTemporaryFolder()
{
    setenv("TMPDIR", "/nonexistent/par_valeur", 1);
    const Outcome run = Run("hv_echo", Output::Pipe, {"x"});
    Expect(run.checker_failed && run.started && !run.exited, Describe(run));
    Expect(run.error.find("/nonexistent/par_valeur") != std::string::npos,
           "the folder unnamed: " + run.error);
}

// What cannot be started is not run another way (no /bin/sh), and says why.
void NotStarted()
{
    const char* const tmpdir = std::getenv("TMPDIR");
    const std::string script = std::string(tmpdir != nullptr ? tmpdir : "/tmp") +
                               "/par_valeur_launcher_test_" + std::to_string(getpid());
    {
        std::ofstream file(script, std::ios::binary);
        file << "\x7f"
             << "ELF, then a script\necho this ran\n";
    }
    chmod(script.c_str(), 0700);
    const Outcome header =
        RunProgram({}, script, {}, Input::Empty, Output::Pipe, 0, std::chrono::seconds(20), 0);
    unlink(script.c_str());
    Expect(!header.started && !header.checker_failed && header.out.empty(), Describe(header));
    Expect(header.error == std::strerror(ENOEXEC), "not the system's reason: " + header.error);
    const Outcome missing = Run("no_such_program");
    Expect(!missing.started && missing.error == std::strerror(ENOENT), Describe(missing));
}

// Past the cap on a stream, the run is stopped and says which stream.
void Caps()
{
    for (const Output output : {Output::Pipe, Output::PacketPipe, Output::File}) {
        const Outcome run = Run("hv_flood_out", output);
        Expect(run.overflowed && run.overflow == Stream::Out && run.out.size() == kOutputCap && !run.hung &&
                   run.writes.size() <= kWriteCap,
               "flood on standard output: " + Describe(run));
    }
    const Outcome run = Run("hv_flood_err");
    Expect(run.overflowed && run.overflow == Stream::Err && run.err.size() == kOutputCap && !run.hung,
           "flood on standard error: " + Describe(run));
}

// Nothing of the checker's reaches the program, even when the checker has
// SIGPIPE ignored and a descriptor open; a crash is told by its signal.
void Isolated()
{
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    std::ifstream held("/dev/null");
    const Outcome run = Run("hv_isolated");
    Expect(run.exited && run.status == 0, "what the program inherited: " + Describe(run) + " " + run.err);
    ResetInheritedSignals();
    const Outcome crash = Run("hv_crash");
    Expect(crash.started && !crash.exited && crash.status == SIGSEGV, "a crash: " + Describe(crash));
}

// A child's lines written after the program ends count, on a datagram
// socket too, which has no end to wait for.
void LateLines()
{
    const Outcome run = Run("hv_late_lines", Output::PacketPipe);
    Expect(run.exited && run.status == 0 && run.writes.size() == 5, "late lines: " + Describe(run));
}

// Runs from several threads at once, each with its own streams and status.
void Parallel()
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([thread, &wrong] {
            for (int n = 0; n < 20; ++n) {
                const std::string word = std::string(static_cast<size_t>(1 + (thread + n) % 6), 'a') + "_" +
                                         std::to_string(thread) + "_" + std::to_string(n);
                const Outcome run = Run(n % 5 == 0 ? "hv_holds_out" : "hv_echo", Output::Pipe, {word});
                const bool right = n % 5 == 0 ? run.exited && run.status == 0 && run.out.size() > 100
                                              : run.exited && run.status == static_cast<int>(word.size()) &&
                                                    run.out == word + "\n" && run.err == "err " + word + "\n";
                if (!right) {
                    std::cout << "FAILED: " << word << ": " << Describe(run) << "\n";
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    Expect(wrong == 0, "runs in parallel");
}

// A pipe without a reader has none while other runs start beside it: a
// write to it fails every time. When the checker made it, its read end
// was for a moment in the child of a run starting beside it, about once in
// 4,000 runs here: this case then failed one time in four.
void NoReader()
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(16);
    for (int thread = 0; thread < 16; ++thread) {
        threads.emplace_back([&wrong] {
            for (int n = 0; n < 300; ++n) {
                const Outcome run = Run("hv_tells_write_error", Output::PipeWithoutReader);
                if (!run.exited || run.status != 1) {
                    std::cout << "FAILED: " << Describe(run) << "\n";
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    Expect(wrong == 0, "writes that did not fail");
}

// StopAllRuns ends the runs in progress at once, and the later ones.
void Stop()
{
    std::vector<Outcome> runs(4);
    std::vector<std::thread> threads;
    threads.reserve(runs.size());
    std::transform(runs.begin(), runs.end(), std::back_inserter(threads), [](Outcome& run) {
        return std::thread([&run] { run = Run("hv_loops", Output::Pipe, {}, std::chrono::seconds(600)); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    StopAllRuns();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const Outcome& run : runs) {
        Expect(run.interrupted && !run.hung && !run.exited, "a run in progress: " + Describe(run));
    }
    const Outcome later = Run("hv_echo", Output::Pipe, {"x"});
    Expect(later.interrupted && later.out.empty(), "a run after: " + Describe(later));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: launcher_test CASE FIXTURES_FOLDER\n";
        return 2;
    }
    fixtures = argv[2];
    const std::string name = argv[1];
    const std::vector<std::pair<std::string, void (*)()>> cases{
        {"no_temporary_folder", NoTemporaryFolder},
        {"not_started", NotStarted},
        {"caps", Caps},
        {"isolated", Isolated},
        {"late_lines", LateLines},
        {"parallel", Parallel},
        {"no_reader", NoReader},
        {"stop", Stop},
    };
    for (const auto& [case_name, body] : cases) {
        if (case_name == name) {
            body();
            const pid_t child = waitpid(-1, nullptr, WNOHANG);
            Expect(child == -1 && errno == ECHILD, "a process left behind: " + std::to_string(child));
            return failures == 0 ? 0 : 1;
        }
    }
    std::cerr << "launcher_test: no case " << name << "\n";
    return 2;
}
