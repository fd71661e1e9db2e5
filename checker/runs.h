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
std::chrono::milliseconds Limit(const Subject& subject, const RunSetup& setup);

// The run of `setup`, made now or kept from before. A run on a silent
// input comes after the first run, whose time it needs.
const Outcome& Run(Subject& subject, const RunSetup& setup);

RunSetup WithArgs(std::vector<std::string> args);
RunSetup WithInput(Input input);
RunSetup WithOutput(Output output);

#endif
