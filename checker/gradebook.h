// What a teacher takes away from a check of a class: a grade book for a
// spreadsheet (CSV), a JUnit XML report for GitLab, GitHub and GitHub
// Classroom, and what Moodle's VPL reads from an evaluation. Written from
// a plain table of results, which the checker fills once its checks ran.
#ifndef PAR_VALEUR_CHECKER_GRADEBOOK_H
#define PAR_VALEUR_CHECKER_GRADEBOOK_H

#include <string>
#include <vector>

enum class CheckState { Passes, Fails, NotRun };

// One check of one student's program.
struct CheckResult {
    std::string id;    // the check's identifier, "transcript-pipe" say; "build" for the build
    std::string name;  // its name in the reader's language, "the transcript, on a pipe" say
    CheckState state = CheckState::NotRun;
    bool repeats = false;             // it fails only with faults that an earlier check found
    std::vector<std::string> faults;  // the faults it found, each one whole, first line its title
    double seconds = 0;
};

// One row of the grade book.
struct StudentResult {
    std::string student;      // the platform's name, or the file's
    std::string platform_id;  // or ""
    bool left_aside = false;  // not a program, not counted; `reason` says why
    std::string reason;
    std::vector<std::string> faults;  // each fault once, in the order found: its title, then its lines
    std::vector<CheckResult> checks;  // in the order they ran
    double mark = 0;                  // on 0..the book's scale, the faults weighed (marks.h)
    double seconds = 0;               // its build and its runs, their own time, not waiting for a job
    [[nodiscard]] bool Passes() const
    {
        return !left_aside && faults.empty();
    }
};

struct Gradebook {
    double scale = 20;                     // the marks are on 0..scale
    std::vector<std::string> check_names;  // the columns, every check any program had
    std::vector<StudentResult> students;
};

// The grade book: a row a student, their mark, a column a check, where a
// fault shows in the column of the check that found it first, and the
// later ones that found only it say "same fault". In French, ';'
// between fields, a decimal comma and a byte order mark, as a French Excel
// opens UTF-8 right; in English, ','.
std::string GradebookCsv(const Gradebook& book, bool french);

// A test suite a program, a test case a check, a failure a fault.
std::string JunitXml(const Gradebook& book);

// One student's evaluation as VPL reads it: each fault a comment block,
// then the grade, their mark out of `scale` put on the scale from `min` to
// `max` (no program, the minimum).
std::string VplOutput(const StudentResult& student, double scale, double min, double max, bool french);

// A field of a CSV, quoted where it must be.
std::string CsvField(const std::string& text);

// `text` with the characters that XML reserves escaped, and the control
// characters that it cannot hold written as U+FFFD.
std::string XmlEscaped(const std::string& text);

#endif
