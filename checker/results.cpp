// Fills the table of results from GoogleTest's events, as each check of
// each program ends, and writes what the options ask for.

#include "results.h"

#include "checker.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

namespace {

std::map<const Subject*, std::vector<CheckResult>>& Recorded()
{
    static std::map<const Subject*, std::vector<CheckResult>> recorded;
    return recorded;
}

// The check's name, without the program's number that it has in a class,
// and the program: the one there is, or the one of that number.
std::string CheckName(const testing::TestInfo& info, const Subject*& subject)
{
    std::string name = std::string(info.test_suite_name()) + "." + info.name();
    subject = nullptr;
    if (Subjects().size() == 1) {
        subject = Subjects().front().get();
    } else if (Subjects().size() > 1) {
        const size_t slash = name.rfind('/');
        const size_t number =
            slash == std::string::npos ? 0 : std::strtoul(name.c_str() + slash + 1, nullptr, 10);
        if (number >= 1 && number <= Subjects().size()) {
            subject = Subjects()[number - 1].get();
        }
        name.resize(slash == std::string::npos ? name.size() : slash);
    }
    return name;
}

class Recorder : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*info*/) override
    {
        faults_.clear();
    }

    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed()) {
            return;
        }
        std::string message = result.message();
        // ADD_FAILURE()'s own first line.
        const std::string failed = "Failed\n";
        if (message.compare(0, failed.size(), failed) == 0) {
            message.erase(0, failed.size());
        }
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        faults_.push_back(message);
    }

    void OnTestEnd(const testing::TestInfo& info) override
    {
        const Subject* subject = nullptr;
        CheckResult check;
        check.name = CheckName(info, subject);
        if (subject == nullptr) {
            return;
        }
        check.state = info.result()->Failed() ? CheckState::Fails : CheckState::Passes;
        check.faults = faults_;
        check.seconds = static_cast<double>(info.result()->elapsed_time()) / 1000;
        Recorded()[subject].push_back(check);
    }

    std::vector<std::string> faults_;
};

const char* const kBuild = "Build";

std::string Whole(const Finding& finding)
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

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) {
        std::cerr << "par_valeur_tests: " << Shown(path)
                  << Tr(": cannot be written\n", " : écriture impossible\n");
        return false;
    }
    return true;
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

// A program's row: each of the checks named, the build first for a
// student's sources; a check that did not run for it, not run.
StudentResult StudentOf(const Subject& subject, const std::vector<std::string>& names)
{
    StudentResult student;
    student.student = subject.name;
    student.platform_id = subject.platform_id;
    student.group = subject.group;
    student.given_name = subject.given_name;
    student.surname = subject.surname;
    student.original = subject.original;
    for (const Finding& finding : subject.findings) {
        student.faults.push_back(Whole(finding));
    }
    student.seconds = static_cast<double>(subject.build_time.count()) / 1000;
    const std::vector<CheckResult>& recorded = Recorded()[&subject];
    for (const std::string& name : names) {
        if (name == kBuild) {
            if (subject.from_sources) {
                CheckResult build;
                build.name = name;
                build.state = subject.built ? CheckState::Passes : CheckState::Fails;
                build.seconds = student.seconds;
                build.faults = subject.built ? std::vector<std::string>{} : student.faults;
                student.checks.push_back(build);
            }
            continue;
        }
        const auto found = std::find_if(recorded.begin(), recorded.end(),
                                        [&name](const CheckResult& check) { return check.name == name; });
        CheckResult check;
        check.name = name;
        if (found != recorded.end()) {
            check = *found;
            student.seconds += found->seconds;
        }
        student.checks.push_back(check);
    }
    // Its runs, made before the checks read them (engine.cpp).
    student.seconds += static_cast<double>(subject.check_time.count()) / 1000;
    return student;
}

}  // namespace

void RecordResults()
{
    testing::UnitTest::GetInstance()->listeners().Append(new Recorder);
}

Gradebook Results()
{
    Gradebook book;
    const bool sources =
        std::any_of(Subjects().begin(), Subjects().end(),
                    [](const std::unique_ptr<Subject>& subject) { return subject->from_sources; });
    if (sources) {
        book.check_names.emplace_back(kBuild);
    }
    for (const auto& subject : Subjects()) {
        for (const CheckResult& check : Recorded()[subject.get()]) {
            if (std::find(book.check_names.begin(), book.check_names.end(), check.name) ==
                book.check_names.end()) {
                book.check_names.push_back(check.name);
            }
        }
    }
    for (const auto& subject : Subjects()) {
        book.students.push_back(StudentOf(*subject, book.check_names));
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

bool WriteResults()
{
    const Options& options = Settings();
    if (options.csv.empty() && options.junit.empty() && !options.vpl) {
        return true;
    }
    const Gradebook book = Results();
    bool written = true;
    if (!options.csv.empty()) {
        written = WriteFile(options.csv, GradebookCsv(book, options.french)) && written;
    }
    if (!options.junit.empty()) {
        written = WriteFile(options.junit, JunitXml(book)) && written;
    }
    if (options.vpl) {
        // One learner's hand-in: every program's findings and checks count.
        StudentResult learner;
        for (const StudentResult& student : book.students) {
            learner.faults.insert(learner.faults.end(), student.faults.begin(), student.faults.end());
            if (student.left_aside) {
                learner.faults.push_back(student.student + ": " + student.reason);
            }
            learner.checks.insert(learner.checks.end(), student.checks.begin(), student.checks.end());
        }
        std::cout << VplOutput(learner, FromEnvironment("VPL_GRADEMIN", 0),
                               FromEnvironment("VPL_GRADEMAX", 10), options.french)
                  << std::flush;
    }
    return written;
}
