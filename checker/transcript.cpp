// The transcript: the five lines byte for byte, the addresses as a library
// writes a pointer, where j lives against i.

#include "cases.h"
#include "checks.h"
#include "engine.h"
#include "messages.h"
#include "runs.h"
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>

std::string LineEnd(const Subject& subject)
{
    return subject.executable.windows ? "\r\n" : "\n";
}

namespace {

// The word after `label` and its colon in `out`, up to a blank or a line
// end: the address printed there, or "". A colon without its spaces, or
// missing, still shows the address, so that the copy and the addresses are
// judged on a line whose words are wrong; a word that is no number is not
// taken for one.
std::string AddressAfter(const std::string& out, const std::string& label)
{
    const size_t at = out.find(label);
    if (at == std::string::npos) {
        return "";
    }
    size_t from = out.find_first_not_of(" \t", at + label.size());
    if (from != std::string::npos && out[from] == ':') {
        from = out.find_first_not_of(" \t", from + 1);
    }
    if (from == std::string::npos) {
        return "";
    }
    const size_t end = std::min(out.find_first_of(" \t\r\n", from), out.size());
    std::string word = out.substr(from, end - from);
    const size_t digits = word.compare(0, 2, "0x") == 0 ? 2 : 0;
    if (word.size() <= digits ||
        word.find_first_not_of("0123456789abcdefABCDEF", digits) != std::string::npos) {
        return "";
    }
    return word;
}

}  // namespace

// The labels without line 1's leading space, so that a line that lost it
// still shows its address.
std::string AddressOfI(const std::string& out)
{
    return AddressAfter(out, "adresse de i");
}

std::string AddressOfJ(const std::string& out)
{
    return AddressAfter(out, "adresse de j");
}

std::vector<std::string> ExpectedLines(const Subject& subject, std::string address_of_i,
                                       std::string address_of_j, bool by_reference)
{
    if (address_of_i.empty()) {
        address_of_i = message::AddressPlaceholder('i');
    }
    if (address_of_j.empty()) {
        address_of_j = message::AddressPlaceholder('j');
    }
    const std::string end = LineEnd(subject);
    return {
        " adresse de i : " + address_of_i + end,
        " dans main(), valeur de i avant fonc() 4" + end,
        "adresse de j : " + address_of_j + " dans fonc(), valeur de j avant increment : 4" + end,
        " dans fonc(), valeur de j apres increment : 5" + end,
        std::string(" dans main(), valeur de i apres fonc() ") + (by_reference ? "5" : "4") + end,
    };
}

// The forms in which a C or C++ library writes a pointer, as many digits
// as the address has at most: the stream's and glibc's 0x7ffd5e8c (0x, no
// leading zero, at most as many digits as the address has), Microsoft's
// 0019FF2C, MinGW's printf's 0019ff2c (as many digits as the address has).
bool IsInPointerForm(const Subject& subject, const std::string& address, const std::string& form)
{
    const auto digits = static_cast<size_t>(subject.executable.address_bits / 4);
    if (form == "0x") {
        return address.size() > 2 && address.size() <= 2 + digits && address.compare(0, 2, "0x") == 0 &&
               address[2] != '0' && IsHexadecimal(address.substr(2), false);
    }
    return address.size() == digits && IsHexadecimal(address, form == "upper");
}

// A program left in to keep a console window open.
bool KeepsTheConsoleOpen(const std::string& text)
{
    const std::string lower = Lower(text);
    return lower.find("pause") != std::string::npos || lower.find("press any key") != std::string::npos ||
           lower.find("appuyez sur une touche") != std::string::npos;
}

