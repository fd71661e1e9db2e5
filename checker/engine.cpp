#include "engine.h"

#include "confine.h"
#include "messages.h"
#include "runs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Set once the class must stop: a signal, or the checker's own failure.
std::atomic<bool> stopping{false};
std::atomic<int> interruption{0};

// Ends the runs that are going on, with their children; later runs are
// not started.
void StopRuns()
{
    stopping = true;
    StopAllRuns();
}

// What the class's judges found, a row at a time, kept for the report and
// the grade book.
std::map<std::pair<const Subject*, const Case*>, RowJudgement>& Judgements()
{
    static std::map<std::pair<const Subject*, const Case*>, RowJudgement> judgements;
    return judgements;
}

std::mutex& JudgementsLock()
{
    static std::mutex lock;
    return lock;
}

size_t class_size = 0;
// The names of the programs that a class stopped early did not judge.
std::vector<std::string> not_judged;

bool IsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(STDOUT_FILENO) != 0;
#endif
}

// The runs that the rows look at and that need nothing from another run:
// the run that fails late needs the size of the run into a file, and is
// made when its check asks for it.
std::vector<RunSetup> IndependentRuns(const std::vector<const Case*>& rows)
{
    std::set<RunSetup> setups;
    for (const Case* row : rows) {
        if (row->setup.output != Output::FailsAfter) {
            setups.insert(row->setup);
        }
    }
    setups.erase(kFirstRun);
    return {setups.begin(), setups.end()};
}

// Prints each program's line once it and every program before it are
// judged, and the progress line on a terminal, from any judge's thread.
class Printer {
public:
    Printer(size_t count, bool lines) : judged_(count, false), lines_(lines), progress_(lines && IsTerminal())
    {
    }

    void Judged(size_t index)
    {
        const std::lock_guard<std::mutex> lock(lock_);
        judged_[index] = true;
        ++count_;
        ClearProgress();
        while (next_ < judged_.size() && judged_[next_]) {
            Subject& subject = *Subjects()[next_];
            if (lines_ && subject.checker_failures.empty()) {
                PrintClassLine(subject);
                subject.told = true;
            }
            ++next_;
        }
        ShowProgress();
    }

    void Start()
    {
        const std::lock_guard<std::mutex> lock(lock_);
        ShowProgress();
    }

    void End()
    {
        const std::lock_guard<std::mutex> lock(lock_);
        ClearProgress();
        std::cout << std::flush;
    }

private:
    void ShowProgress()
    {
        if (!progress_ || count_ == judged_.size()) {
            std::cout << std::flush;
            return;
        }
        const std::string text = message::Progress(count_, judged_.size());
        std::cout << '\r' << text << std::flush;
        shown_ = text.size();
    }

    void ClearProgress()
    {
        if (shown_ > 0) {
            std::cout << '\r' << std::string(shown_, ' ') << '\r';
            shown_ = 0;
        }
    }

    std::mutex lock_;
    std::vector<bool> judged_;
    size_t next_ = 0;
    size_t count_ = 0;
    size_t shown_ = 0;
    bool lines_;
    bool progress_;
};

// Whether a run of `subject` was ended by the signal, and says nothing of it.
bool AnyInterrupted(const Subject& subject)
{
    return std::any_of(subject.runs.begin(), subject.runs.end(),
                       [](const auto& kept) { return kept.second.interrupted; });
}

// What the runs made for a judge found of the checker itself: kept apart
// while they run side by side, then given to the subject.
struct Prefetched {
    std::mutex lock;
    std::vector<std::string> failures;
    std::atomic<bool> failed{false};
};

// What the checker's own calls threw while `body` ran, one line each: a
// fault of the checker, never of the program.
std::vector<std::string> Caught(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        return {error.what()};
    }
    return {};
}

void Prefetch(const Options& options, Subject& subject, const RunSetup& setup, Prefetched& prefetched)
{
    bool checker_failed = false;
    const std::vector<std::string> failures = Caught([&options, &subject, &setup, &checker_failed]() {
        checker_failed = Run(options, subject, setup).checker_failed;
    });
    prefetched.failed = prefetched.failed || checker_failed;
    if (!failures.empty()) {
        const std::lock_guard<std::mutex> lock(prefetched.lock);
        prefetched.failures.insert(prefetched.failures.end(), failures.begin(), failures.end());
        prefetched.failed = true;
    }
}

// Runs `row`'s check on `subject`, records its findings (Record) and the
// checker's own failures (in subject.checker_failures, from `failed_before`
// on).
RowJudgement JudgeRow(const Options& options, Subject& subject, const Case& row, bool first,
                      size_t failed_before)
{
    const auto start = std::chrono::steady_clock::now();
    Checking checking{options, subject, {}};
    // A program that cannot be started is told so once, by the first row,
    // not as every fault its missing output would show.
    if (!first && !Run(options, subject, kFirstRun).started) {
        return {};
    }
    // What kept the checker itself from checking: what its own calls throw
    // while the check runs, and what the runs add to the subject's
    // checker_failures.
    for (const std::string& failure : Caught([&checking, &row]() { row.check(checking, row); })) {
        subject.checker_failures.push_back(message::CheckerFailure(failure));
    }
    RowJudgement judgement;
    for (Finding& finding : checking.findings) {
        judgement.findings.push_back(finding);
        Record(subject, std::move(finding));
    }
    judgement.failures.assign(subject.checker_failures.begin() + static_cast<std::ptrdiff_t>(failed_before),
                              subject.checker_failures.end());
    judgement.time =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return judgement;
}

