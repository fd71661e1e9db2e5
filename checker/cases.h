// The table of cases: every check, with its identifier and name, the run
// it looks at and the words that say where that run is made. The rows run
// in this order (engine.cpp), and a fault is told in the first row that
// shows it.
#ifndef PAR_VALEUR_CHECKER_CASES_H
#define PAR_VALEUR_CHECKER_CASES_H

#include "checker.h"
#include "checks.h"

#include <string>
#include <vector>

// The lesson's checks, or par_valeur's own promises too (--strict).
enum class Level { Lesson, Strict };

struct Case {
    const char* id;  // stable, for --only, a weights file and the project's tests: "transcript-pipe"
    Text name;       // what the grade book's column and JUnit's test case say
    Level level;
    RunSetup setup;  // the run it looks at
    Text situation;  // where that run is made, as a finding says it; none for the first run
    void (*check)(Checking& checking, const Case& row);
};

// Every case of both levels, in the order they run.
const std::vector<Case>& Cases();

// In which situation a run was made, for a finding that the first run did
// not show; "" for the first run itself: its arguments, then the words of
// the table's rows that attach its standard input and output as it does.
std::string Situation(const RunSetup& setup);

#endif
