// What the checker's rooms share: what it was asked to check (main.cpp),
// the programs and what their checks found, the language of its texts.
// The checks themselves are declared in checks.h, their table in cases.h,
// their texts in messages.h.
#ifndef PAR_VALEUR_CHECKER_CHECKER_H
#define PAR_VALEUR_CHECKER_CHECKER_H

#include "executable.h"
#include "launcher.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

// How the checker was started: read once from its command line (main.cpp),
// then handed, as a constant, to what it steers.
struct Options {
    std::vector<std::string> emulator;  // the command that starts a program (qemu-i386, say)
    bool strict = false;                // par_valeur's own promises too, beyond the lesson's
    bool msvc_addresses = false;        // --strict: Microsoft's form is the stream's
    bool by_reference = false;          // the exercise: fonc(long& j)
    bool french = false;
    std::vector<std::string> only;             // the identifiers of the checks to run, or all of the level
    std::string csv;                           // where to write the class's grade book, if anywhere
    std::string junit;                         // where to write the JUnit XML report, if anywhere
    bool vpl = false;                          // print what Moodle's VPL reads, in place of the report
    unsigned jobs = 0;                         // builds, programs and runs at a time; 0: the cores
    std::chrono::milliseconds build_limit{0};  // how long a build may last; 0: kBuildLimit
    std::chrono::milliseconds run_limit{0};    // how long a run may last; 0: kHangLimit
    double scale = 20;                         // a mark is on 0..scale (marks.h)
    std::map<std::string, double> weights;     // the criteria's weights set by --weights=FILE
    std::string standard;                      // --std: the students' sources built in it, "c++20"; or ""
};

// The language of every text the checker writes, as a locale is: one for
// the process, set by main.cpp before its first line (from the user's
// locale, then --lang), read by every text below.
void SetFrench(bool french);
bool French();

// The text in the user's language.
inline const char* Tr(const char* english, const char* french)
{
    return French() ? french : english;
}

// A text in both languages, for a table; empty when both are null.
struct Text {
    const char* english = nullptr;
    const char* french = nullptr;
};

inline const char* Tr(const Text& text)
{
    return Tr(text.english, text.french);
}

// One fault that a check found, told once however many runs show it.
struct Finding {
    std::string key;      // what makes two findings the same fault
    std::string title;    // one sentence, one line
    std::string details;  // expected and obtained, lines that start with two spaces
    std::string hint;     // the likely mistake, or ""
};

// A finding as one text: its title, its lines, then its hint; the same
// for the terminal, the grade book, JUnit and VPL (report.cpp).
std::string FindingText(const Finding& finding);

// A run of the program: the same arguments and streams give the same run,
// which is made once and kept.
struct RunSetup {
    std::vector<std::string> args;
    Input input = Input::Empty;
    Output output = Output::Pipe;
    size_t accepted = 0;
    size_t environment_growth = 0;
    bool operator<(const RunSetup& other) const;
};

// A program being checked, and what its checks found.
struct Subject {
    std::string name;  // as the user wrote it, or as found in a folder
    std::string path;  // absolute
    Executable executable;
    std::map<RunSetup, Outcome> runs;
    std::chrono::milliseconds first_run_time{0};  // how long the first run took (runs.h)
    std::chrono::milliseconds run_time{0};        // its runs' own time, summed, not waiting for a job
    bool ended_by_itself = true;                  // false once a run had to be killed
    std::vector<Finding> findings;
    // What kept the checker itself from checking, each a sentence
    // (message::CheckerFailure): never a fault of the program, and no
    // verdict on it (report.cpp), status 2.
    std::vector<std::string> checker_failures;
    int checks = 0;     // how many of the table's rows were run on it
    bool told = false;  // its line of the class is printed already
    // A student's sources, built by the checker (sources.h).
    bool from_sources = false;
    bool built = true;        // false: no program, its checks are not run
    std::string platform_id;  // the course platform's ID for the student, or ""
    std::chrono::milliseconds build_time{0};
    std::string group;       // the group folders from the class's folder, "TD1" or "L1/TD2", or ""
    std::string given_name;  // the platform's name split (sources.h), or ""
    std::string surname;
    std::string original;  // the names of the submission's parts as downloaded, or ""
};

// A file of a folder that is not a program that this checker runs.
struct LeftAside {
    std::string name;
    std::string reason;
};

std::vector<std::unique_ptr<Subject>>& Subjects();
std::vector<LeftAside>& LeftAsides();

// Records `finding` for `subject`, unless the same fault is already there.
// Returns whether it was new.
bool Record(Subject& subject, Finding finding);

// Tells the findings to a learner or a teacher, once the checks have run
// (report.cpp): one program in full, or a class a line a program.
void PrintReport(const Options& options);
// The exit status once the checks have run: 0 when every program passes,
// 1 when one fails, 2 when the checker itself could not check one.
int Verdict();

#endif
