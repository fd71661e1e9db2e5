// What the checker says: for one program, each fault once, as a sentence
// with what was expected and what came and, where a common mistake
// explains it, a hint; for a class, one line per program and a total, and
// the total; the grade book and the other files are results.cpp's.

#include "checker.h"
#include "checks.h"
#include "engine.h"
#include "marks.h"
#include "messages.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

bool Passes(const Subject& subject)
{
    return subject.findings.empty();
}

// How far apart the two addresses are, in bytes, or -1 when either is not
// a hexadecimal number.
long long Distance(const std::string& a, const std::string& b)
{
    char* end_a = nullptr;
    char* end_b = nullptr;
    const unsigned long long x = std::strtoull(a.c_str(), &end_a, 16);
    const unsigned long long y = std::strtoull(b.c_str(), &end_b, 16);
    if (a.empty() || b.empty() || *end_a != '\0' || *end_b != '\0') {
        return -1;
    }
    return static_cast<long long>(x > y ? x - y : y - x);
}

std::string Level(const Options& options)
{
    std::string level = options.by_reference ? Tr("the exercise, fonc(long& j)", "l'exercice, fonc(long& j)")
                                             : Tr("the lesson, fonc(long j)", "la leçon, fonc(long j)");
    if (options.strict) {
        level +=
            Tr(", and par_valeur's own promises (--strict)", ", et les promesses de par_valeur (--strict)");
    }
    return level;
}

// Details, one line each: each line shown as it may reach a terminal.
std::string ShownLines(const std::string& details)
{
    std::string shown;
    for (const std::string& line : LinesOf(details)) {
        shown += line.back() == '\n' ? Shown(line.substr(0, line.size() - 1)) + "\n" : Shown(line);
    }
    return shown;
}

// One program, told in full.
void PrintSubject(const Options& options, const Subject& subject)
{
    std::cout << Tr("Checking ", "Vérification de ") << Shown(subject.name) << " (" << Level(options)
              << ")\n";
    if (Passes(subject)) {
        // What the first run showed, a pipe without arguments.
        const auto first = subject.runs.find(RunSetup{});
        const std::string out = first == subject.runs.end() ? "" : first->second.out;
        const std::string address_of_i = Shown(AddressOfI(out));
        const std::string address_of_j = Shown(AddressOfJ(out));
        const long long distance = Distance(address_of_i, address_of_j);
        if (options.by_reference) {
            // What the output shows, however the program got there (a
            // reference, or a pointer printed as j).
            std::cout << Tr("  The address printed for j is i's, ",
                            "  L'adresse affichée pour j est celle de i, ")
                      << address_of_i << ".\n";
            std::cout << Tr(
                "  j goes from 4 to 5 in fonc(), and so does i: back in main(), i is 5.\n",
                "  j passe de 4 à 5 dans fonc(), et i aussi : de retour dans main(), i vaut 5.\n");
        } else {
            std::cout << Tr("  i is at ", "  i est en ") << address_of_i << Tr(", j at ", ", j en ")
                      << address_of_j;
            if (distance >= 0) {
                std::cout << Tr(": two variables, ", " : deux variables, à ") << distance
                          << Tr(" bytes apart.\n", " octets l'une de l'autre.\n");
            } else {
                std::cout << Tr(": two variables.\n", " : deux variables.\n");
            }
            std::cout << Tr(
                "  j goes from 4 to 5 in fonc(); back in main(), i is still 4: j was a copy.\n",
                "  j passe de 4 à 5 dans fonc() ; de retour dans main(), i vaut encore 4 : j était une "
                "copie.\n");
        }
        std::cout << Tr("Verdict: ", "Verdict : ") << Shown(subject.name) << Tr(" passes the ", " passe les ")
                  << subject.checks << Tr(" checks.\n", " vérifications.\n");
        return;
    }
    for (const Finding& finding : subject.findings) {
        std::cout << Tr("FAULT  ", "DÉFAUT  ") << ShownLines(FindingText(finding)) << "\n";
    }
    const size_t faults = subject.findings.size();
    std::cout << Tr("Verdict: ", "Verdict : ") << Shown(subject.name) << Tr(" FAILS: ", " ÉCHOUE (") << faults
              << (faults == 1 ? Tr(" fault", " défaut") : Tr(" faults", " défauts")) << Tr(" in ", " sur ")
              << subject.checks
              << (subject.checks == 1 ? Tr(" check.\n", " vérification).\n")
                                      : Tr(" checks.\n", " vérifications).\n"));
}

// A class was stopped by a signal before every program was judged.
bool Interrupted()
{
    return Interruption() != 0 && Subjects().size() < ClassSize();
}

