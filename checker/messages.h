// Every text of the checks that a user reads, in English and French, in
// one place: the findings (title, details, hint) and their pieces. The
// checks decide; these functions only say. A situation ("with standard
// output a file") is written in the table of cases (cases.cpp), beside
// its run. What the report says of a program or a class is report.cpp's.
#ifndef PAR_VALEUR_CHECKER_MESSAGES_H
#define PAR_VALEUR_CHECKER_MESSAGES_H

#include "checker.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace message {

// --- Pieces ---------------------------------------------------------------

// A sentence, said in `situation` when there is one.
std::string In(const std::string& situation, const std::string& sentence);
// "  expected: ..." and "  obtained: ...", the second with a mark under
// the first character that differs.
std::string ExpectedAndObtained(const std::string& expected, const std::string& obtained);
// The parts of a situation that the table of cases does not hold.
std::string WithTheArguments(const std::string& words);
std::string WithALargerEnvironment();
// A placeholder for an address that the program did not print: 'i' or 'j'.
std::string AddressPlaceholder(char variable);
// Why a header file is not checked: what to do first.
std::string HeaderFile();
// What the checker could not do, for the line on standard error.
std::string CheckerFailure(const std::string& what);
// Why a file of a folder is not a program that the checker runs: what it
// is (folder, fifo, socket, device, broken link), reached through a link
// or not; another system's or processor's program; an object file, a
// library, a script.
std::string NotAFile(const std::string& kind, bool through_link);
std::string BuiltFor(const std::string& target, const std::string& this_machine);
std::string AnObjectFile();
std::string ADll();
std::string ASharedLibrary();
std::string AScript();
// A link to a folder, in a class: not read, since its hand-in would be
// whatever it points to, a classmate's or the teacher's home.
std::string ALinkToAFolder();
// How far a class is, on a terminal.
std::string Progress(size_t judged, size_t count);
// How far a class went when a signal stopped it.
std::string InterruptedAfter(size_t judged, size_t count, int signal);

// --- The transcript -------------------------------------------------------

// What most likely made a line differ from the expected one.
enum class LineFault {
    NotAscii,
    NoBreakSpace,    // U+00A0 where the line has a plain space
    ExtraEmptyLine,  // an empty line before the one expected
    LeadingSpace,
    NoLeadingSpace,
    CutInTwo,
    NoLineEnd,
    OtherLineEnd
};
std::string LineHint(LineFault fault);
// Something left in to keep a console window open.
std::string ConsoleHint();

Finding NothingWritten(const std::string& situation, const std::string& expected_line);
Finding LineMissing(const std::string& situation, size_t line, size_t written,
                    const std::string& expected_line);
Finding ExtraLines(const std::string& situation, const std::vector<std::string>& extra, size_t written,
                   bool keeps_the_console_open);
Finding LineDiffers(const std::string& situation, size_t line, const std::string& details,
                    const std::string& hint);
Finding PassedByValue(const std::string& situation, const std::string& address_of_i,
                      const std::string& address_of_j, const std::string& details);
Finding PassedByReference(const std::string& situation, const std::string& address_of_i,
                          const std::string& details);
Finding UnknownAddressForm(const std::string& variable, const std::string& address);
Finding AddressFormsDiffer(const std::string& address_of_i, const std::string& address_of_j);
Finding NotOneVariable(const std::string& address_of_i, const std::string& address_of_j);
Finding NotACopy(const std::string& address_of_i);
Finding AddressesDoNotMove(const std::string& address_of_i, const std::string& address_of_j);
// The address of `variable` ('i' or 'j') is where no variable can be:
// in the first `lowest_kib` KiB (`below`), or above any address that a
// program gets. `its_value` when it is the variable's value, 4, made a
// pointer.
Finding NoVariableThere(char variable, const std::string& address, bool below, bool its_value,
                        size_t lowest_kib);
// The address of `variable` stays the same when the stack moves, while
// `other`'s goes from `other_address` to `other_moved`.
Finding AddressStays(char variable, const std::string& address, char other, const std::string& other_address,
                     const std::string& other_moved);
