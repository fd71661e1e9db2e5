// par_valeur's own promises, beyond the lesson's (--strict): each line in
// one write, the address in the exact form of the platform's stream, a
// failed write reported, SIGPIPE's default.

#include "cases.h"
#include "checks.h"
#include "messages.h"
#include "runs.h"
#include "text.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

// The form in which the platform's stream writes an untyped pointer: 0x,
// lower-case hexadecimal, no leading zero; or, from MSVC's library,
// upper-case and zero-padded, without 0x.
void CheckStreamAddressForm(Checking& checking)
{
    Subject& subject = checking.subject;
    const bool msvc = checking.options.msvc_addresses;
    const std::string described = message::StreamForm(msvc, subject.executable.address_bits / 4);
    const Outcome& run = Run(checking.options, subject, kFirstRun);
    const std::vector<std::pair<const char*, std::string>> addresses = {{"i", AddressOfI(run.out)},
                                                                        {"j", AddressOfJ(run.out)}};
    const auto other =
        std::find_if(addresses.begin(), addresses.end(), [&subject, msvc](const auto& address) {
            return !IsInPointerForm(subject, address.second, msvc ? "upper" : "0x");
        });
    if (other != addresses.end()) {
        checking.Find(message::NotTheStreamsForm(other->first, other->second, described));
    }
}

void CheckOneWritePerLine(Checking& checking, const RunSetup& setup)
{
    const Outcome& run = Run(checking.options, checking.subject, setup);
    CheckRun(checking, setup);
    const std::vector<std::string> lines = LinesOf(run.out);
    if (run.hung || run.writes == lines) {
        return;
    }
    checking.Find(message::LinesInPieces(run.writes, run.writes.size() < lines.size()));
}

int WriteError(const Subject& subject, Output output)
{
    // Windows' runtime reports some failures otherwise: a write to a pipe
    // without a reader fails there with ERROR_NO_DATA, which the runtime
    // turns into EINVAL; a write to a handle opened for reading fails with
    // ERROR_ACCESS_DENIED, which it turns into EBADF, as POSIX has it. Both
    // were measured against Wine's msvcrt, not Microsoft's runtimes.
    switch (output) {
    case Output::PipeWithoutReader:
        return subject.executable.windows ? EINVAL : EPIPE;
#ifndef _WIN32
    case Output::FullDevice:
        return FullDeviceError();
#endif
    default:
        return EBADF;
    }
}

namespace {

// What par_valeur writes to standard error when standard output fails
// with `error`.
std::string WriteErrorMessage(const Subject& subject, int error)
{
    return std::string("par_valeur: erreur d'ecriture sur la sortie standard: ") +
           std::generic_category().message(error) + LineEnd(subject);
}

}  // namespace

void CheckWriteFailure(Checking& checking, const RunSetup& setup, int error, const std::string& went_out)
{
    const Outcome& run = Run(checking.options, checking.subject, setup);
    const std::string situation = Situation(setup);
    const std::string expected_error = WriteErrorMessage(checking.subject, error);
    if (run.hung || !run.exited || run.status != 1 || run.err != expected_error) {
        checking.Find(message::WriteFailureUnreported(situation, expected_error, run));
        return;
    }
    if (run.out != went_out) {
        checking.Find(message::WentOutOtherwise(situation, went_out, run.out));
    }
}

#ifndef _WIN32
// Where SIGPIPE keeps its default disposition, as in a shell, a pipe whose
// reader has gone ends the program at its first write, by that signal and
// without a word, as it ends any program in a pipeline.
void CheckSigpipe(Checking& checking, const RunSetup& setup)
{
    const Outcome& run = Run(checking.options, checking.subject, setup);
    if (run.hung || run.exited || run.status != SIGPIPE) {
        checking.Find(message::NotEndedBySigpipe(Situation(setup), SIGPIPE));
    }
    CheckNothingOnError(checking, Situation(setup), run);
}
#endif

// A write that fails late, after the rest of the transcript went out, must
// fail the run all the same: standard output takes the first four lines,
// then fails at the last one.
void CheckFailingLate(Checking& checking)
{
    Subject& subject = checking.subject;
    const Outcome& whole = Run(checking.options, subject, WithOutput(Output::File));
    const std::vector<std::string> lines = LinesOf(whole.out);
    if (whole.hung || lines.size() != 5) {
        CheckRun(checking, WithOutput(Output::File));
        return;
    }
    // Where the stack is placed at random, an address can have a digit more
    // or less from one run to the next: the run is made again until its
    // addresses are as long as the file's, each attempt a run of its own (a
    // byte more of environment, which changes nothing else).
    const size_t four_lines = whole.out.size() - lines.back().size();
    RunSetup setup = WithOutput(Output::FailsAfter);
    setup.accepted = four_lines;
    for (int attempt = 0; attempt < 5; ++attempt) {
        setup.environment_growth = static_cast<size_t>(attempt);
        const Outcome& run = Run(checking.options, subject, setup);
        if (AddressOfI(run.out).size() == AddressOfI(whole.out).size() &&
            AddressOfJ(run.out).size() == AddressOfJ(whole.out).size()) {
            break;
        }
    }
    const Outcome& run = Run(checking.options, subject, setup);
    std::vector<std::string> expected =
        ExpectedLines(subject, AddressOfI(run.out), AddressOfJ(run.out), checking.options.by_reference);
    expected.pop_back();
    // A file beyond its size limit on POSIX; on Windows, a write that
    // waited on a pipe whose reader then closed, which Wine's msvcrt
    // reports as EPIPE (ERROR_BROKEN_PIPE).
    CheckWriteFailure(checking, setup, subject.executable.windows ? EPIPE : EFBIG, Join(expected));
}