// Makes every run of `subject` (the first alone: a program that hangs then
// holds one slot, and its other runs are not started; then the others side
// by side), then its checks one row after the other. Returns whether it
// was judged to the end.
bool JudgeSubject(const Options& options, Subject& subject, const std::vector<const Case*>& rows,
                  Prefetched& prefetched)
{
    // Sources that did not build: no program to run, its build's fault told.
    if (!subject.built) {
        return true;
    }
    Prefetch(options, subject, kFirstRun, prefetched);
    const std::vector<RunSetup> setups = IndependentRuns(rows);
    std::atomic<size_t> next{0};
    const auto worker = [&]() {
        for (size_t n = next++; n < setups.size() && !stopping && !prefetched.failed; n = next++) {
            Prefetch(options, subject, setups[n], prefetched);
        }
    };
    if (!stopping && !prefetched.failed) {
        std::vector<std::thread> helpers;
        const size_t count = std::min<size_t>(Jobs(options), setups.size());
        for (size_t n = 1; n < count; ++n) {
            helpers.emplace_back(worker);
        }
        worker();
        for (std::thread& helper : helpers) {
            helper.join();
        }
    }
    {
        const std::lock_guard<std::mutex> lock(prefetched.lock);
        for (const std::string& failure : prefetched.failures) {
            subject.checker_failures.push_back(message::CheckerFailure(failure));
        }
    }
    if (stopping && subject.checker_failures.empty()) {
        return false;
    }
    std::map<const Case*, RowJudgement> judged;
    size_t failed_before = 0;
    for (const Case* row : rows) {
        judged[row] = JudgeRow(options, subject, *row, row == rows.front(), failed_before);
        failed_before = subject.checker_failures.size();
    }
    // A hand-in's build is a check too, as the grade book counts it.
    subject.checks = static_cast<int>(rows.size()) + (subject.from_sources ? 1 : 0);
    if (AnyInterrupted(subject) && subject.checker_failures.empty()) {
        return false;
    }
    ForgetOutput(subject);
    const std::lock_guard<std::mutex> lock(JudgementsLock());
    for (auto& [row, judgement] : judged) {
        Judgements()[{&subject, row}] = std::move(judgement);
    }
    return true;
}

#ifndef _WIN32
int signal_pipe[2] = {-1, -1};

void OnSignal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // Nothing else here: the watcher's thread does the work.
    if (write(signal_pipe[1], &byte, 1) < 0) {
        _exit(128 + signal);
    }
    errno = saved;
}

// Reads the next signal that a handler wrote: SIGINT, SIGTERM or SIGHUP. Another
// byte was not written by a handler (but through /proc/PID/fd, say) and is
// no signal. false: the pipe is gone.
bool NextSignal(unsigned char& byte)
{
    for (;;) {
        if (read(signal_pipe[0], &byte, 1) == 1) {
            if (byte == SIGINT || byte == SIGTERM || byte == SIGHUP) {
                return true;
            }
        } else if (errno != EINTR) {
            return false;
        }
    }
}

// The first signal stops the class; should the checker not end within a
// few seconds, or a second signal come, it ends at once.
void Watch()
{
    unsigned char byte = 0;
    if (!NextSignal(byte)) {
        return;
    }
    interruption = byte;
    StopRuns();
    std::thread([]() {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        _exit(128 + interruption);
    }).detach();
    if (NextSignal(byte)) {
        _exit(128 + byte);
    }
}
#else
BOOL WINAPI OnControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    if (interruption != 0) {
        ExitProcess(130);
    }
    // SIGINT's status, as a shell gives it: Windows has no other signal here.
    interruption = 2;
    StopRuns();
    return TRUE;
}
#endif

// Once the class stopped early: only the programs judged to the end stay,
// in their order; the others are named.
void KeepJudged(const std::vector<char>& judged)
{
    std::vector<std::unique_ptr<Subject>>& subjects = Subjects();
    std::vector<std::unique_ptr<Subject>> kept;
    for (size_t n = 0; n < subjects.size(); ++n) {
        if (judged[n] != 0) {
            kept.push_back(std::move(subjects[n]));
        } else {
            not_judged.push_back(subjects[n]->name);
        }
    }
    subjects = std::move(kept);
}

}  // namespace

std::vector<std::unique_ptr<Subject>>& Subjects()
{
    static std::vector<std::unique_ptr<Subject>> subjects;
    return subjects;
}

std::vector<LeftAside>& LeftAsides()
{
    static std::vector<LeftAside> left_aside;
    return left_aside;
}

