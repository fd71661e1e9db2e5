// Fills the table of results from what the engine judged, a check a row
// and a program, and writes what the options ask for.

#include "results.h"

#include "cases.h"
#include "checker.h"
#include "engine.h"
#include "marks.h"
#include "paths.h"
#include "text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace {

const Text kBuild = {"the build", "la compilation"};

// Where an interrupted class's file goes: beside the one asked for, which
// keeps what an earlier class wrote there. grades.csv: grades.interrupted.csv.
std::string InterruptedName(const std::string& path)
{
    const std::filesystem::path asked = PathOf(path);
    std::filesystem::path partial = asked;
    partial.replace_filename(PathOf(TextOf(asked.stem()) + ".interrupted" + TextOf(asked.extension())));
    return TextOf(partial);
}

// Writes `text` whole into a file beside `path`, then puts it in its place:
// a checker killed meanwhile leaves the earlier file as it was.
bool WriteFile(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream file(PathOf(temporary), std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::cerr << "par_valeur_tests: " << Shown(path)
                      << Tr(": cannot be written\n", " : écriture impossible\n");
            std::error_code error;
            std::filesystem::remove(PathOf(temporary), error);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(PathOf(temporary), PathOf(path), error);
    if (error) {
        std::cerr << "par_valeur_tests: " << Shown(path)
                  << Tr(": cannot be written: ", " : écriture impossible : ") << error.message() << "\n";
        std::filesystem::remove(PathOf(temporary), error);
        return false;
    }
    return true;
}

// The class by reason, a row a reason: how many programs, then their names.
std::string ReasonsCsv(bool french)
{
    const char separator = french ? ';' : ',';
    std::string csv = french ? "\xEF\xBB\xBFRaison;Programmes;Noms\r\n" : "reason,programs,names\r\n";
    for (const ReasonGroup& group : Reasons()) {
        std::string names;
        for (const std::string& name : group.names) {
            names += (names.empty() ? "" : ", ") + name;
        }
        csv += CsvField(group.reason) + separator + std::to_string(group.names.size()) + separator +
               CsvField(names) + "\r\n";
    }
    return csv;
}

// The file asked for, or, for a class that was stopped, the one beside it,
// said on the terminal.
std::string Destination(const std::string& path)
{
    if (Interruption() == 0) {
        return path;
    }
    std::string partial = InterruptedName(path);
    std::cout << Tr("The programs judged are in ", "Les programmes jugés sont dans ") << Shown(partial);
    std::error_code error;
    if (std::filesystem::exists(PathOf(path), error)) {
        std::cout << Tr("; ", " ; ") << Shown(path) << Tr(" is left as it was.\n", " reste tel quel.\n");
    } else {
        std::cout << ".\n";
    }
    std::cout << std::flush;
    return partial;
}

double FromEnvironment(const char* variable, double otherwise)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return otherwise;
    }
    char* end = nullptr;
    const double number = std::strtod(value, &end);
    return *end == '\0' ? number : otherwise;
}

