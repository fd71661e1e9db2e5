// The checks: each runs the program as a separate process, the way a user
// would, with its standard streams attached to pipes, files, devices or
// nothing at all, and compares what it writes and how it ends with the
// lesson's transcript.
//
// Two levels. The lesson's, by default: what any program for this exercise
// must do, however it is written (C or C++, streams or printf, std::endl or
// '\n'). --strict adds what par_valeur itself promises: each line in one
// write, the address in the exact form of the platform's stream, a failed
// write reported, SIGPIPE's default, the terminal.
//
// A run is made once for each set of arguments and streams and kept, and a
// fault is told once, in the first situation that shows it.

#include "checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <tuple>
#include <utility>

bool RunSetup::operator<(const RunSetup& other) const
{
    return std::tie(args, input, output, accepted, environment_growth) <
           std::tie(other.args, other.input, other.output, other.accepted, other.environment_growth);
}

namespace {

// --- Runs -----------------------------------------------------------------

// The run that every other is compared with: no arguments, standard input
// empty, standard output an ordinary pipe, as a shell pipeline gives it.
const RunSetup kFirstRun{};

// Standard input open, where nothing comes: a pipe, or a terminal where
// nobody types.
bool InputStaysSilent(const RunSetup& setup)
{
    return setup.input == Input::SilentPipe || setup.output == Output::Terminal;
}

// How long a run may last. A program that reads a silent input waits for
// ever: it is stopped after ten times as long as its slowest run so far,
// and never less than 3 s, so that a slow program (emulated, on a loaded
// machine) is not taken for one that waits.
std::chrono::milliseconds Limit(const Subject& subject, const RunSetup& setup)
{
    if (InputStaysSilent(setup)) {
        return std::max<std::chrono::milliseconds>(std::chrono::seconds(3), 10 * subject.slowest_run);
    }
    return kHangLimit;
}

// A run with the same setup is made once. Once a program had to be killed,
// it is not started again: every later check would wait as long.
const Outcome& RunOnce(Subject& subject, const RunSetup& setup)
{
    const auto kept = subject.runs.find(setup);
    if (kept != subject.runs.end()) {
        return kept->second;
    }
    const std::chrono::milliseconds limit = Limit(subject, setup);
    Outcome run;
    if (!subject.ended_by_itself) {
        run.hung = true;
    } else {
        const auto start = std::chrono::steady_clock::now();
        run = RunProgram(Settings().emulator, subject.path, setup.args, setup.input, setup.output,
                         setup.accepted, limit, setup.environment_growth);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (run.hung && !InputStaysSilent(setup)) {
            subject.ended_by_itself = false;
        }
        if (!run.hung) {
            subject.slowest_run = std::max(subject.slowest_run, took);
        }
    }
    return subject.runs.emplace(setup, run).first->second;
}

// A run on a silent input comes after the first run, whose time it needs.
const Outcome& Run(Subject& subject, const RunSetup& setup)
{
    if (InputStaysSilent(setup)) {
        RunOnce(subject, kFirstRun);
    }
    return RunOnce(subject, setup);
}

// The Windows runtime writes each newline of a text stream as CR LF.
std::string LineEnd(const Subject& subject)
{
    return subject.executable.windows ? "\r\n" : "\n";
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

// `text` as a C++ string literal, so that every character shows: a line end
// as \n (CR LF as \r\n), any other control character in hexadecimal.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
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

// `line` without its line end, when it has the one expected.
std::string WithoutLineEnd(const std::string& line, const std::string& line_end)
{
    if (line.size() >= line_end.size() &&
        line.compare(line.size() - line_end.size(), line_end.size(), line_end) == 0) {
        return line.substr(0, line.size() - line_end.size());
    }
    return line;
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80U) == 0; });
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// In which situation a run was made, for a finding that the first run did
// not show; "" for the first run itself.
std::string Situation(const RunSetup& setup)
{
    std::vector<std::string> parts;
    if (!setup.args.empty()) {
        std::string words;
        for (const std::string& arg : setup.args) {
            words += (words.empty() ? "" : " ") + Quoted(arg.size() > 20 ? arg.substr(0, 20) + "..." : arg);
            if (words.size() > 50) {
                words += " ...";
                break;
            }
        }
        parts.emplace_back(std::string(Tr("with the arguments ", "avec les arguments ")) + words);
    }
    switch (setup.input) {
    case Input::Closed:
        parts.emplace_back(Tr("with standard input closed", "avec l'entree standard fermee"));
        break;
    case Input::SilentPipe:
        parts.emplace_back(Tr("with standard input open, where nothing comes",
                              "avec une entree standard ouverte, ou rien n'arrive"));
        break;
    case Input::Empty:
        break;
    }
    switch (setup.output) {
    case Output::File:
        parts.emplace_back(Tr("with standard output a file", "avec la sortie standard dans un fichier"));
        break;
    case Output::NullDevice:
        parts.emplace_back(
            Tr("with standard output the null device", "avec la sortie standard vers le peripherique nul"));
        break;
    case Output::PacketPipe:
        parts.emplace_back(
            Tr("on a pipe that keeps each write apart", "sur un tube qui garde chaque ecriture a part"));
        break;
    case Output::Terminal:
        parts.emplace_back(Tr("on a terminal", "sur un terminal"));
        break;
    case Output::FullDevice:
        parts.emplace_back(Tr("with standard output full", "avec une sortie standard pleine"));
        break;
    case Output::ReadOnly:
        parts.emplace_back(Tr("with standard output opened for reading only",
                              "avec une sortie standard ouverte en lecture seule"));
        break;
    case Output::Closed:
        parts.emplace_back(Tr("with standard output closed", "avec la sortie standard fermee"));
        break;
    case Output::PipeWithoutReader:
    case Output::PipeWithoutReaderSigpipe:
        parts.emplace_back(Tr("with standard output a pipe that nobody reads",
                              "avec la sortie standard vers un tube que personne ne lit"));
        break;
    case Output::FailsAfter:
        parts.emplace_back(Tr("with standard output failing at the last line",
                              "avec une sortie standard qui echoue a la derniere ligne"));
        break;
    case Output::Pipe:
        break;
    }
    if (setup.environment_growth > 0) {
        parts.emplace_back(Tr("with a larger environment", "avec un environnement plus grand"));
    }
    std::string situation;
    for (const std::string& part : parts) {
        situation += (situation.empty() ? "" : ", ") + part;
    }
    return situation;
}