namespace {

constexpr const char* kPointerForms[] = {"0x", "upper", "lower"};

// What most likely made line `n` of `written` differ from `expected`.
std::string LineHint(const Subject& subject, const std::vector<std::string>& written, size_t n,
                     const std::string& expected)
{
    using message::LineFault;
    const std::string end = LineEnd(subject);
    const std::string got = WithoutLineEnd(written[n], end);
    const std::string wanted = WithoutLineEnd(expected, end);
    // U+00A0, which French keyboards and editors put before a colon.
    const std::string no_break_space = "\xc2\xa0";
    std::string plain = got;
    for (size_t at = plain.find(no_break_space); at != std::string::npos;
         at = plain.find(no_break_space, at)) {
        plain.replace(at, no_break_space.size(), " ");
    }
    if (plain != got && IsAscii(plain)) {
        return message::LineHint(LineFault::NoBreakSpace);
    }
    if (!IsAscii(got)) {
        return message::LineHint(LineFault::NotAscii);
    }
    // An empty line where this one was expected, and this one just after.
    if (got.empty() && n + 1 < written.size() && written[n + 1] == expected) {
        return message::LineHint(LineFault::ExtraEmptyLine);
    }
    if (" " + got == wanted) {
        return message::LineHint(LineFault::LeadingSpace);
    }
    if (got == " " + wanted) {
        return message::LineHint(LineFault::NoLeadingSpace);
    }
    if (n + 1 < written.size() && got + WithoutLineEnd(written[n + 1], end) == wanted) {
        return message::LineHint(LineFault::CutInTwo);
    }
    // The same text, but for what ends it: none, or a CR of its own.
    const auto text = [](const std::string& line) {
        return line.substr(0, line.find_last_not_of("\r\n") + 1);
    };
    if (text(written[n]) == text(expected)) {
        return message::LineHint(written[n].find('\n') == std::string::npos ? LineFault::NoLineEnd
                                                                            : LineFault::OtherLineEnd);
    }
    return "";
}

// The forms that `address` is in, by name.
std::vector<std::string> FormsOf(const Subject& subject, const std::string& address)
{
    std::vector<std::string> forms;
    std::copy_if(std::begin(kPointerForms), std::end(kPointerForms), std::back_inserter(forms),
                 [&subject, &address](const char* form) { return IsInPointerForm(subject, address, form); });
    return forms;
}

void CheckAddressForms(Checking& checking, const std::string& address_of_i, const std::string& address_of_j)
{
    const Subject& subject = checking.subject;
    const std::vector<std::string> forms_of_i = FormsOf(subject, address_of_i);
    const std::vector<std::string> forms_of_j = FormsOf(subject, address_of_j);
    const std::vector<std::pair<const char*, std::string>> addresses = {{"i", address_of_i},
                                                                        {"j", address_of_j}};
    const auto unknown = std::find_if(addresses.begin(), addresses.end(), [&subject](const auto& address) {
        return !address.second.empty() && FormsOf(subject, address.second).empty();
    });
    if (unknown != addresses.end()) {
        checking.Find(message::UnknownAddressForm(unknown->first, unknown->second));
        return;
    }
    bool same_form = false;
    for (const std::string& form : forms_of_i) {
        same_form = same_form || std::find(forms_of_j.begin(), forms_of_j.end(), form) != forms_of_j.end();
    }
    if (!forms_of_i.empty() && !forms_of_j.empty() && !same_form) {
        checking.Find(message::AddressFormsDiffer(address_of_i, address_of_j));
    }
}

// Passed by value, j is a copy of i, at another address; passed by
// reference, it is i itself.
void CheckWhereJLives(Checking& checking, const std::string& address_of_i, const std::string& address_of_j)
{
    if (address_of_i.empty() || address_of_j.empty()) {
        return;
    }
    if (checking.options.by_reference && address_of_i != address_of_j) {
        checking.Find(message::NotOneVariable(address_of_i, address_of_j));
    } else if (!checking.options.by_reference && address_of_i == address_of_j) {
        checking.Find(message::NotACopy(address_of_i));
    }
}

// The transcript of the other way of passing, exactly: one fault, told as
// such. Returns whether it was that.
bool CheckOtherPassing(Checking& checking, const std::string& situation,
                       const std::vector<std::string>& written, const std::vector<std::string>& expected,
                       const std::string& address_of_i, const std::string& address_of_j)
{
    const Subject& subject = checking.subject;
    const bool by_reference = checking.options.by_reference;
    const bool same_address = !address_of_i.empty() && address_of_i == address_of_j;
    if (written != ExpectedLines(subject, address_of_i, address_of_j, !by_reference) ||
        same_address == by_reference) {
        return false;
    }
    const std::string end = LineEnd(subject);
    const std::string details =
        message::ExpectedAndObtained(WithoutLineEnd(expected[4], end), WithoutLineEnd(written[4], end));
    checking.Find(by_reference ? message::PassedByValue(situation, address_of_i, address_of_j, details)
                               : message::PassedByReference(situation, address_of_i, details));
    CheckAddressForms(checking, address_of_i, address_of_j);
    return true;
}

// Compares the lines one by one and tells the first that differs, or the
// first missing or extra one. Returns whether all were as expected.
bool CheckLines(Checking& checking, const std::string& situation, const std::vector<std::string>& written,
                const std::vector<std::string>& expected, const std::string& out)
{
    const std::string end = LineEnd(checking.subject);
    for (size_t n = 0; n < std::max(expected.size(), written.size()); ++n) {
        if (n >= written.size()) {
            const std::string expected_line = WithoutLineEnd(expected[n], end);
            checking.Find(written.empty()
                              ? message::NothingWritten(situation, expected_line)
                              : message::LineMissing(situation, n + 1, written.size(), expected_line));
            return false;
        }
        if (n >= expected.size()) {
            const std::vector<std::string> extra(
                written.begin() + static_cast<std::ptrdiff_t>(n),
                written.begin() + static_cast<std::ptrdiff_t>(std::min(written.size(), n + 3)));
            checking.Find(message::ExtraLines(situation, extra, written.size(), KeepsTheConsoleOpen(out)));
            return false;
        }
        if (written[n] != expected[n]) {
            const bool same_ends = WithoutLineEnd(written[n], end) != written[n];
            checking.Find(message::LineDiffers(
                situation, n + 1,
                same_ends ? message::ExpectedAndObtained(WithoutLineEnd(expected[n], end),
                                                         WithoutLineEnd(written[n], end))
                          : message::ExpectedAndObtained(expected[n], written[n]),
                LineHint(checking.subject, written, n, expected[n])));
            return false;
        }
    }
    return true;
}

}  // namespace