// A program's row: the build first for a student's sources, then each
// check that was run; a check that could not run for it (its sources did
// not build, the class stopped), not run.
StudentResult StudentOf(const Options& options, const Subject& subject, const std::vector<const Case*>& rows)
{
    StudentResult student;
    student.student = subject.name;
    student.platform_id = subject.platform_id;
    student.group = subject.group;
    student.given_name = subject.given_name;
    student.surname = subject.surname;
    student.original = subject.original;
    for (const Finding& finding : subject.findings) {
        student.faults.push_back(FindingText(finding));
    }
    student.seconds = static_cast<double>(subject.build_time.count() + subject.run_time.count()) / 1000;
    student.mark = Mark(options, subject);
    if (subject.from_sources) {
        CheckResult build;
        build.id = "build";
        build.name = Tr(kBuild);
        build.state = subject.built ? CheckState::Passes : CheckState::Fails;
        build.seconds = static_cast<double>(subject.build_time.count()) / 1000;
        build.faults = subject.built ? std::vector<std::string>{} : student.faults;
        student.checks.push_back(build);
    }
    std::vector<std::string> found;  // the faults' keys, as the checks found them
    for (const Case* row : rows) {
        CheckResult check;
        check.id = row->id;
        check.name = Tr(row->name);
        if (const RowJudgement* judged = Judgement(subject, *row); judged != nullptr) {
            check.state =
                judged->findings.empty() && judged->failures.empty() ? CheckState::Passes : CheckState::Fails;
            // A fault is the first check's that found it: a later check
            // that found no other repeats it.
            check.repeats = !judged->findings.empty() && judged->failures.empty();
            for (const Finding& finding : judged->findings) {
                check.faults.push_back(FindingText(finding));
                check.repeats =
                    check.repeats && std::find(found.begin(), found.end(), finding.key) != found.end();
            }
            std::transform(judged->findings.begin(), judged->findings.end(), std::back_inserter(found),
                           [](const Finding& finding) { return finding.key; });
            check.faults.insert(check.faults.end(), judged->failures.begin(), judged->failures.end());
            check.seconds = static_cast<double>(judged->time.count()) / 1000;
        }
        student.checks.push_back(check);
    }
    return student;
}

}  // namespace

Gradebook Results(const Options& options)
{
    Gradebook book;
    book.scale = options.scale;
    const std::vector<const Case*> rows = ChosenRows(options);
    const bool sources =
        std::any_of(Subjects().begin(), Subjects().end(),
                    [](const std::unique_ptr<Subject>& subject) { return subject->from_sources; });
    if (sources) {
        book.check_names.emplace_back(Tr(kBuild));
    }
    // A class of programs that none could be run: no column for checks
    // that ran on nothing.
    const bool any_built =
        std::any_of(Subjects().begin(), Subjects().end(),
                    [](const std::unique_ptr<Subject>& subject) { return subject->built; });
    if (any_built) {
        for (const Case* row : rows) {
            book.check_names.emplace_back(Tr(row->name));
        }
    }
    for (const auto& subject : Subjects()) {
        book.students.push_back(StudentOf(options, *subject, any_built ? rows : std::vector<const Case*>{}));
    }
    for (const LeftAside& file : LeftAsides()) {
        StudentResult student;
        student.student = file.name;
        student.left_aside = true;
        student.reason = file.reason;
        book.students.push_back(student);
    }
    return book;
}

bool WriteResults(const Options& options)
{
    if (options.csv.empty() && options.junit.empty() && !options.vpl) {
        return true;
    }
    const Gradebook book = Results(options);
    bool written = true;
    if (!options.csv.empty()) {
        const std::string path = Destination(options.csv);
        written = WriteFile(path, GradebookCsv(book, options.french)) && written;
        // Beside it, the class by reason: grades.csv, grades.reasons.csv.
        std::filesystem::path reasons = PathOf(path);
        reasons.replace_filename(PathOf(TextOf(reasons.stem()) + ".reasons" + TextOf(reasons.extension())));
        written = WriteFile(TextOf(reasons), ReasonsCsv(options.french)) && written;
    }
    if (!options.junit.empty()) {
        written = WriteFile(Destination(options.junit), JunitXml(book)) && written;
    }
    if (options.vpl) {
        // One learner's hand-in: every program's findings and checks count,
        // and its mark is the lowest of its programs'.
        StudentResult learner;
        learner.mark = book.scale;
        bool any = false;
        for (const StudentResult& student : book.students) {
            if (!student.left_aside) {
                learner.mark = any ? std::min(learner.mark, student.mark) : student.mark;
                any = true;
            }
            learner.faults.insert(learner.faults.end(), student.faults.begin(), student.faults.end());
            if (student.left_aside) {
                learner.faults.push_back(student.student + ": " + student.reason);
            }
            learner.checks.insert(learner.checks.end(), student.checks.begin(), student.checks.end());
        }
        learner.mark = any ? learner.mark : 0;
        std::cout << VplOutput(learner, book.scale, FromEnvironment("VPL_GRADEMIN", 0),
                               FromEnvironment("VPL_GRADEMAX", 10), options.french)
                  << std::flush;
    }
    return written;
}
