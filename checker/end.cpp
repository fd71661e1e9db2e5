// The end of a run: how the program ended, and what it left on standard
// error. With the transcript, the whole of a run that must go as the first.

#include "cases.h"
#include "checks.h"
#include "confine.h"
#include "messages.h"
#include "runs.h"

#include <algorithm>

namespace {

// Whether the first run's bad end is the first run's alone: with an
// argument, the program ends as it must.
bool OnlyWithoutArguments(Checking& checking, const RunSetup& setup)
{
    if (setup < kFirstRun || kFirstRun < setup) {
        return false;
    }
    const Outcome& with_one = Run(checking.options, checking.subject, WithArgs({"5"}));
    return !with_one.hung && with_one.exited && with_one.status == 0;
}

}  // namespace

void CheckEnd(Checking& checking, const RunSetup& setup, const Outcome& run, int status)
{
    const Subject& subject = checking.subject;
    const std::string situation = Situation(setup);
    if (!run.started) {
        checking.Find(message::NotStarted(situation, run.error));
    } else if (run.filled_folder) {
        checking.Find(message::FilledFolder(situation, kFolderCap >> 20, kFolderEntries));
    } else if (run.overflowed) {
        checking.Find(message::WroteTooMuch(situation, run.overflow == Stream::Err, kOutputCap / 1024));
    } else if (run.hung && InputStaysSilent(setup) && subject.ended_by_itself) {
        // Five line ends written before it waits: a key that keeps a console open.
        const bool after_its_lines = std::count(run.out.begin(), run.out.end(), '\n') >= 5;
        checking.Find(message::WaitsForInput(
            situation, Limit(checking.options, subject, setup).count() / 1000, after_its_lines));
    } else if (run.hung) {
        checking.Find(message::NotEnded(
            situation, std::chrono::duration_cast<std::chrono::seconds>(RunLimit(checking.options)).count()));
    } else if ((!run.exited || run.status != status) && run.err.find("std::bad_alloc") != std::string::npos) {
        checking.Find(
            message::RanOutOfMemory(situation, RunMemoryLimit(!checking.options.emulator.empty()) >> 20));
    } else if (!run.exited) {
        checking.Find(message::EndedBySignal(situation, run.status, OnlyWithoutArguments(checking, setup)));
    } else if (run.status != status) {
        checking.Find(message::WrongStatus(situation, run.status, status, subject.executable.windows,
                                           OnlyWithoutArguments(checking, setup)));
    }
}

void CheckNothingOnError(Checking& checking, const std::string& situation, const Outcome& run)
{
    if (!run.err.empty()) {
        checking.Find(message::WroteOnError(situation, run.err.substr(0, 200), KeepsTheConsoleOpen(run.err)));
    }
}

void CheckRun(Checking& checking, const RunSetup& setup)
{
    const Outcome& run = Run(checking.options, checking.subject, setup);
    const std::string situation = Situation(setup);
    CheckEnd(checking, setup, run, 0);
    if (run.hung || !run.started) {
        return;
    }
    // Standard output cut at the cap is the fault told: its lines, cut
    // there, tell nothing more.
    const bool cut = run.overflowed && run.overflow == Stream::Out;
    if (setup.output != Output::NullDevice && !cut) {
        CheckTranscript(checking, situation, run.out);
    }
    // After the lines: a line sent to standard error is first a line
    // missing from the transcript, the lesson's fault.
    CheckNothingOnError(checking, situation, run);
}
