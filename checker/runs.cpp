#include "runs.h"

#include "messages.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

bool RunSetup::operator<(const RunSetup& other) const
{
    return std::tie(args, input, output, accepted, environment_growth) <
           std::tie(other.args, other.input, other.output, other.accepted, other.environment_growth);
}

bool InputStaysSilent(const RunSetup& setup)
{
    return setup.input == Input::SilentPipe || setup.output == Output::Terminal;
}

// A program that reads a silent input waits for ever: it is stopped after
// three times as long as its first run, so that a slow program (emulated,
// on a loaded machine) is not taken for one that waits; never less than
// 3 s, and never more than 10 s, so that one slow program does not hold a
// class up.
std::chrono::milliseconds Limit(const Options& options, const Subject& subject, const RunSetup& setup)
{
    if (InputStaysSilent(setup)) {
        return std::clamp<std::chrono::milliseconds>(3 * subject.first_run_time, std::chrono::seconds(3),
                                                     std::chrono::seconds(10));
    }
    return RunLimit(options);
}

std::chrono::milliseconds RunLimit(const Options& options)
{
    return options.run_limit.count() > 0 ? options.run_limit : kHangLimit;
}

namespace {

// The runs of every subject are made from several threads at once: one lock
// for them all (a run takes a millisecond at least, the lock a moment), and
// the setups being run, so that a setup asked for twice is made once.
std::mutex& RunsLock()
{
    static std::mutex lock;
    return lock;
}

std::condition_variable& RunMade()
{
    static std::condition_variable made;
    return made;
}

std::set<std::pair<const Subject*, RunSetup>>& BeingRun()
{
    static std::set<std::pair<const Subject*, RunSetup>> being_run;
    return being_run;
}

// How many programs run at a time, at most: each holds a slot while it runs.
// A free slot goes to the waiting run of the lowest rank, its program's
// place in the folder's order: the first programs are judged first, and
// their lines come at once and in order.
struct Slots {
    std::mutex lock;
    std::condition_variable freed;
    unsigned free = 0;
    std::multiset<size_t> waiting;
    std::map<const Subject*, size_t> order;
    bool bounded = false;
};

Slots& RunSlots()
{
    static Slots slots;
    return slots;
}

class Slot {
public:
    explicit Slot(const Subject& subject)
    {
        Slots& slots = RunSlots();
        std::unique_lock<std::mutex> lock(slots.lock);
        if (!slots.bounded) {
            return;
        }
        const auto found = slots.order.find(&subject);
        const size_t rank = found == slots.order.end() ? 0 : found->second;
        const auto mine = slots.waiting.insert(rank);
        slots.freed.wait(lock, [&slots, rank]() { return slots.free > 0 && *slots.waiting.begin() == rank; });
        slots.waiting.erase(mine);
        --slots.free;
        held_ = true;
        // Another run of the same rank may take the next free slot.
        slots.freed.notify_all();
    }
    ~Slot()
    {
        if (!held_) {
            return;
        }
        Slots& slots = RunSlots();
        const std::lock_guard<std::mutex> lock(slots.lock);
        ++slots.free;
        slots.freed.notify_all();
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot(Slot&&) = delete;
    Slot& operator=(Slot&&) = delete;

private:
    bool held_ = false;
};

// A run with the same setup is made once. Once a program had to be killed,
// it is not started again: every later check would wait as long.
const Outcome& RunOnce(const Options& options, Subject& subject, const RunSetup& setup)
{
    std::unique_lock<std::mutex> lock(RunsLock());
    const auto key = std::make_pair(static_cast<const Subject*>(&subject), setup);
    RunMade().wait(lock, [&key]() { return BeingRun().count(key) == 0; });
    const auto kept = subject.runs.find(setup);
    if (kept != subject.runs.end()) {
        return kept->second;
    }
    const std::chrono::milliseconds limit = Limit(options, subject, setup);
    Outcome run;
    if (!subject.ended_by_itself) {
        run.hung = true;
    } else {
        BeingRun().insert(key);
        lock.unlock();
        const Slot slot(subject);
        const auto start = std::chrono::steady_clock::now();
        const auto make = [&options, &subject, &setup, limit]() {
            return RunProgram(options.emulator, subject.path, setup.args, setup.input, setup.output,
                              setup.accepted, limit, setup.environment_growth);
        };
        run = make();
        // Not ended on a silent input: made once more before the program is
        // said to wait. A run that a busy machine held up for a moment (an
        // emulator's, Wine's server) ends the second time; a program that
        // waits for a key waits again.
        if (run.hung && InputStaysSilent(setup) && !run.interrupted && !run.checker_failed) {
            run = make();
        }
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        lock.lock();
        BeingRun().erase(key);
        RunMade().notify_all();
        // The checker's own failure: no verdict on the program.
        if (run.checker_failed) {
            subject.checker_failures.push_back(message::CheckerFailure(run.error));
        }
        if (run.hung && !InputStaysSilent(setup)) {
            subject.ended_by_itself = false;
        }
        subject.run_time += took;
        if (!run.hung && !(setup < kFirstRun) && !(kFirstRun < setup)) {
            subject.first_run_time = took;
        }
    }
    return subject.runs.emplace(setup, std::move(run)).first->second;
}

}  // namespace

const Outcome& Run(const Options& options, Subject& subject, const RunSetup& setup)
{
    if (InputStaysSilent(setup)) {
        RunOnce(options, subject, kFirstRun);
    }
    return RunOnce(options, subject, setup);
}

void SetParallelRuns(unsigned count, const std::vector<const Subject*>& order)
{
    Slots& slots = RunSlots();
    const std::lock_guard<std::mutex> lock(slots.lock);
    slots.bounded = true;
    slots.free = count;
    for (size_t n = 0; n < order.size(); ++n) {
        slots.order[order[n]] = n;
    }
}

void ForgetOutput(Subject& subject)
{
    const std::lock_guard<std::mutex> lock(RunsLock());
    for (auto& [setup, run] : subject.runs) {
        if (setup < kFirstRun || kFirstRun < setup) {
            run.out = std::string();
            run.err = std::string();
            run.writes = std::vector<std::string>();
        }
    }
}

RunSetup WithArgs(std::vector<std::string> args)
{
    RunSetup setup;
    setup.args = std::move(args);
    return setup;
}

RunSetup WithInput(Input input)
{
    RunSetup setup;
    setup.input = input;
    return setup;
}

RunSetup WithOutput(Output output)
{
    RunSetup setup;
    setup.output = output;
    return setup;
}
