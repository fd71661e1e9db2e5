// The checks, and what each is given: the options, a program (whose runs
// are made once and kept) and the list of what it finds. A check decides;
// the words it finds are messages.h's. Each is a row of the table in
// cases.cpp, through a function of the row's there.
//
//   void CheckSomething(Checking& checking, const RunSetup& setup)
//   {
//       const Outcome& run = Run(checking.options, checking.subject, setup);
//       if (...) {
//           checking.Find(message::Something(Situation(setup), ...));
//       }
//   }
#ifndef PAR_VALEUR_CHECKER_CHECKS_H
#define PAR_VALEUR_CHECKER_CHECKS_H

#include "checker.h"

#include <string>
#include <utility>
#include <vector>

// What a check works on, as the options ask, and the faults it found, in
// the order found.
struct Checking {
    const Options& options;
    Subject& subject;
    std::vector<Finding> findings;
    void Find(Finding finding)
    {
        findings.push_back(std::move(finding));
    }
};

// The Windows runtime writes each newline of a text stream as CR LF.
std::string LineEnd(const Subject& subject);

// The addresses that a run's standard output shows for i and j, or "".
std::string AddressOfI(const std::string& out);
std::string AddressOfJ(const std::string& out);

// The five lines of the transcript, each with its line end, given the two
// addresses that the program printed. Passed by value, i is still 4 at the end.
std::vector<std::string> ExpectedLines(const Subject& subject, std::string address_of_i,
                                       std::string address_of_j, bool by_reference);

// Whether `address` is in the named form in which a library writes a
// pointer: "0x" (the stream's), "upper" (Microsoft's), "lower".
bool IsInPointerForm(const Subject& subject, const std::string& address, const std::string& form);

// Whether `text` shows something left in to keep a console window open.
bool KeepsTheConsoleOpen(const std::string& text);

// --- The transcript (transcript.cpp) --------------------------------------

// Checks `out` byte for byte against the transcript: only the two
// addresses may vary, each written as a pointer, both in the same form, and
// different since j is a copy (or one, passed by reference).
void CheckTranscript(Checking& checking, const std::string& situation, const std::string& out);
// The addresses move when the stack moves.
void CheckRealAddresses(Checking& checking, const RunSetup& moved);

// --- The end of a run (end.cpp) -------------------------------------------

// The program ended by itself, neither killed nor by a signal, with `status`.
void CheckEnd(Checking& checking, const RunSetup& setup, const Outcome& run, int status);
// Standard error gets nothing.
void CheckNothingOnError(Checking& checking, const std::string& situation, const Outcome& run);
// A run that must go as the first one: status 0, nothing on standard
// error, the transcript on standard output (unless it is lost there).
void CheckRun(Checking& checking, const RunSetup& setup);

// --- par_valeur's own promises, --strict (strict.cpp) ---------------------

void CheckOneWritePerLine(Checking& checking, const RunSetup& setup);
void CheckStreamAddressForm(Checking& checking);
// The errno of a failed write to `output`, as this program's runtime
// reports it.
int WriteError(const Subject& subject, Output output);
// A failed write: status 1, par_valeur's message, and nothing more on
// standard output than what went out before.
void CheckWriteFailure(Checking& checking, const RunSetup& setup, int error, const std::string& went_out);
void CheckSigpipe(Checking& checking, const RunSetup& setup);
void CheckFailingLate(Checking& checking);

#endif
