// A program's mark: what its faults cost, each kind of fault once however
// many runs show it, weighed so that the lesson comes first (the five
// lines, j a copy of i, two real addresses) and the habits after (a wait
// for a key, a line on standard error, the end status). A teacher sets
// other weights in a file (--weights=FILE), the scale with --scale=N.
#ifndef PAR_VALEUR_CHECKER_MARKS_H
#define PAR_VALEUR_CHECKER_MARKS_H

#include "checker.h"

#include <map>
#include <string>
#include <vector>

// A kind of fault that a mark weighs.
struct Criterion {
    const char* id = nullptr;  // what a weights file names: "transcript"
    Text name;
    double weight = 0;    // by default
    bool strict = false;  // weighed only with --strict
};

// Every criterion, in the order a mark weighs them.
const std::vector<Criterion>& Criteria();

// The criterion whose weight `finding` costs.
const Criterion& CriterionOf(const Finding& finding);

// Reads a weights file: one criterion's identifier and its weight a line,
// blank lines and lines starting with '#' left out. Returns false with
// `error` saying which line is wrong and why.
bool ReadWeights(const std::string& path, std::map<std::string, double>& weights, std::string& error);

// The mark of `subject` on 0..scale, by the options' weights; 0 for
// sources that did not build or a program that could not be started.
double Mark(const Options& options, const Subject& subject);

// The programs of a class grouped by why they fail: first those that
// pass, then those that did not build, then a group for each criterion,
// in the order of the criteria, of those whose first fault costs it.
struct ReasonGroup {
    std::string reason;
    std::vector<std::string> names;
};
std::vector<ReasonGroup> Reasons();

// The criteria, their names and weights (the defaults, or those of
// --weights), one a line: --list-weights.
void ListWeights(const Options& options);

#endif
