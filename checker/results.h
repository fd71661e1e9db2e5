// The table of results (gradebook.h) as the checks fill it: which check
// passed or failed for which program, with the faults it found, and how
// long it took; then the files and the output that a teacher asked for.
#ifndef PAR_VALEUR_CHECKER_RESULTS_H
#define PAR_VALEUR_CHECKER_RESULTS_H

#include "checker.h"
#include "gradebook.h"

// The table: a row for each program checked, then for each file left
// aside; the marks as the options weigh them.
Gradebook Results(const Options& options);

// Writes the CSV grade book and the JUnit report where the options ask;
// with --vpl, prints the evaluation for VPL. Returns false, after a line on
// standard error, when a file could not be written.
bool WriteResults(const Options& options);

#endif