bool Record(Subject& subject, Finding finding)
{
    if (std::any_of(subject.findings.begin(), subject.findings.end(),
                    [&finding](const Finding& found) { return found.key == finding.key; })) {
        return false;
    }
    subject.findings.push_back(std::move(finding));
    return true;
}

std::vector<const Case*> ChosenRows(const Options& options)
{
    std::vector<const Case*> rows;
    for (const Case& row : Cases()) {
        const bool named = options.only.empty() ||
                           std::find(options.only.begin(), options.only.end(), row.id) != options.only.end();
        if ((row.level == Level::Lesson || options.strict) && named) {
            rows.push_back(&row);
        }
    }
    return rows;
}

void WatchSignals()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(OnControl, TRUE);
#else
    if (pipe(signal_pipe) != 0) {
        return;
    }
    for (const int end : signal_pipe) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    std::thread(Watch).detach();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // The terminal closed: the class ends as on Ctrl-C, its grade book
    // written. Unless SIGHUP was ignored from the start, as nohup does.
    struct sigaction hangup {};
    if (sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN) {
        sigaction(SIGHUP, &action, nullptr);
    }
#endif
}

int Interruption()
{
    return interruption;
}

unsigned Jobs(const Options& options)
{
    unsigned jobs = options.jobs > 0 ? options.jobs : std::max(1U, std::thread::hardware_concurrency());
#ifndef _WIN32
    // A run holds ten descriptors at most: no more runs at once than the
    // descriptors allow, so that a low `ulimit -n` slows the class down
    // rather than fails it.
    rlimit descriptors{};
    if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY) {
        const auto room = static_cast<unsigned>(std::min<rlim_t>(descriptors.rlim_cur / 10, 1024));
        jobs = std::max(1U, std::min(jobs, room));
    }
#else
    // Told nothing, under a 32-bit Wine: one at a time, said once.
    if (options.jobs == 0 && OneJobAtATimeHere()) {
        static std::once_flag told;
        std::call_once(told, []() {
            std::cerr << Tr(
                "par_valeur_tests: under a 32-bit Wine, one job at a time (a second thread crashes "
                "it under an emulator such as qemu-i386); --jobs=N asks for more\n",
                "par_valeur_tests : sous un Wine 32 bits, une tâche à la fois (un second fil "
                "d'exécution l'y fait planter sous un émulateur comme qemu-i386) ; --jobs=N en "
                "demande davantage\n");
        });
        jobs = 1;
    }
#endif
    return jobs;
}

void JudgeClass(const Options& options)
{
    const std::vector<std::unique_ptr<Subject>>& subjects = Subjects();
    class_size = subjects.size();
    const std::vector<const Case*> rows = ChosenRows(options);
    std::vector<const Subject*> order(subjects.size());
    std::transform(subjects.begin(), subjects.end(), order.begin(),
                   [](const std::unique_ptr<Subject>& subject) { return subject.get(); });
    SetParallelRuns(Jobs(options), order);
    std::vector<std::string> paths;
    for (const auto& subject : subjects) {
        if (!subject->path.empty()) {
            paths.push_back(subject->path);
        }
    }
    const ProgramsHeld held(paths);
    // Under --vpl, what VPL reads takes the place of the lines (results.cpp).
    Printer printer(subjects.size(), !options.vpl && (subjects.size() > 1 || !LeftAsides().empty()));
    if (!options.vpl && (subjects.size() > 1 || !LeftAsides().empty())) {
        std::cerr << ConfinementLine(French(), !options.emulator.empty()) << "\n";
    }
    printer.Start();
    std::vector<char> judged(subjects.size(), 0);
    std::vector<Prefetched> prefetched(subjects.size());
    std::atomic<size_t> next{0};
    const auto judge = [&]() {
        for (size_t n = next++; n < subjects.size() && !stopping; n = next++) {
            if (JudgeSubject(options, *subjects[n], rows, prefetched[n])) {
                judged[n] = 1;
                if (!subjects[n]->checker_failures.empty()) {
                    // The checker cannot check: it says so now, once.
                    stopping = true;
                }
                printer.Judged(n);
            }
        }
    };
    // The programs in the folder's order, a judge a job; each judge's runs
    // side by side (JudgeSubject), the first programs' first (runs.cpp).
    std::vector<std::thread> judges;
    const size_t count = std::min<size_t>(Jobs(options), subjects.size());
    for (size_t n = 1; n < count; ++n) {
        judges.emplace_back(judge);
    }
    judge();
    for (std::thread& thread : judges) {
        thread.join();
    }
    printer.End();
    if (stopping) {
        KeepJudged(judged);
    }
}

const std::vector<std::string>& NotJudged()
{
    return not_judged;
}

size_t ClassSize()
{
    return class_size;
}

const RowJudgement* Judgement(const Subject& subject, const Case& row)
{
    const std::lock_guard<std::mutex> lock(JudgementsLock());
    const auto found = Judgements().find({&subject, &row});
    return found == Judgements().end() ? nullptr : &found->second;
}