void CheckTranscript(Checking& checking, const std::string& situation, const std::string& out)
{
    const std::string address_of_i = AddressOfI(out);
    const std::string address_of_j = AddressOfJ(out);
    const std::vector<std::string> expected =
        ExpectedLines(checking.subject, address_of_i, address_of_j, checking.options.by_reference);
    const std::vector<std::string> written = LinesOf(out);

    if (CheckOtherPassing(checking, situation, written, expected, address_of_i, address_of_j) ||
        !CheckLines(checking, situation, written, expected, out)) {
        return;
    }
    CheckAddressForms(checking, address_of_i, address_of_j);
    CheckWhereJLives(checking, address_of_i, address_of_j);
}

namespace {

// Where no system puts a variable: Linux maps nothing below 64 KiB
// (vm.mmap_min_addr), Windows never the first 64 KiB, macOS nothing in its
// first 4 GiB (__PAGEZERO); and no system gives a program more than 48 bits
// of addresses unless it asks for them (x86-64 gives 47, AArch64 48).
constexpr uint64_t kLowestVariable = uint64_t{64} * 1024;
constexpr uint64_t kAboveAny64BitVariable = uint64_t{1} << 48;

// How far apart i and j may be. They are two automatic variables of two
// frames of one call, main's and fonc's: a few hundred bytes, the frames'
// size (4 to 48 bytes measured with GCC and Clang on Linux, 32-bit Linux
// and Windows; fonc inlined puts j in main's own frame, above i). 64 KiB
// leaves room for a large local array, a debug build's padding or a
// sanitizer's red zones, and is still far less than what a typed-in
// address, a global's or a heap's is from the stack: a stack placed at
// random lands anywhere in gigabytes from one run to the next, and lies
// megabytes to terabytes from the program's globals and heap.
constexpr uint64_t kFramesApart = uint64_t{64} * 1024;

// The value of `address`, written in one of the forms of a pointer.
bool ReadAddress(const Subject& subject, const std::string& address, uint64_t& value)
{
    if (address.empty() || FormsOf(subject, address).empty()) {
        return false;
    }
    value = std::stoull(address.compare(0, 2, "0x") == 0 ? address.substr(2) : address, nullptr, 16);
    return true;
}

// Where a variable can be, on a system of the program's address width.
bool CanBeAVariable(const Subject& subject, uint64_t value)
{
    return value >= kLowestVariable &&
           (subject.executable.address_bits == 32 || value < kAboveAny64BitVariable);
}

uint64_t Apart(uint64_t a, uint64_t b)
{
    return a > b ? a - b : b - a;
}

// The two addresses of a run, read: both in the form of a pointer.
struct Pair {
    std::string i;
    std::string j;
    uint64_t i_value = 0;
    uint64_t j_value = 0;
};

bool ReadPair(const Subject& subject, const Outcome& run, Pair& pair)
{
    if (run.hung || !run.started) {
        return false;
    }
    pair.i = AddressOfI(run.out);
    pair.j = AddressOfJ(run.out);
    return ReadAddress(subject, pair.i, pair.i_value) && ReadAddress(subject, pair.j, pair.j_value);
}

// Every run that the chosen rows make and that shows both addresses,
// with its setup: a run that fails late is made on demand, its size as
// the file's, and is left out.
std::vector<std::pair<RunSetup, Pair>> RunsWithAddresses(const Options& options, Subject& subject)
{
    std::vector<std::pair<RunSetup, Pair>> runs;
    for (const Case* row : ChosenRows(options)) {
        const RunSetup& setup = row->setup;
        if (setup.output == Output::FailsAfter ||
            std::any_of(runs.begin(), runs.end(),
                        [&setup](const auto& run) { return !(run.first < setup) && !(setup < run.first); })) {
            continue;
        }
        Pair pair;
        if (ReadPair(subject, Run(options, subject, setup), pair)) {
            runs.emplace_back(setup, pair);
        }
    }
    return runs;
}

// Each address where a variable can be. Returns whether both are.
bool CheckWhereTheyCanBe(Checking& checking, const Pair& pair)
{
    bool both = true;
    for (const auto& [variable, value, text] :
         {std::make_tuple('i', pair.i_value, pair.i), std::make_tuple('j', pair.j_value, pair.j)}) {
        if (!CanBeAVariable(checking.subject, value)) {
            // 4 is what both hold when their addresses are printed.
            checking.Find(message::NoVariableThere(variable, text, value < kLowestVariable, value == 4,
                                                   kLowestVariable / 1024));
            both = false;
        }
    }
    return both;
}

// Both addresses move when the stack moves; one that stays is typed in.
// `pair` is the first run's, read, or null. Returns whether they do.
bool CheckTheyMove(Checking& checking, const RunSetup& moved_setup, const std::string& address_of_i,
                   const std::string& address_of_j, const Pair* pair)
{
    const Outcome& moved = Run(checking.options, checking.subject, moved_setup);
    if (moved.hung) {
        return false;
    }
    const std::string moved_i = AddressOfI(moved.out);
    const std::string moved_j = AddressOfJ(moved.out);
    const bool i_stays = moved_i == address_of_i;
    const bool j_stays = moved_j == address_of_j;
    if (i_stays && j_stays) {
        checking.Find(message::AddressesDoNotMove(address_of_i, address_of_j));
        return false;
    }
    if (pair != nullptr && !moved_i.empty() && !moved_j.empty() && i_stays != j_stays) {
        checking.Find(j_stays ? message::AddressStays('j', address_of_j, 'i', address_of_i, moved_i)
                              : message::AddressStays('i', address_of_i, 'j', address_of_j, moved_j));
        return false;
    }
    return true;
}

// A few hundred bytes apart, and at the same distance in every run.
void CheckTheDistance(Checking& checking, const Pair& pair)
{
    Subject& subject = checking.subject;
    const uint64_t apart = Apart(pair.i_value, pair.j_value);
    if (apart > kFramesApart) {
        // Of two addresses far apart, the one off the stack: on Linux and
        // macOS the stack lies above the program's globals, its heap and its
        // libraries. On Windows no such order holds (the first thread's
        // stack lies below the image on Windows itself, above it under the
        // 32-bit Wine through qemu-i386), and neither is named. (Under
        // qemu-user a 32-bit Linux guest's stack lies below its image, but
        // nothing is placed at random there: the run with a larger
        // environment tells first.)
        const size_t most_kib = kFramesApart / 1024;
        if (subject.executable.windows) {
            checking.Find(message::FarApart(pair.i, pair.j, apart, most_kib));
        } else if (pair.j_value < pair.i_value) {
            checking.Find(message::FarFromTheOther('j', pair.j, 'i', pair.i, apart, most_kib));
        } else {
            checking.Find(message::FarFromTheOther('i', pair.i, 'j', pair.j, apart, most_kib));
        }
        return;
    }
    const auto distance = [](const Pair& addresses) {
        return static_cast<int64_t>(addresses.j_value - addresses.i_value);
    };
    for (const auto& [setup, other] : RunsWithAddresses(checking.options, subject)) {
        if (distance(other) != distance(pair)) {
            checking.Find(message::DistanceChanges(pair.i, pair.j, apart, Situation(setup), other.i, other.j,
                                                   Apart(other.i_value, other.j_value)));
            return;
        }
    }
}

}  // namespace

// Two automatic variables of two frames of one call: each where a
// variable can be, a few hundred bytes apart, at the same distance in
// every run. On Linux and macOS the stack moves when the environment
// grows: a real address moves with it, one typed in does not. Windows
// does not move it, so there the checker cannot tell two addresses typed
// in together, and does not judge that.
void CheckRealAddresses(Checking& checking, const RunSetup& moved_setup)
{
    Subject& subject = checking.subject;
    const Outcome& first = Run(checking.options, subject, kFirstRun);
    const std::string address_of_i = AddressOfI(first.out);
    const std::string address_of_j = AddressOfJ(first.out);
    if (first.hung || address_of_i.empty() || address_of_j.empty()) {
        return;
    }
    // Addresses in no form of a pointer are the transcript's fault, told
    // there; only whether they move is judged here.
    Pair pair;
    const bool read = ReadPair(subject, first, pair);
    if (read && !CheckWhereTheyCanBe(checking, pair)) {
        return;
    }
    if (!subject.executable.windows &&
        !CheckTheyMove(checking, moved_setup, address_of_i, address_of_j, read ? &pair : nullptr)) {
        return;
    }
    if (read) {
        CheckTheDistance(checking, pair);
    }
}
