// Runs par_valeur as a separate process, the way a user would, with its
// standard streams attached to pipes, files, devices or nothing at all, and
// checks what it writes and how it exits. launcher.h starts the program.
//
// What it tests is said when it runs:
//
//   par_valeur_tests --program=PATH [--emulator=WORD]... [--address-form=msvc]
//                    [--passing=by-reference] [--gtest_...]
//
// PATH is the program (on Windows, named with or without .exe); the
// --emulator words, if any, are the command that starts it (qemu-i386,
// say). --passing=by-reference tests the lesson's variant, whose fonc takes
// long& j: j is then i itself. Whether it is a Windows program and how wide
// its addresses are comes from the program file's own header.
//
// A check that fails says so in a sentence, with what was expected and what
// the program did, for the learner or the teacher who reads it.

#include "executable.h"
#include "launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// The program under test, as the command line and its header tell it.
struct Tested {
    std::string program;
    std::vector<std::string> emulator;
    Executable executable;
    // MSVC's standard library writes an address as upper-case hexadecimal
    // digits, as many as the address has, without 0x.
    bool msvc_addresses = false;
    // fonc takes its parameter by reference: one address, and i ends at 5.
    bool by_reference = false;
};

Tested& Target()
{
    static Tested tested;
    return tested;
}

// Starts the program with the given arguments and streams and waits for it.
Outcome RunProgram(const std::vector<std::string>& args, Input input = Input::Empty,
                   Output output = Output::PacketPipe, size_t accepted = 0)
{
    return RunProgram(Target().emulator, Target().program, args, input, output, accepted);
}

bool IsWindowsTarget()
{
    return Target().executable.windows;
}

// The Windows runtime writes each newline of a text stream as CR LF.
std::string LineEnd()
{
    return IsWindowsTarget() ? "\r\n" : "\n";
}

// `text` as a C++ string literal, so that every character shows: a line end
// as \n (CR LF as \r\n), any other control character in hexadecimal.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            const unsigned byte = static_cast<unsigned char>(c);
            const char* const hex = "0123456789abcdef";
            quoted += "\\x";
            quoted += hex[byte >> 4U];
            quoted += hex[byte & 0xfU];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Fails the test, unless `got` is `expected`, with a sentence that names
// `what` and shows both.
void ExpectText(const std::string& what, const std::string& expected, const std::string& got)
{
    if (got != expected) {
        const bool ascii = std::all_of(got.begin(), got.end(), [](char c) { return (c & 0x80) == 0; });
        ADD_FAILURE() << what << " is not what it must be.\n  expected:  " << Quoted(expected)
                      << "\n  it wrote:  " << Quoted(got)
                      << (ascii ? ""
                                : "\n  (each \\x.. is a byte outside ASCII, such as an accented letter)");
    }
}

// `text` cut after each newline: its lines, each with its line end.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

// What the program writes to standard error when standard output fails
// with `error`.
std::string WriteErrorMessage(int error)
{
    return std::string("par_valeur: erreur d'ecriture sur la sortie standard: ") + std::strerror(error) +
           LineEnd();
}

// The text between `before` and `after` in `text`, or "" when either is missing.
std::string Between(const std::string& text, const std::string& before, const std::string& after)
{
    const size_t start = text.find(before);
    if (start == std::string::npos) {
        return "";
    }
    const size_t from = start + before.size();
    const size_t end = text.find(after, from);
    return end == std::string::npos ? "" : text.substr(from, end - from);
}

// The two addresses as the program printed them in `out`, or "" where the
// line that holds one is missing.
std::string AddressOfI(const std::string& out)
{
    return Between(out, " adresse de i : ", LineEnd());
}

std::string AddressOfJ(const std::string& out)
{
    return Between(out, "adresse de j : ", " dans fonc()");
}

// The five lines the program must write, each with its line end, given the
// two addresses that it printed. Passed by value, i is still 4 at the end.
std::vector<std::string> ExpectedLines(const std::string& address_of_i, const std::string& address_of_j)
{
    const std::string last_i = Target().by_reference ? "5" : "4";
    return {
        " adresse de i : " + address_of_i + LineEnd(),
        " dans main(), valeur de i avant fonc() 4" + LineEnd(),
        "adresse de j : " + address_of_j + " dans fonc(), valeur de j avant increment : 4" + LineEnd(),
        " dans fonc(), valeur de j apres increment : 5" + LineEnd(),
        " dans main(), valeur de i apres fonc() " + last_i + LineEnd(),
    };
}