// A sentence, said in `situation` when there is one.
std::string In(const std::string& situation, const std::string& sentence)
{
    std::string text =
        situation.empty() ? sentence : situation + (Settings().french ? " : " : ": ") + sentence;
    // A variable's name keeps its case: "j is i itself".
    if (text.size() > 1 && text[1] != ' ') {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

// "  expected: ..." and "  obtained: ...", the second with a mark under
// the first character that differs.
std::string ExpectedAndObtained(const std::string& expected, const std::string& obtained)
{
    const std::string expected_label = Tr("  expected: ", "  attendu : ");
    const std::string obtained_label = Tr("  obtained: ", "  obtenu  : ");
    std::string text = expected_label + Quoted(expected) + "\n" + obtained_label + Quoted(obtained) + "\n";
    size_t same = 0;
    while (same < expected.size() && same < obtained.size() && expected[same] == obtained[same]) {
        ++same;
    }
    // Both quoted alike up to there: the mark goes under the first difference.
    const size_t column = obtained_label.size() + Quoted(obtained.substr(0, same)).size() - 1;
    text += std::string(column, ' ') + "^\n";
    return text;
}

// --- The transcript -------------------------------------------------------

// The word after `label` in `out`, up to a blank or a line end: the address
// printed there, or "".
std::string AddressAfter(const std::string& out, const std::string& label)
{
    const size_t at = out.find(label);
    if (at == std::string::npos) {
        return "";
    }
    const size_t from = at + label.size();
    const size_t end = out.find_first_of(" \t\r\n", from);
    return out.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

// The labels without line 1's leading space, so that a line that lost it
// still shows its address.
std::string AddressOfI(const std::string& out)
{
    return AddressAfter(out, "adresse de i : ");
}

std::string AddressOfJ(const std::string& out)
{
    return AddressAfter(out, "adresse de j : ");
}

namespace {

// The five lines of the transcript, each with its line end, given the two
// addresses that the program printed. Passed by value, i is still 4 at the end.
std::vector<std::string> ExpectedLines(const Subject& subject, std::string address_of_i,
                                       std::string address_of_j, bool by_reference)
{
    if (address_of_i.empty()) {
        address_of_i = Tr("<address of i>", "<adresse de i>");
    }
    if (address_of_j.empty()) {
        address_of_j = Tr("<address of j>", "<adresse de j>");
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

// What most likely made line `n` of `written` differ from `expected`.
std::string LineHint(const Subject& subject, const std::vector<std::string>& written, size_t n,
                     const std::string& expected)
{
    const std::string end = LineEnd(subject);
    const std::string got = WithoutLineEnd(written[n], end);
    const std::string wanted = WithoutLineEnd(expected, end);
    if (!IsAscii(got)) {
        return Tr(
            "The texts are written without accents, as in \"apres\" and \"increment\" (each \\x.. above is a "
            "byte outside ASCII).",
            "Les textes s'ecrivent sans accents, comme \"apres\" et \"increment\" (chaque \\x.. ci-dessus "
            "est "
            "un octet hors ASCII).");
    }
    if (" " + got == wanted) {
        return Tr("This line starts with a space: the text begins with \" \" in the program.",
                  "Cette ligne commence par une espace : le texte commence par \" \" dans le programme.");
    }
    if (got == " " + wanted) {
        return Tr("This line starts with no space.", "Cette ligne ne commence pas par une espace.");
    }
    if (n + 1 < written.size() && got + WithoutLineEnd(written[n + 1], end) == wanted) {
        return Tr(
            "This line is cut in two: nothing may end the line between the address of j and \" dans "
            "fonc()\" (no std::endl or '\\n' there).",
            "Cette ligne est coupee en deux : rien ne doit finir la ligne entre l'adresse de j et \" dans "
            "fonc()\" (pas de std::endl ni de '\\n' a cet endroit).");
    }
    // The same text, but for what ends it: none, or a CR of its own.
    const auto text = [](const std::string& line) {
        return line.substr(0, line.find_last_not_of("\r\n") + 1);
    };
    if (text(written[n]) == text(expected)) {
        return written[n].find('\n') == std::string::npos
                   ? Tr("This line has no line end: end it with std::endl (or '\\n').",
                        "Cette ligne n'a pas de fin de ligne : terminez-la par std::endl (ou '\\n').")
                   : Tr("This line ends in other characters than a line end: write '\\n' or std::endl "
                        "alone, the system adds what it needs.",
                        "Cette ligne se termine par autre chose qu'une fin de ligne : ecrivez '\\n' ou "
                        "std::endl seul, le systeme ajoute ce qu'il faut.");
    }
    return "";
}

// A program left in to keep a console window open.
bool KeepsTheConsoleOpen(const std::string& text)
{
    const std::string lower = Lower(text);
    return lower.find("pause") != std::string::npos || lower.find("press any key") != std::string::npos ||
           lower.find("appuyez sur une touche") != std::string::npos;
}

std::string ConsoleHint()
{
    return Tr(
        "Something left in to keep the console open (std::cin.get(), getchar(), system(\"pause\"))? Take it "
        "out, and run the program from a console (cmd, PowerShell, a terminal) to read its lines.",
        "Un reste pour garder la console ouverte (std::cin.get(), getchar(), system(\"pause\")) ? "
        "Retirez-le, "
        "et lancez le programme depuis une console (cmd, PowerShell, un terminal) pour lire ses lignes.");
}

// The forms in which a C or C++ library writes a pointer, as many digits
// as the address has at most: the stream's and glibc's 0x7ffd5e8c (no
// leading zero), Microsoft's 0019FF2C, MinGW's printf's 0019ff2c (as many
// digits as the address has).
std::vector<std::pair<std::string, std::regex>> PointerForms(const Subject& subject)
{
    const std::string digits = std::to_string(subject.executable.address_bits / 4);
    const std::string fewer = std::to_string(subject.executable.address_bits / 4 - 1);
    return {
        {"0x", std::regex("0x[1-9a-f][0-9a-f]{0," + fewer + "}")},
        {"upper", std::regex("[0-9A-F]{" + digits + "}")},
        {"lower", std::regex("[0-9a-f]{" + digits + "}")},
    };
}

// The forms that `address` is in, by name.
std::vector<std::string> FormsOf(const Subject& subject, const std::string& address)
{
    std::vector<std::string> forms;
    for (const auto& form : PointerForms(subject)) {
        if (std::regex_match(address, form.second)) {
            forms.push_back(form.first);
        }
    }
    return forms;
}

std::string AddressHint()
{
    return Tr(
        "Write the address itself: std::cout << &i (a char* needs static_cast<void*>), or printf(\"%p\", "
        "(void*)&i).",
        "Ecrivez l'adresse elle-meme : std::cout << &i (un char* demande static_cast<void*>), ou "
        "printf(\"%p\", "
        "(void*)&i).");
}

void CheckAddressForms(Subject& subject, const std::string& address_of_i, const std::string& address_of_j)
{
    const std::vector<std::string> forms_of_i = FormsOf(subject, address_of_i);
    const std::vector<std::string> forms_of_j = FormsOf(subject, address_of_j);
    const std::vector<std::pair<const char*, std::string>> addresses = {{"i", address_of_i},
                                                                        {"j", address_of_j}};
    const auto unknown = std::find_if(addresses.begin(), addresses.end(), [&subject](const auto& address) {
        return !address.second.empty() && FormsOf(subject, address.second).empty();
    });
    if (unknown != addresses.end()) {
        Report(subject,
               {"address-form",
                In("", std::string(Tr("the address of ", "l'adresse de ")) + unknown->first + ", " +
                           Quoted(unknown->second) +
                           Tr(", is not written as a library writes a pointer (0x7ffd5e8c, 0019FF2C).",
                              ", n'est pas ecrite comme une bibliotheque ecrit un pointeur (0x7ffd5e8c, "
                              "0019FF2C).")),
                "", AddressHint()});
        return;
    }
    bool same_form = false;
    for (const std::string& form : forms_of_i) {
        same_form = same_form || std::find(forms_of_j.begin(), forms_of_j.end(), form) != forms_of_j.end();
    }
    if (!forms_of_i.empty() && !forms_of_j.empty() && !same_form) {
        Report(subject, {"address-form",
                         In("", std::string(Tr("the two addresses are not written in the same form: ",
                                               "les deux adresses ne sont pas ecrites de la meme facon : ")) +
                                    address_of_i + Tr(" and ", " et ") + address_of_j + "."),
                         "", AddressHint()});
    }
}

// Passed by value, j is a copy of i, at another address; passed by
// reference, it is i itself.
void CheckWhereJLives(Subject& subject, const std::string& address_of_i, const std::string& address_of_j)
{
    if (address_of_i.empty() || address_of_j.empty()) {
        return;
    }
    if (Settings().by_reference && address_of_i != address_of_j) {
        Report(subject,
               {"passing",
                In("", std::string(Tr("passed by reference, j must be i itself, at the same address; "
                                      "but i is at ",
                                      "passee par reference, j doit etre i elle-meme, a la meme adresse ; "
                                      "mais i est en ")) +
                           address_of_i + Tr(" and j at ", " et j en ") + address_of_j + "."),
                "",
                Tr("Declare the parameter as a reference: void fonc(long& j).",
                   "Declarez le parametre comme une reference : void fonc(long& j).")});
    } else if (!Settings().by_reference && address_of_i == address_of_j) {
        Report(subject,
               {"passing",
                In("", std::string(Tr("j must be a copy of i, at another address; but both are at ",
                                      "j doit etre une copie de i, a une autre adresse ; mais les deux sont "
                                      "en ")) +
                           address_of_i + "."),
                "", ""});
    }
}

// The transcript of the other way of passing, exactly: one fault, told as
// such. Returns whether it was that.
bool CheckOtherPassing(Subject& subject, const std::string& situation,
                       const std::vector<std::string>& written, const std::vector<std::string>& expected,
                       const std::string& address_of_i, const std::string& address_of_j)
{
    const bool by_reference = Settings().by_reference;
    const bool same_address = !address_of_i.empty() && address_of_i == address_of_j;
    if (written != ExpectedLines(subject, address_of_i, address_of_j, !by_reference) ||
        same_address == by_reference) {
        return false;
    }
    const std::string end = LineEnd(subject);
    Report(
        subject,
        by_reference
            ? Finding{"passing",
                      In(situation,
                         std::string(Tr("j is a copy of i: i and j are at two addresses, ",
                                        "j est une copie de i : i et j sont a deux adresses, ")) +
                             address_of_i + Tr(" and ", " et ") + address_of_j +
                             Tr(", and i is still 4 at the end.", ", et i vaut encore 4 a la fin.")),
                      ExpectedAndObtained(WithoutLineEnd(expected[4], end), WithoutLineEnd(written[4], end)),
                      Tr("For the exercise, declare the parameter as a reference: void fonc(long& j).",
                         "Pour l'exercice, declarez le parametre comme une reference : void fonc(long& "
                         "j).")}
            : Finding{"passing",
                      In(situation, std::string(Tr("j is i itself: both are at ", "j est i elle-meme : les "
                                                                                  "deux sont en ")) +
                                        address_of_i +
                                        Tr(", and i is 5 at the end. Passed by value, j is a copy.",
                                           ", et i vaut 5 a la fin. Passee par valeur, j est une copie.")),
                      ExpectedAndObtained(WithoutLineEnd(expected[4], end), WithoutLineEnd(written[4], end)),
                      Tr("fonc takes long& j? That is the exercise: check it with --passing=by-reference.",
                         "fonc prend long& j ? C'est l'exercice : verifiez-le avec "
                         "--passing=by-reference.")});
    CheckAddressForms(subject, address_of_i, address_of_j);
    return true;
}

// Compares the lines one by one and tells the first that differs, or the
// first missing or extra one. Returns whether all were as expected.
bool CheckLines(Subject& subject, const std::string& situation, const std::vector<std::string>& written,
                const std::vector<std::string>& expected, const std::string& out)
{
    const std::string end = LineEnd(subject);
    for (size_t n = 0; n < std::max(expected.size(), written.size()); ++n) {
        const std::string line = std::to_string(n + 1);
        if (n >= written.size()) {
            Report(subject,
                   {"transcript",
                    In(situation,
                       written.empty()
                           ? Tr("the program wrote nothing on standard output.",
                                "le programme n'a rien ecrit sur la sortie standard.")
                           : std::string(Tr("line ", "la ligne ")) + line +
                                 Tr(" is missing: the program wrote ", " manque : le programme a ecrit ") +
                                 std::to_string(written.size()) +
                                 (written.size() == 1 ? Tr(" line, 5 expected.", " ligne, 5 attendues.")
                                                      : Tr(" lines, 5 expected.", " lignes, 5 attendues."))),
                    std::string(Tr("  expected: ", "  attendu : ")) +
                        Quoted(WithoutLineEnd(expected[n], end)) + "\n",
                    ""});
            return false;
        }
        if (n >= expected.size()) {
            std::string extra;
            for (size_t k = n; k < written.size() && k < n + 3; ++k) {
                extra += std::string(Tr("  more: ", "  en trop : ")) + Quoted(written[k]) + "\n";
            }
            Report(subject,
                   {"transcript",
                    In(situation, std::string(Tr("the program wrote ", "le programme a ecrit ")) +
                                      std::to_string(written.size()) +
                                      Tr(" lines; the transcript has 5.", " lignes ; le resultat en a 5.")),
                    extra, KeepsTheConsoleOpen(out) ? ConsoleHint() : ""});
            return false;
        }
        if (written[n] != expected[n]) {
            const bool same_ends = WithoutLineEnd(written[n], end) != written[n];
            Report(subject, {"transcript",
                             In(situation, std::string(Tr("line ", "la ligne ")) + line +
                                               Tr(" is not the expected one.", " n'est pas celle attendue.")),
                             same_ends ? ExpectedAndObtained(WithoutLineEnd(expected[n], end),
                                                             WithoutLineEnd(written[n], end))
                                       : ExpectedAndObtained(expected[n], written[n]),
                             LineHint(subject, written, n, expected[n])});
            return false;
        }
    }
    return true;
}

// Checks `out` byte for byte against the transcript: only the two
// addresses may vary, each written as a pointer, both in the same form, and
// different since j is a copy (or one, passed by reference).
void CheckTranscript(Subject& subject, const std::string& situation, const std::string& out)
{
    const std::string address_of_i = AddressOfI(out);
    const std::string address_of_j = AddressOfJ(out);
    const std::vector<std::string> expected =
        ExpectedLines(subject, address_of_i, address_of_j, Settings().by_reference);
    const std::vector<std::string> written = LinesOf(out);

    if (CheckOtherPassing(subject, situation, written, expected, address_of_i, address_of_j) ||
        !CheckLines(subject, situation, written, expected, out)) {
        return;
    }
    CheckAddressForms(subject, address_of_i, address_of_j);
    CheckWhereJLives(subject, address_of_i, address_of_j);
}

// The program ended by itself, neither killed nor by a signal, with `status`.
void CheckEnd(Subject& subject, const RunSetup& setup, const Outcome& run, int status)
{
    const std::string situation = Situation(setup);
    if (run.hung && InputStaysSilent(setup) && subject.ended_by_itself) {
        Report(subject,
               {"reads-input",
                In("", std::string(Tr("the program waits for input: ", "le programme attend une saisie : ")) +
                           situation + Tr(", it had not ended after ", ", il n'etait pas termine apres ") +
                           std::to_string(Limit(subject, setup).count() / 1000) + " s."),
                "", ConsoleHint()});
    } else if (run.hung) {
        Report(subject,
               {"ended",
                In(situation,
                   std::string(
                       Tr("the program had not ended after ", "le programme n'etait pas termine apres ")) +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kHangLimit).count()) +
                       Tr(" s and was stopped.", " s, et a ete arrete.")),
                "",
                Tr("Does it wait for something, or loop for ever?",
                   "Attend-il quelque chose, ou tourne-t-il en boucle ?")});
    } else if (!run.exited) {
        Report(subject,
               {"status",
                In(situation, std::string(Tr("the program was ended by ", "le programme a ete arrete par ")) +
                                  (run.status > 0xffff ? Tr("exception ", "l'exception ")
                                                       : Tr("signal ", "le signal ")) +
                                  std::to_string(run.status) + Tr(" (a crash?).", " (un plantage ?).")),
                "", ""});
    } else if (run.status != status) {
        Report(
            subject,
            {"status",
             In(situation, std::string(Tr("the program ended with status ",
                                          "le programme s'est termine avec le code ")) +
                               std::to_string(run.status) +
                               Tr("; it must end with status ", " ; il doit se terminer avec le code ") +
                               std::to_string(status) + "."),
             "",
             status == 0 ? Tr("main must end with return 0.", "main doit se terminer par return 0.") : ""});
    }
}

// Standard error gets nothing.
void CheckNothingOnError(Subject& subject, const std::string& situation, const Outcome& run)
{
    if (!run.err.empty()) {
        Report(subject,
               {"stderr",
                In(situation, Tr("the program wrote on standard error, where nothing is expected.",
                                 "le programme a ecrit sur la sortie d'erreur, ou rien n'est attendu.")),
                std::string(Tr("  obtained: ", "  obtenu  : ")) + Quoted(run.err.substr(0, 200)) + "\n",
                KeepsTheConsoleOpen(run.err) ? ConsoleHint() : ""});
    }
}

// A run that must go as the first one: status 0, nothing on standard
// error, the transcript on standard output (unless it is lost there).
void CheckRun(Subject& subject, const RunSetup& setup)
{
    const Outcome& run = Run(subject, setup);
    const std::string situation = Situation(setup);
    CheckEnd(subject, setup, run, 0);
    if (run.hung) {
        return;
    }
    CheckNothingOnError(subject, situation, run);
    if (setup.output != Output::NullDevice) {
        CheckTranscript(subject, situation, run.out);
    }
}

// --- par_valeur's own promises (--strict) ---------------------------------

// The form in which the platform's stream writes an untyped pointer: 0x,
// lower-case hexadecimal, no leading zero; or, from MSVC's library,
// upper-case and zero-padded, without 0x.
void CheckStreamAddressForm(Subject& subject)
{
    const int digits = subject.executable.address_bits / 4;
    const std::vector<std::pair<std::string, std::regex>> forms = PointerForms(subject);
    const std::string name = Settings().msvc_addresses ? "upper" : "0x";
    const std::regex& form = std::find_if(forms.begin(), forms.end(), [&name](const auto& known) {
                                 return known.first == name;
                             })->second;
    const std::string described =
        Settings().msvc_addresses
            ? std::to_string(digits) + Tr(" upper-case hexadecimal digits, without 0x (Microsoft's stream)",
                                          " chiffres hexadecimaux majuscules, sans 0x (le flux de Microsoft)")
            : std::string(Tr("0x and at most ", "0x et au plus ")) + std::to_string(digits) +
                  Tr(" lower-case hexadecimal digits, the first not 0 (the stream's)",
                     " chiffres hexadecimaux minuscules, le premier different de 0 (le flux)");
    const Outcome& run = Run(subject, kFirstRun);
    for (const auto& address :
         {std::make_pair("i", AddressOfI(run.out)), std::make_pair("j", AddressOfJ(run.out))}) {
        if (!std::regex_match(address.second, form)) {
            Report(subject, {"strict-form",
                             In("", std::string(Tr("the address of ", "l'adresse de ")) + address.first +
                                        ", " + Quoted(address.second) +
                                        Tr(", is not in the form of the platform's stream: ",
                                           ", n'est pas dans la forme du flux de la plateforme : ") +
                                        described + "."),
                             "",
                             Tr("Write it with std::cout << &i. A Visual Studio build: --address-form=msvc.",
                                "Ecrivez-la avec std::cout << &i. Un programme fait avec Visual Studio : "
                                "--address-form=msvc.")});
            return;
        }
    }
}

void CheckOneWritePerLine(Subject& subject)
{
    RunSetup setup;
    setup.output = Output::PacketPipe;
    const Outcome& run = Run(subject, setup);
    CheckRun(subject, setup);
    const std::vector<std::string> lines = LinesOf(run.out);
    if (run.hung || run.writes == lines) {
        return;
    }
    std::string pieces;
    for (size_t n = 0; n < run.writes.size() && n < 6; ++n) {
        pieces += "  " + Quoted(run.writes[n]) + "\n";
    }
    Report(
        subject,
        {"writes",
         In("",
            std::string(Tr("each line must reach a pipe whole, in a write of its own; the 5 lines came in ",
                           "chaque ligne doit arriver entiere dans un tube, en une ecriture a elle ; les 5 "
                           "lignes sont venues en ")) +
                std::to_string(run.writes.size()) +
                (run.writes.size() == 1 ? Tr(" write.", " ecriture.") : Tr(" writes.", " ecritures."))),
         pieces,
         run.writes.size() < lines.size()
             ? Tr("'\\n' does not flush the stream: end each line with std::endl.",
                  "'\\n' ne vide pas le flux : terminez chaque ligne par std::endl.")
             : Tr("Something flushes the stream inside a line (std::flush, or std::endl too early).",
                  "Quelque chose vide le flux au milieu d'une ligne (std::flush, ou un std::endl trop "
                  "tot).")});
}

// What par_valeur writes to standard error when standard output fails
// with `error`.
std::string WriteErrorMessage(const Subject& subject, int error)
{
    return std::string("par_valeur: erreur d'ecriture sur la sortie standard: ") + std::strerror(error) +
           LineEnd(subject);
}

// A failed write: status 1, par_valeur's message, and nothing more on
// standard output than what went out before.
void CheckWriteFailure(Subject& subject, const RunSetup& setup, int error, const std::string& went_out)
{
    const Outcome& run = Run(subject, setup);
    const std::string situation = Situation(setup);
    const std::string message = WriteErrorMessage(subject, error);
    if (run.hung || !run.exited || run.status != 1 || run.err != message) {
        std::string details = std::string(Tr("  expected: status 1, and on standard error ",
                                             "  attendu : le code 1, et sur la sortie d'erreur ")) +
                              Quoted(message) + "\n";
        details += std::string(Tr("  obtained: ", "  obtenu  : ")) +
                   (run.hung ? std::string(Tr("no end", "pas de fin"))
                             : (run.exited ? std::string(Tr("status ", "le code "))
                                           : std::string(Tr("signal ", "le signal "))) +
                                   std::to_string(run.status) + Tr(", and ", ", et ") + Quoted(run.err)) +
                   "\n";
        Report(subject,
               {"write-error",
                In(situation, Tr("the failed write must be reported, as par_valeur does.",
                                 "l'ecriture qui echoue doit etre signalee, comme le fait par_valeur.")),
                details,
                Tr("After the last line, check the stream: if (!std::cout) { ...; return 1; }",
                   "Apres la derniere ligne, testez le flux : if (!std::cout) { ... ; return 1; }")});
        return;
    }
    if (run.out != went_out) {
        Report(subject,
               {"write-error",
                In(situation, Tr("what reached standard output is not the transcript's first lines.",
                                 "ce qui est arrive sur la sortie standard n'est pas le debut du resultat.")),
                ExpectedAndObtained(went_out, run.out), ""});
    }
}

// --- Registration ---------------------------------------------------------

// A GoogleTest case that runs one check on one subject.
class Check : public testing::Test {
public:
    Check(Subject& subject, std::function<void(Subject&)> body) : subject_(subject), body_(std::move(body)) {}
    void TestBody() override
    {
        CurrentSubject() = &subject_;
        body_(subject_);
    }

private:
    Subject& subject_;
    std::function<void(Subject&)> body_;
};

void Add(const std::string& suite, const std::string& name, const std::function<void(Subject&)>& body)
{
    const bool several = Subjects().size() > 1;
    for (size_t n = 0; n < Subjects().size(); ++n) {
        Subject& subject = *Subjects()[n];
        ++subject.checks;
        const std::string test = several ? name + "/" + std::to_string(n + 1) : name;
        testing::RegisterTest(suite.c_str(), test.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [&subject, body]() -> Check* { return new Check(subject, body); });
    }
}

RunSetup WithArgs(std::vector<std::string> args)
{
    RunSetup setup;
    setup.args = std::move(args);
    return setup;
}

RunSetup WithInput(Input input)
{
    RunSetup setup;
    setup.input = input;
    return setup;
}

RunSetup WithOutput(Output output)
{
    RunSetup setup;
    setup.output = output;
    return setup;
}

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

// Under --strict, the program is par_valeur itself, or written as it is.
void RegisterStrictChecks()
{
    Add("Transcript", "ReachesAPipeOneWholeLinePerWrite", CheckOneWritePerLine);
    Add("Transcript", "AddressIsInTheStreamsForm", CheckStreamAddressForm);

    struct Failure {
        const char* name;
        Output output;
        int error;  // the errno of the failed write
        // The same failure on Windows, whose runtime reports some failures
        // differently: a write to a pipe without a reader fails there with
        // ERROR_NO_DATA, which the runtime turns into EINVAL; a write to a
        // handle opened for reading fails with ERROR_ACCESS_DENIED, which it
        // turns into EBADF, as POSIX has it. Both were measured against
        // Wine's msvcrt, not Microsoft's runtimes.
        int windows_error;
    };
    std::vector<Failure> failures = {
        {"ReadOnly", Output::ReadOnly, EBADF, EBADF},
        {"Closed", Output::Closed, EBADF, EBADF},
        {"PipeWithoutReader", Output::PipeWithoutReader, EPIPE, EINVAL},
    };
#ifndef _WIN32  // Windows has no device that is always full, and no pseudo-terminal.
    failures.insert(failures.begin(), {"FullDevice", Output::FullDevice, FullDeviceError(), 0});
    // The bytes themselves, which a screen does not show.
    Add("StandardOutput", "GetsTheTranscriptOrTheProgramFails/Terminal",
        [](Subject& subject) { CheckRun(subject, WithOutput(Output::Terminal)); });
#endif
    for (const Failure& failure : failures) {
        Add("StandardOutput", std::string("GetsTheTranscriptOrTheProgramFails/") + failure.name,
            [failure](Subject& subject) {
                CheckWriteFailure(subject, WithOutput(failure.output),
                                  subject.executable.windows ? failure.windows_error : failure.error, "");
            });
    }

#ifndef _WIN32
    // Where SIGPIPE keeps its default disposition, as in a shell, a pipe
    // whose reader has gone ends the program at its first write, by that
    // signal and without a word, as it ends any program in a pipeline.
    Add("StandardOutputWithoutReader", "EndsTheProgramBySigpipeWhereItIsNotIgnored", [](Subject& subject) {
        const RunSetup setup = WithOutput(Output::PipeWithoutReaderSigpipe);
        const Outcome& run = Run(subject, setup);
        if (run.hung || run.exited || run.status != SIGPIPE) {
            Report(subject,
                   {"sigpipe",
                    In(Situation(setup), std::string(Tr("SIGPIPE at its default must end the program, "
                                                        "as signal ",
                                                        "SIGPIPE par defaut doit arreter le programme, "
                                                        "signal ")) +
                                             std::to_string(SIGPIPE) +
                                             Tr("; it ended otherwise.", " ; il s'est termine autrement.")),
                    "",
                    Tr("Leave SIGPIPE as it is: signal(SIGPIPE, SIG_IGN) has no place here.",
                       "Laissez SIGPIPE tel quel : signal(SIGPIPE, SIG_IGN) n'a pas lieu d'etre.")});
        }
        CheckNothingOnError(subject, Situation(setup), run);
    });
#endif

    // A write that fails late, after the rest of the transcript went out,
    // must fail the run all the same: standard output takes the first four
    // lines, then fails at the last one.
    Add("StandardOutputFailingLate", "ReportsTheFailureAndKeepsWhatWentOut", [](Subject& subject) {
        const Outcome& whole = Run(subject, WithOutput(Output::File));
        const std::vector<std::string> lines = LinesOf(whole.out);
        if (whole.hung || lines.size() != 5) {
            CheckRun(subject, WithOutput(Output::File));
            return;
        }
        // Where the stack is placed at random, an address can have a digit
        // more or less from one run to the next: the run is made again
        // until its addresses are as long as the file's, each attempt a
        // run of its own (a byte more of environment, which changes
        // nothing else).
        const size_t four_lines = whole.out.size() - lines.back().size();
        RunSetup setup = WithOutput(Output::FailsAfter);
        setup.accepted = four_lines;
        for (int attempt = 0; attempt < 5; ++attempt) {
            setup.environment_growth = static_cast<size_t>(attempt);
            const Outcome& run = Run(subject, setup);
            if (AddressOfI(run.out).size() == AddressOfI(whole.out).size() &&
                AddressOfJ(run.out).size() == AddressOfJ(whole.out).size()) {
                break;
            }
        }
        const Outcome& run = Run(subject, setup);
        std::vector<std::string> expected =
            ExpectedLines(subject, AddressOfI(run.out), AddressOfJ(run.out), Settings().by_reference);
        expected.pop_back();
        // A file beyond its size limit on POSIX; on Windows, a write that
        // waited on a pipe whose reader then closed, which Wine's msvcrt
        // reports as EPIPE (ERROR_BROKEN_PIPE).
        CheckWriteFailure(subject, setup, subject.executable.windows ? EPIPE : EFBIG, Join(expected));
    });
}

}  // namespace

void RegisterChecks()
{
    Add("Transcript", "IsExactOnAPipe", [](Subject& subject) { CheckRun(subject, kFirstRun); });
    Add("Transcript", "IsExactInAFile",
        [](Subject& subject) { CheckRun(subject, WithOutput(Output::File)); });
    // On Linux and macOS the stack moves when the environment grows: a real
    // address moves with it, one typed in does not. Windows does not move
    // it, so there the checker cannot tell, and does not judge.
    Add("Transcript", "ShowsRealAddresses", [](Subject& subject) {
        if (subject.executable.windows) {
            return;
        }
        const Outcome& first = Run(subject, kFirstRun);
        RunSetup setup;
        setup.environment_growth = 4096 + 256;
        const Outcome& moved = Run(subject, setup);
        const std::string address_of_i = AddressOfI(first.out);
        const std::string address_of_j = AddressOfJ(first.out);
        if (first.hung || moved.hung || address_of_i.empty() || address_of_j.empty()) {
            return;
        }
        if (AddressOfI(moved.out) == address_of_i && AddressOfJ(moved.out) == address_of_j) {
            Report(subject,
                   {"real-addresses",
                    In("", std::string(Tr("the addresses do not move when the stack moves: i at ",
                                          "les adresses ne bougent pas quand la pile bouge : i en ")) +
                               address_of_i + Tr(" and j at ", " et j en ") + address_of_j +
                               Tr(" in every run. They are not the addresses of the program's variables.",
                                  " a chaque execution. Ce ne sont pas les adresses des variables du "
                                  "programme.")),
                    "",
                    Tr("Print &i and &j themselves, not addresses written into the text.",
                       "Affichez &i et &j eux-memes, pas des adresses ecrites dans le texte.")});
        }
    });

    struct ArgumentCase {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<ArgumentCase> argument_cases = {
        {"One", {"5"}},
        {"Many", ManyArguments()},
        {"EmptyStrings", {"", "", ""}},
        {"OptionLike", {"--help", "-h", "--version", "-v", "--", "-"}},
        {"FormatDirectives", {"%s%n%x", "{}", "\\n"}},
        // Windows limits a whole command line to 32767 characters.
        {"VeryLong", {std::string(30000, 'x')}},
        {"NotUtf8", {"\xff\xfe", "caf\xe9", "\x80\xc0"}},
    };
    for (const ArgumentCase& c : argument_cases) {
        Add("Arguments", std::string("LeaveTheTranscriptAndStatusUnchanged/") + c.name,
            [args = c.args](Subject& subject) { CheckRun(subject, WithArgs(args)); });
    }

    Add("StandardInput", "IsNeverRead/Closed",
        [](Subject& subject) { CheckRun(subject, WithInput(Input::Closed)); });
    Add("StandardInput", "IsNeverRead/SilentPipe",
        [](Subject& subject) { CheckRun(subject, WithInput(Input::SilentPipe)); });
    Add("StandardOutput", "GetsTheTranscript/NullDevice",
        [](Subject& subject) { CheckRun(subject, WithOutput(Output::NullDevice)); });

    if (Settings().strict) {
        RegisterStrictChecks();
    }
}
