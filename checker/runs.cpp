#include "runs.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// ten times as long as its slowest run so far, and never less than 3 s, so
// that a slow program (emulated, on a loaded machine) is not taken for one
// that waits.
std::chrono::milliseconds Limit(const Subject& subject, const RunSetup& setup)
{
    if (InputStaysSilent(setup)) {
        return std::max<std::chrono::milliseconds>(std::chrono::seconds(3), 10 * subject.slowest_run);
    }
    return kHangLimit;
}

namespace {

// A run with the same setup is made once. Once a program had to be killed,
// it is not started again: every later check would wait as long.
const Outcome& RunOnce(Subject& subject, const RunSetup& setup)
{
    const auto kept = subject.runs.find(setup);
    if (kept != subject.runs.end()) {
        return kept->second;
    }
    const std::chrono::milliseconds limit = Limit(subject, setup);
    Outcome run;
    if (!subject.ended_by_itself) {
        run.hung = true;
    } else {
        const auto start = std::chrono::steady_clock::now();
        run = RunProgram(Settings().emulator, subject.path, setup.args, setup.input, setup.output,
                         setup.accepted, limit, setup.environment_growth);
        // The checker's own failure, told as the launcher used to tell it.
        if (run.checker_failed) {
            ADD_FAILURE() << run.error;
        }
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (run.hung && !InputStaysSilent(setup)) {
            subject.ended_by_itself = false;
        }
        if (!run.hung) {
            subject.slowest_run = std::max(subject.slowest_run, took);
        }
    }
    return subject.runs.emplace(setup, run).first->second;
}

}  // namespace

const Outcome& Run(Subject& subject, const RunSetup& setup)
{
    if (InputStaysSilent(setup)) {
        RunOnce(subject, kFirstRun);
    }
    return RunOnce(subject, setup);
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