// The address of `variable` is `apart` bytes from `other`'s, more than
// `most_kib` KiB, and below it, away from the stack.
Finding FarFromTheOther(char variable, const std::string& address, char other,
                        const std::string& other_address, uint64_t apart, size_t most_kib);
// i and j are `apart` bytes apart, more than `most_kib` KiB, where nothing
// tells which of the two is off the stack.
Finding FarApart(const std::string& address_of_i, const std::string& address_of_j, uint64_t apart,
                 size_t most_kib);
// i and j are `apart` bytes apart in the first run, `other_apart` in
// the run of `situation`.
Finding DistanceChanges(const std::string& address_of_i, const std::string& address_of_j, uint64_t apart,
                        const std::string& situation, const std::string& other_i, const std::string& other_j,
                        uint64_t other_apart);

// --- The end of a run -----------------------------------------------------

Finding NotStarted(const std::string& situation, const std::string& reason);
Finding WroteTooMuch(const std::string& situation, bool on_error, size_t kib);
Finding FilledFolder(const std::string& situation, unsigned long long mib, size_t entries);
// `after_its_lines`: it had written its five lines, so that what it waits
// for is likely a key to keep a console open; else it reads before them.
Finding WaitsForInput(const std::string& situation, long long seconds, bool after_its_lines);
Finding NotEnded(const std::string& situation, long long seconds);
// `status` is the signal's number, or on Windows the exception's code
// (an NTSTATUS, unsigned, held in an int). A fault that only the run without
// arguments shows is told so.
Finding EndedBySignal(const std::string& situation, int status, bool only_without_arguments);
// Ended by an exception std::bad_alloc that nothing caught: its memory ran
// out. `limit_mib`: what a run may take, or 0 where runs are not bounded.
Finding RanOutOfMemory(const std::string& situation, unsigned long long limit_mib);
// On Windows, status 3 is abort()'s.
Finding WrongStatus(const std::string& situation, int status, int expected, bool windows,
                    bool only_without_arguments);
Finding WroteOnError(const std::string& situation, const std::string& err, bool keeps_the_console_open);

// --- par_valeur's own promises (--strict) ---------------------------------

// The form of the platform's stream, described: `digits` at most, or
// exactly for Microsoft's.
std::string StreamForm(bool msvc, int digits);
Finding NotTheStreamsForm(const std::string& variable, const std::string& address,
                          const std::string& described);
Finding LinesInPieces(const std::vector<std::string>& writes, bool fewer_writes_than_lines);
Finding WriteFailureUnreported(const std::string& situation, const std::string& expected_error,
                               const Outcome& run);
Finding WentOutOtherwise(const std::string& situation, const std::string& went_out, const std::string& out);
Finding NotEndedBySigpipe(const std::string& situation, int sigpipe);

// --- A student's build (sources.cpp) ------------------------------------

// A build that failed at the link, each a line without the temporary
// objects' paths: two functions main (or two definitions of one name),
// in the two files named; a name used in `where` and defined nowhere; no
// main at all; another link error, as the linker wrote it.
std::string TwoMains(const std::string& first, const std::string& second);
std::string DefinedTwice(const std::string& symbol, const std::string& first, const std::string& second);
std::string DefinedNowhere(const std::string& symbol, const std::string& where);
std::string NoMain();
std::string DoesNotLink(const std::string& line);
// What to do about each.
std::string OneMainHint();
std::string DefineOnceHint();
std::string DefinedNowhereHint();
// The standard that the compiler says the sources need, "c++20": how to
// check them in it.
std::string NeedsStandardHint(const std::string& standard);
// The value of --std is not a standard (for the option's error line).
std::string NotAStandard(const std::string& value);
// A variable of the build (CXX, CXXFLAGS, CFLAGS) that a shell would
// expand or run at `refused`: the checker runs none, and says so.
std::string ShellWouldExpand(const std::string& variable, const std::string& value,
                             const std::string& refused);
// The line said at the start of a class's builds: the compiler, where it
// comes from, the standard and the flags of the course.
std::string CompilerLine(const std::string& command, const std::string& origin, const std::string& standard,
                         const std::string& c_flags, const std::string& cxx_flags);
// That groups were found in the class's folder, each with its count of students.
std::string GroupsFound(const std::vector<std::pair<std::string, size_t>>& groups);

}  // namespace message

#endif