// An address as the stream writes an untyped pointer: 0x, lower-case
// hexadecimal, no leading zero, no wider than the target's addresses; or,
// from MSVC's library, upper-case and zero-padded to their width, no 0x.
// `form` says it in words.
std::regex PointerForm(std::string& form)
{
    const int digits = Target().executable.address_bits / 4;
    if (Target().msvc_addresses) {
        form = std::to_string(digits) + " upper-case hexadecimal digits, without 0x";
        return std::regex("[0-9A-F]{" + std::to_string(digits) + "}");
    }
    form = "0x and at most " + std::to_string(digits) + " lower-case hexadecimal digits, the first not 0";
    return std::regex("0x[1-9a-f][0-9a-f]{0," + std::to_string(digits - 1) + "}");
}

void ExpectAddressForm(const std::string& name, const std::string& address)
{
    std::string form;
    if (!std::regex_match(address, PointerForm(form))) {
        ADD_FAILURE() << "the address of " << name << ", " << (address.empty() ? "missing" : address)
                      << ", is not in the form of an address: " << form << ".";
    }
}

// Passed by value, j is a copy of i, at another address; passed by
// reference, it is i itself.
void ExpectWhereJLives(const std::string& address_of_i, const std::string& address_of_j)
{
    if (Target().by_reference && address_of_i != address_of_j) {
        ADD_FAILURE() << "passed by reference, j must be i itself, at the same address, but i is at "
                      << address_of_i << " and j at " << address_of_j << ".";
    } else if (!Target().by_reference && address_of_i == address_of_j) {
        ADD_FAILURE() << "j must be a copy of i, at another address, but both are at " << address_of_i << ".";
    }
}

// Checks `out` byte for byte against the transcript and returns its lines.
// Only the two addresses may vary: each must be in the pointer form above,
// and the two must differ since j is a copy (or be one, passed by reference).
std::vector<std::string> ExpectTranscript(const std::string& out)
{
    const std::string address_of_i = AddressOfI(out);
    const std::string address_of_j = AddressOfJ(out);
    std::vector<std::string> lines = ExpectedLines(address_of_i, address_of_j);
    const std::vector<std::string> written = LinesOf(out);
    for (size_t n = 0; n < std::max(lines.size(), written.size()); ++n) {
        const std::string line = "line " + std::to_string(n + 1) + " of the transcript";
        if (n >= written.size()) {
            ADD_FAILURE() << line << " is missing.\n  expected:  " << Quoted(lines[n]);
        } else if (n >= lines.size()) {
            ADD_FAILURE() << line << " is one too many: the transcript has " << lines.size()
                          << " lines.\n  it wrote:  " << Quoted(written[n]);
        } else {
            ExpectText(line, lines[n], written[n]);
        }
    }
    ExpectAddressForm("i", address_of_i);
    ExpectAddressForm("j", address_of_j);
    ExpectWhereJLives(address_of_i, address_of_j);
    return lines;
}

// The program ended by itself, neither killed as hung nor by a signal, with `status`.
void ExpectExitStatus(const Outcome& run, int status)
{
    if (run.hung) {
        ADD_FAILURE() << "the program had not ended after " << kHangLimit.count()
                      << " s and was killed: does it wait for input?";
    } else if (!run.exited) {
        ADD_FAILURE() << "the program was ended by signal " << run.status << "; it must exit with status "
                      << status << ".";
    } else if (run.status != status) {
        ADD_FAILURE() << "the program exited with status " << run.status << "; it must exit with status "
                      << status << ".";
    }
}

void ExpectSuccess(const Outcome& run)
{
    ExpectExitStatus(run, 0);
    ExpectText("what the program wrote to standard error", "", run.err);
}

// --- The transcript -------------------------------------------------------

TEST(Transcript, IsExactOnAnOrdinaryPipe)
{
    // An ordinary pipe, as a shell pipeline gives it.
    const Outcome run = RunProgram({}, Input::Empty, Output::Pipe);
    ExpectSuccess(run);
    ExpectTranscript(run.out);
}

TEST(Transcript, ReachesAPipeOneWholeLinePerWrite)
{
    const Outcome run = RunProgram({});
    ExpectSuccess(run);
    ExpectTranscript(run.out);
    // One write per line, each a complete line: every line end flushes, and
    // nothing flushes in the middle of the third line.
    if (run.writes != LinesOf(run.out)) {
        std::string pieces;
        for (const std::string& piece : run.writes) {
            pieces += "\n    " + Quoted(piece);
        }
        ADD_FAILURE()
            << "each line must reach a pipe whole, in one write of its own (std::endl at each line end"
               " and no flush in between), but the program wrote these "
            << run.writes.size() << " pieces:" << pieces;
    }
}