// The programs of a class by why they fail, a line a reason.
void PrintReasons()
{
    std::cout << Tr("By reason:\n", "Par raison :\n");
    for (const ReasonGroup& group : Reasons()) {
        std::string names;
        for (const std::string& name : group.names) {
            names += (names.empty() ? "" : ", ") + Shown(name);
        }
        std::cout << "  " << Shown(group.reason) << Tr(": ", " : ") << group.names.size() << " (" << names
                  << ")\n";
    }
}

// A class: one line a program (unless the engine printed it as it came),
// then the total.
void PrintClass()
{
    size_t passed = 0;
    for (const auto& subject : Subjects()) {
        passed += Passes(*subject) ? 1U : 0U;
        if (!subject->told) {
            PrintClassLine(*subject);
        }
    }
    // The class by reason, once more than one program was judged.
    if (Subjects().size() > 1) {
        PrintReasons();
    }
    for (const LeftAside& file : LeftAsides()) {
        std::cout << Tr("aside    ", "écarté   ") << Shown(file.name) << "  " << Shown(file.reason) << "\n";
    }
    if (Interrupted()) {
        std::cout << message::InterruptedAfter(Subjects().size(), ClassSize(), Interruption()) << "\n";
        // The teacher's list of what to check again.
        std::string names;
        for (const std::string& name : NotJudged()) {
            names += (names.empty() ? "" : ", ") + Shown(name);
        }
        if (!names.empty()) {
            std::cout << Tr("Not judged: ", "Non jugés : ") << names << ".\n";
        }
    }
    const size_t count = Subjects().size();
    const size_t failed = count - passed;
    const size_t aside = LeftAsides().size();
    std::cout << Tr("Verdict: ", "Verdict : ") << count
              << (count == 1 ? Tr(" program, ", " programme, ") : Tr(" programs, ", " programmes, "))
              << passed << (passed == 1 ? Tr(" passes, ", " passe, ") : Tr(" pass, ", " passent, ")) << failed
              << (failed == 1 ? Tr(" fails", " échoue") : Tr(" fail", " échouent"));
    if (aside > 0) {
        std::cout << Tr("; ", " ; ") << aside
                  << (aside == 1 ? Tr(" file left aside", " fichier écarté")
                                 : Tr(" files left aside", " fichiers écartés"));
    }
    std::cout << ".\n";
}

// What kept the checker from checking, one line each on standard error:
// no verdict then, on any program. Returns whether there was any.
bool PrintCheckerFailures()
{
    // The first cause is told; what followed from it would only repeat it.
    const auto failed =
        std::find_if(Subjects().begin(), Subjects().end(), [](const std::unique_ptr<Subject>& subject) {
            return !subject->checker_failures.empty();
        });
    if (failed == Subjects().end()) {
        return false;
    }
    std::cerr << "par_valeur_tests: " << Shown((*failed)->name) << Tr(": ", " : ")
              << Shown((*failed)->checker_failures.front()) << "\n";
    return true;
}

}  // namespace

void PrintClassLine(const Subject& subject)
{
    if (Passes(subject)) {
        std::cout << Tr("passes   ", "passe    ") << Shown(subject.name) << "\n";
    } else {
        std::cout << Tr("FAILS    ", "ÉCHOUE   ") << Shown(subject.name) << "  "
                  << Shown(subject.findings.front().title) << "\n";
    }
}

std::string FindingText(const Finding& finding)
{
    std::string text = finding.title + "\n" + finding.details;
    if (!finding.hint.empty()) {
        text += std::string(Tr("  Hint: ", "  Piste : ")) + finding.hint;
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

void PrintReport(const Options& options)
{
    // Under --vpl, what VPL reads takes the place of the report (results.cpp).
    if (options.vpl) {
        PrintCheckerFailures();
        return;
    }
    if (!PrintCheckerFailures()) {
        if (Subjects().size() == 1 && LeftAsides().empty() && !Interrupted()) {
            PrintSubject(options, *Subjects().front());
        } else {
            PrintClass();
        }
    }
    std::cout << std::flush;
}

int Verdict()
{
    const bool checker_failed =
        std::any_of(Subjects().begin(), Subjects().end(), [](const std::unique_ptr<Subject>& subject) {
            return !subject->checker_failures.empty();
        });
    if (checker_failed) {
        return 2;
    }
    const bool one_fails =
        std::any_of(Subjects().begin(), Subjects().end(),
                    [](const std::unique_ptr<Subject>& subject) { return !Passes(*subject); });
    return one_fails ? 1 : 0;
}
