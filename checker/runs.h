// The runs of a program: each made once for its setup and kept, with the
// time it may take.
#ifndef PAR_VALEUR_CHECKER_RUNS_H
#define PAR_VALEUR_CHECKER_RUNS_H

#include "checker.h"

// The run that every other is compared with: no arguments, standard input
// empty, standard output an ordinary pipe, as a shell pipeline gives it.
inline const RunSetup kFirstRun{};

// Standard input open, where nothing comes: a pipe, or a terminal where
// nobody types.
bool InputStaysSilent(const RunSetup& setup);

// How long a run may last.
std::chrono::milliseconds Limit(const Options& options, const Subject& subject, const RunSetup& setup);
// How long any other run may last: --run-limit, else kHangLimit.
std::chrono::milliseconds RunLimit(const Options& options);

// The run of `setup`, made now or kept from before. A run on a silent
// input comes after the first run, whose time it needs. Safe from several
// threads: a setup asked for while it runs is waited for, not made twice.
// The options say what starts the program and how long a run may last.
const Outcome& Run(const Options& options, Subject& subject, const RunSetup& setup);

// At most `count` programs run at a time from now on, whatever the threads
// that ask for runs, the runs of the programs first in `order` first;
// unbounded until then.
void SetParallelRuns(unsigned count, const std::vector<const Subject*>& order);

// Once a program is judged: what its runs wrote is let go, but for the
// first run's (which its report quotes), so that a class holds little.
void ForgetOutput(Subject& subject);

RunSetup WithArgs(std::vector<std::string> args);
RunSetup WithInput(Input input);
RunSetup WithOutput(Output output);

#endif
