// The command line: the options read once into a value (checker.h), the
// help, the list of checks, and a refusal's one line.
#ifndef PAR_VALEUR_CHECKER_OPTIONS_H
#define PAR_VALEUR_CHECKER_OPTIONS_H

#include "checker.h"

#include <string>
#include <vector>

// The user's language: on Windows their display language; elsewhere the
// first of LC_ALL, LC_MESSAGES and LANG that is set, as gettext reads them.
bool UserReadsFrench();

// The help, in the user's language.
void PrintHelp();

// One line on standard error, and status 2.
int Refuse(const std::string& what);

// Reads the options into `options`, and the programs to check into
// `programs`; returns 0, or 2 after one line that says what is wrong.
int ReadOptions(int argc, char** argv, Options& options, std::vector<std::string>& programs);

// Every check of the table, whatever the level: its identifier, then its
// name, a tab between, as a script reads them; the strict ones marked so.
void ListChecks();

#endif
