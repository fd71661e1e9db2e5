// How a class is checked: every check of the rows chosen run on every
// program, programs side by side and each program's runs side by side,
// as many at a time as --jobs says (the machine's cores by default); each
// program's line printed as soon as it is judged, in the folder's order,
// with a progress line on a terminal; SIGINT and SIGTERM (Ctrl-C,
// Ctrl-Break) end the runs and keep what was judged.
#ifndef PAR_VALEUR_CHECKER_ENGINE_H
#define PAR_VALEUR_CHECKER_ENGINE_H

#include "cases.h"
#include "checker.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// What one row's check found on one program: its findings, in the order
// found, what kept the checker itself from checking, and how long the
// check took (its runs, unless another row made them first).
struct RowJudgement {
    std::vector<Finding> findings;
    std::vector<std::string> failures;
    std::chrono::milliseconds time{0};
};

// The rows that this class runs, in the table's order: the level chosen,
// and of those the ones that --only names, if it names any.
std::vector<const Case*> ChosenRows(const Options& options);

// Catches SIGINT and SIGTERM (Ctrl-C and Ctrl-Break on Windows) from now
// on: the first ends every run and stops the class; a second ends the
// checker at once.
void WatchSignals();

// The signal that interrupted the checker, or 0.
int Interruption();

// How many programs and runs at a time: --jobs, or the machine's cores.
unsigned Jobs(const Options& options);

// Judges every subject as the level asks, side by side. When it stops
// early (a signal, the checker's own failure), the subjects left unjudged
// are taken out of Subjects(), and ClassSize() says how many there were.
void JudgeClass(const Options& options);
size_t ClassSize();
// The names of the subjects taken out so, in the folder's order.
const std::vector<std::string>& NotJudged();

// The judgement made for `subject` and `row`, or null (the program did
// not build, or the class stopped before it).
const RowJudgement* Judgement(const Subject& subject, const Case& row);

// report.cpp: one program's line of a class; the line that says how far
// an interrupted class went.
void PrintClassLine(const Subject& subject);

#endif
