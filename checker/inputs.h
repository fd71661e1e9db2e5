// What the checker is given to check (inputs.cpp).
#ifndef PAR_VALEUR_CHECKER_INPUTS_H
#define PAR_VALEUR_CHECKER_INPUTS_H

#include "checker.h"

#include <string>
#include <vector>

// Each program asked for, or each of a folder, added to Subjects(), the
// sources built; the files of a folder that are none left aside. Returns
// 0, or 2 after one line that says why there is nothing to check.
int AddPrograms(const Options& options, const std::vector<std::string>& programs);

#endif