// Names each case of a table after its `name`; PrintTo, below each table,
// gives that name for what GoogleTest prints of a failing case.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

// --- Arguments are accepted and ignored -----------------------------------

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
};

std::vector<std::string> ManyArguments()
{
    constexpr int count = 200;
    std::vector<std::string> args;
    args.reserve(count);
    for (int n = 0; n < count; ++n) {
        args.push_back("argument" + std::to_string(n));
    }
    return args;
}

void PrintTo(const ArgumentCase& c, std::ostream* os)
{
    *os << c.name;
}

class Arguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, LeaveTheTranscriptAndStatusUnchanged)
{
    const Outcome run = RunProgram(GetParam().args);
    ExpectSuccess(run);
    ExpectTranscript(run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Arguments,
    testing::Values(ArgumentCase{"None", {}}, ArgumentCase{"One", {"5"}},
                    ArgumentCase{"Many", ManyArguments()}, ArgumentCase{"EmptyStrings", {"", "", ""}},
                    ArgumentCase{"OptionLike", {"--help", "-h", "--version", "-v", "--", "-"}},
                    ArgumentCase{"FormatDirectives", {"%s%n%x", "{}", "\\n"}},
                    // Windows limits a whole command line to 32767 characters.
                    ArgumentCase{"VeryLong", {std::string(30000, 'x')}},
                    ArgumentCase{"NotUtf8", {"\xff\xfe", "caf\xe9", "\x80\xc0"}}),
    CaseName());

// --- Standard input is never read -----------------------------------------

struct InputCase {
    const char* name;
    Input input;
};

void PrintTo(const InputCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandardInput : public testing::TestWithParam<InputCase> {};

TEST_P(StandardInput, IsNeverRead)
{
    // A program that read a silent pipe would wait for ever and be killed.
    const Outcome run = RunProgram({}, GetParam().input);
    ExpectSuccess(run);
    ExpectTranscript(run.out);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardInput,
                         testing::Values(InputCase{"Closed", Input::Closed}, InputCase{"Empty", Input::Empty},
                                         InputCase{"SilentPipe", Input::SilentPipe}),
                         CaseName());

// --- Standard output that can or cannot be written ------------------------

struct OutputCase {
    const char* name;
    Output output;
    int error;  // 0 when the transcript can be written, else the errno of the failed write
    // The errno of the same failure on Windows, whose runtime reports some
    // failures differently: a write to a pipe without a reader fails there
    // with ERROR_NO_DATA, which the runtime turns into EINVAL; a write to
    // a handle opened for reading fails with ERROR_ACCESS_DENIED, which it
    // turns into EBADF, as POSIX has it. Both were measured against Wine's
    // msvcrt, not Microsoft's runtimes.
    int windows_error;
};

void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandardOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(StandardOutput, GetsTheTranscriptOrTheProgramFails)
{
    const OutputCase& c = GetParam();
    const Outcome run = RunProgram({}, Input::Empty, c.output);
    if (c.error == 0) {
        ExpectSuccess(run);
        // Nothing comes back from the null device: only the outcome counts.
        if (c.output != Output::NullDevice) {
            ExpectTranscript(run.out);
        }
        return;
    }
    ExpectExitStatus(run, 1);
    ExpectText("what reached standard output", "", run.out);
    ExpectText("what the program wrote to standard error",
               WriteErrorMessage(IsWindowsTarget() ? c.windows_error : c.error), run.err);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardOutput,
                         testing::Values(OutputCase{"RegularFile", Output::File, 0, 0},
                                         OutputCase{"NullDevice", Output::NullDevice, 0, 0},
#ifndef _WIN32  // Windows has no device that is always full.
                                         OutputCase{"FullDevice", Output::FullDevice, FullDeviceError(), 0},
                                         // The bytes themselves, which a screen does not show.
                                         OutputCase{"Terminal", Output::Terminal, 0, 0},
#endif
                                         OutputCase{"ReadOnly", Output::ReadOnly, EBADF, EBADF},
                                         OutputCase{"Closed", Output::Closed, EBADF, EBADF},
                                         OutputCase{"PipeWithoutReader", Output::PipeWithoutReader, EPIPE,
                                                    EINVAL}),
                         CaseName());

#ifndef _WIN32
// Where SIGPIPE keeps its default disposition, as in a shell, a pipe whose
// reader has gone ends the program at its first write, by that signal and
// without a word, as it ends any program in a pipeline.
TEST(StandardOutputWithoutReader, EndsTheProgramBySigpipeWhereItIsNotIgnored)
{
    const Outcome run = RunProgram({}, Input::Empty, Output::PipeWithoutReaderSigpipe);
    if (run.hung) {
        ADD_FAILURE() << "the program had not ended after " << kHangLimit.count() << " s and was killed.";
    } else if (run.exited || run.status != SIGPIPE) {
        ADD_FAILURE() << "the program must be ended by SIGPIPE (signal " << SIGPIPE << "), but it "
                      << (run.exited ? "exited with status " : "was ended by signal ") << run.status << ".";
    }
    ExpectText("what the program wrote to standard error", "", run.err);
}
#endif

// A write that fails late, after the rest of the transcript went out, must
// fail the run all the same: standard output takes the first four lines,
// then fails at the last one.
TEST(StandardOutputFailingLate, ReportsTheFailureAndKeepsWhatWentOut)
{
    // The length of the first four lines comes from a run that writes them
    // all. Where the stack is placed at random, an address can have a digit
    // more or less from one run to the next: the two runs are made again
    // until their addresses are as long as each other.
    Outcome run;
    std::string address_of_i;
    std::string address_of_j;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Outcome whole = RunProgram({}, Input::Empty, Output::File);
        ExpectSuccess(whole);
        const std::vector<std::string> lines = ExpectTranscript(whole.out);
        const size_t four_lines = whole.out.size() - lines.back().size();

        run = RunProgram({}, Input::Empty, Output::FailsAfter, four_lines);
        address_of_i = AddressOfI(run.out);
        address_of_j = AddressOfJ(run.out);
        if (address_of_i.size() == AddressOfI(whole.out).size() &&
            address_of_j.size() == AddressOfJ(whole.out).size()) {
            break;
        }
    }
    ExpectExitStatus(run, 1);
    // A file beyond its size limit on POSIX; on Windows, a write that waited
    // on a pipe whose reader then closed, which Wine's msvcrt reports as
    // EPIPE (ERROR_BROKEN_PIPE).
    ExpectText("what the program wrote to standard error",
               WriteErrorMessage(IsWindowsTarget() ? EPIPE : EFBIG), run.err);
    // What arrived before the failure is the transcript's own first lines.
    std::vector<std::string> expected = ExpectedLines(address_of_i, address_of_j);
    expected.pop_back();
    ExpectText("what reached standard output before the failure", Join(expected), run.out);
}

// When `arg` is `option` followed by a value, puts the value in `value`.
bool OptionValue(const std::string& arg, const std::string& option, std::string& value)
{
    if (arg.compare(0, option.size(), option) != 0) {
        return false;
    }
    value = arg.substr(option.size());
    return true;
}

// The program to test as Windows finds it: a name without an extension is
// also tried with .exe, as Windows starts `par_valeur` as par_valeur.exe.
std::string WithWindowsExtension(const std::string& path)
{
#ifdef _WIN32
    if (!std::ifstream(path, std::ios::binary) && std::ifstream(path + ".exe", std::ios::binary)) {
        return path + ".exe";
    }
#endif
    return path;
}

}  // namespace

// Reads what is tested from the arguments that GoogleTest leaves, and stops
// at once, with one line, when it cannot be tested.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Tested& tested = Target();
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        std::string value;
        if (OptionValue(arg, "--program=", value)) {
            tested.program = MakeAbsolute(WithWindowsExtension(value));
        } else if (OptionValue(arg, "--emulator=", value)) {
            tested.emulator.push_back(value);
        } else if (OptionValue(arg, "--address-form=", value) && (value == "msvc" || value == "stream")) {
            tested.msvc_addresses = value == "msvc";
        } else if (arg == "--passing=by-reference") {
            tested.by_reference = true;
        } else {
            std::cerr << "par_valeur_tests: unknown argument '" << arg
                      << "' (usage: --program=PATH [--emulator=WORD]... [--address-form=stream|msvc]"
                         " [--passing=by-reference])\n";
            return 2;
        }
    }
    // Listing the tests needs no program: CTest lists them at build time.
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (tested.program.empty()) {
        std::cerr << "par_valeur_tests: no program to test: give --program=PATH\n";
        return 2;
    }
    std::string error;
    if (!ReadExecutable(tested.program, tested.executable, error)) {
        std::cerr << "par_valeur_tests: " << error << "\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
