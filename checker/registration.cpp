// The adapter between the table of cases and GoogleTest: one case a row
// and a program, whose body runs the row's check and tells GoogleTest
// what it found. Everything GoogleTest is told is told here, from the
// case's own body: never from a listener, where GoogleTest holds its lock.

#include "cases.h"
#include "engine.h"
#include "messages.h"
#include "runs.h"
#include "text.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>

bool Record(Subject& subject, Finding finding)
{
    if (std::any_of(subject.findings.begin(), subject.findings.end(),
                    [&finding](const Finding& found) { return found.key == finding.key; })) {
        return false;
    }
    subject.findings.push_back(std::move(finding));
    return true;
}

std::vector<std::string> Intercepted(const std::function<void()>& body)
{
    std::vector<std::string> failures;
    testing::TestPartResultArray reported;
    const testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
    try {
        body();
    } catch (const std::exception& error) {
        failures.emplace_back(error.what());
    }
    for (int n = 0; n < reported.size(); ++n) {
        if (reported.GetTestPartResult(n).failed()) {
            failures.push_back(FirstLine(reported.GetTestPartResult(n).message()));
        }
    }
    return failures;
}

RowJudgement JudgeRow(Subject& subject, const Case& row, size_t failed_before)
{
    Checking checking{subject, {}};
    // A program that cannot be started is told so once, by the first row,
    // not as every fault its missing output would show.
    if (&row != &Cases().front() && !Run(subject, kFirstRun).started) {
        return {};
    }
    // What kept the checker itself from checking: what its own calls
    // report while the check runs (the launchers' EXPECT_*, kept here,
    // not given to GoogleTest), an exception, and what the runs add to
    // the subject's checker_failures.
    for (const std::string& failure : Intercepted([&checking, &row]() { row.check(checking, row); })) {
        subject.checker_failures.push_back(message::CheckerFailure(failure));
    }
    RowJudgement judgement;
    for (Finding& finding : checking.findings) {
        judgement.findings.push_back(finding);
        Record(subject, std::move(finding));
    }
    judgement.failures.assign(subject.checker_failures.begin() + static_cast<std::ptrdiff_t>(failed_before),
                              subject.checker_failures.end());
    return judgement;
}

namespace {

// A GoogleTest case that tells what one row's check found on one subject:
// judged already (engine.cpp), or now.
class CheckCase : public testing::Test {
public:
    CheckCase(Subject& subject, const Case& row) : subject_(subject), row_(row) {}

    void TestBody() override
    {
        const RowJudgement* judged = Judgement(subject_, row_);
        const RowJudgement judgement =
            judged != nullptr ? *judged : JudgeRow(subject_, row_, subject_.checker_failures.size());
        for (const Finding& finding : judgement.findings) {
            std::string message = finding.title + "\n" + finding.details;
            if (!finding.hint.empty()) {
                message += "  " + finding.hint + "\n";
            }
            ADD_FAILURE() << message;
        }
        for (const std::string& failure : judgement.failures) {
            ADD_FAILURE() << failure;
        }
    }

private:
    Subject& subject_;
    const Case& row_;
};

}  // namespace

void RegisterChecks()
{
    const bool several = Subjects().size() > 1;
    for (const Case& row : Cases()) {
        if (row.level == Level::Strict && !Settings().strict) {
            continue;
        }
        for (size_t n = 0; n < Subjects().size(); ++n) {
            Subject& subject = *Subjects()[n];
            if (!subject.built) {
                continue;
            }
            ++subject.checks;
            const std::string test = several ? row.name + "/" + std::to_string(n + 1) : row.name;
            testing::RegisterTest(row.suite, test.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [&subject, &row]() -> CheckCase* { return new CheckCase(subject, row); });
        }
    }
}
