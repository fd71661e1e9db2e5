// The checks on recorded runs: each row a program told by the runs that it
// makes, and what one check of the table must find in them, or nothing.
// No program is started: every run that the table's rows make is recorded
// beforehand, and a check that asked for another would find a program that
// cannot start, which fails its row. The edges of what a real program can
// hardly be made to show are here: an address at 64 KiB exactly, one
// above what a 64-bit system maps, two frames 64 KiB apart.

#include "cases.h"
#include "checks.h"
#include "launcher.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {

// What a program writes for i and j, in the first run, in the run whose
// environment grew (its stack moved), and in every other run.
struct Addresses {
    const char* i;
    const char* j;
    const char* moved_i;
    const char* moved_j;
    const char* other_j = nullptr;  // j in the runs with arguments, where it differs
};

// How the first run of the program ended, when not as the lesson's does.
void EndsWell(Outcome& /*run*/) {}
void Hangs(Outcome& run)
{
    run.exited = false;
    run.hung = true;
}
void AbortsOutOfMemory(Outcome& run)
{
    run.exited = false;
    run.status = SIGABRT;
    run.err = "terminate called after throwing an instance of 'std::bad_alloc'\n  what():  std::bad_alloc\n";
}
// MinGW's abort() after an uncaught exception: status 3.
void ExitsThreeOutOfMemory(Outcome& run)
{
    run.status = 3;
    run.err = "terminate called after throwing an instance of 'std::bad_alloc'\n  what():  std::bad_alloc\n";
}
#ifndef _WIN32
void ExceedsTheFileSize(Outcome& run)
{
    run.exited = false;
    run.status = SIGXFSZ;
}
#endif
void ReturnsOne(Outcome& run)
{
    run.status = 1;
}

struct Row {
    const char* program;  // what the row is
    const char* check;    // the table's row whose check runs
    bool windows;
    int bits;
    Addresses addresses;
    void (*first_run)(Outcome&);
    const char* finds;  // the start of the first finding's title, or "" for none
};

const Addresses kOnTheStack{"0x7ffd5c3a1e08", "0x7ffd5c3a1de8", "0x7ffd5c3a0e08", "0x7ffd5c3a0de8"};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {"the lesson on Linux", "real-addresses", false, 64, kOnTheStack, EndsWell, ""},
        {"j cast to a pointer: 0x4",
         "real-addresses",
         false,
         64,
         {"0x7ffd5c3a1e08", "0x4", "0x7ffd5c3a0e08", "0x4"},
         EndsWell,
         "The address of j, 0x4, cannot be a variable's: no system puts a variable in the first 64 KiB"},
        {"j 8 bytes below 64 KiB",
         "real-addresses",
         false,
         64,
         {"0x10010", "0xfff8", "0x11010", "0x10ff8"},
         EndsWell,
         "The address of j, 0xfff8, cannot be a variable's"},
        {"both from 64 KiB on",
         "real-addresses",
         false,
         64,
         {"0x10020", "0x10000", "0x11020", "0x11000"},
         EndsWell,
         ""},
        {"i at 2^48, above what a 64-bit system maps",
         "real-addresses",
         false,
         64,
         {"0x1000000000010", "0x1000000000000", "0x1000000001010", "0x1000000001000"},
         EndsWell,
         "The address of i, 0x1000000000010, cannot be a variable's"},
        {"a 32-bit program high in its space",
         "real-addresses",
         false,
         32,
         {"0xffffd010", "0xffffd000", "0xffffc010", "0xffffc000"},
         EndsWell,
         ""},
        {"two frames 64 KiB apart",
         "real-addresses",
         false,
         64,
         {"0x7ffd5c3b1e00", "0x7ffd5c3a1e00", "0x7ffd5c3b0e00", "0x7ffd5c3a0e00"},
         EndsWell,
         ""},
        {"j 64 KiB and 8 bytes below i: a global",
         "real-addresses",
         false,
         64,
         {"0x7ffd5c3b1e08", "0x7ffd5c3a1e00", "0x7ffd5c3b0e08", "0x7ffd5c3a0e00"},
         EndsWell,
         "The address of j, 0x7ffd5c3a1e00, is 65544 bytes from i's"},
        {"both typed in",
         "real-addresses",
         false,
         64,
         {"0x7ffd5c3a1e08", "0x7ffd5c3a1de8", "0x7ffd5c3a1e08", "0x7ffd5c3a1de8"},
         EndsWell,
         "The addresses do not move when the stack moves"},
        {"j typed in",
         "real-addresses",
         false,
         64,
         {"0x7ffd5c3a1e08", "0x7ffd5c3a1de8", "0x7ffd5c3a0e08", "0x7ffd5c3a1de8"},
         EndsWell,
         "The address of j, 0x7ffd5c3a1de8, stays the same when the stack moves"},
        {"j elsewhere when given an argument",
         "real-addresses",
         false,
         64,
         {"0x7ffd5c3a1e08", "0x7ffd5c3a1de8", "0x7ffd5c3a0e08", "0x7ffd5c3a0de8", "0x7ffd5c3a1dc8"},
         EndsWell,
         "i and j are not at the same distance in every run"},
        {"the lesson on Windows, which does not move the stack",
         "real-addresses",
         true,
         64,
         {"0x61fe1c", "0x61fdf0", "0x61fe1c", "0x61fdf0"},
         EndsWell,
         ""},
        {"far apart on Windows: neither named",
         "real-addresses",
         true,
         64,
         {"0x61fe1c", "0x4c7030", "0x61fe1c", "0x4c7030"},
         EndsWell,
         "i at 0x61fe1c and j at 0x4c7030 are 1412588 bytes apart: one of the two is not on the stack"},
        {"a program that hangs", "transcript-pipe", false, 64, kOnTheStack, Hangs,
         "The program had not ended after 10 s"},
        {"new[] of a size gone wrong on Linux", "transcript-pipe", false, 64, kOnTheStack, AbortsOutOfMemory,
         "The program ran out of memory: it was ended by an exception std::bad_alloc"},
        {"new[] of a size gone wrong, MinGW's abort",
         "transcript-pipe",
         true,
         32,
         {"0x61fe1c", "0x61fdf0", "0x61fe1c", "0x61fdf0"},
         ExitsThreeOutOfMemory,
         "The program ran out of memory: it was ended by an exception std::bad_alloc"},
#ifndef _WIN32
        {"a trace past the file size limit", "transcript-pipe", false, 64, kOnTheStack, ExceedsTheFileSize,
         "The program was ended by signal SIGXFSZ"},
#endif
        {"return 1", "transcript-pipe", false, 64, kOnTheStack, ReturnsOne,
         "The program ended with status 1"},
    };
    return rows;
}

// Every run that the lesson's rows make, recorded for `row`'s program.
void Record(Subject& subject, const Row& row)
{
    for (const Case& each : Cases()) {
        const RunSetup& setup = each.setup;
        if (subject.runs.count(setup) != 0) {
            continue;
        }
        const Addresses& at = row.addresses;
        const bool moved = setup.environment_growth > 0;
        const char* j =
            moved ? at.moved_j : (!setup.args.empty() && at.other_j != nullptr ? at.other_j : at.j);
        Outcome run;
        run.exited = true;
        run.status = 0;
        run.out = Join(ExpectedLines(subject, moved ? at.moved_i : at.i, j, false));
        if (!(setup < RunSetup{}) && !(RunSetup{} < setup)) {
            row.first_run(run);
        }
        subject.runs.emplace(setup, run);
    }
}

// Runs `row`; "" when it holds, else what went wrong.
std::string Try(const Row& row)
{
    Subject subject;
    subject.name = row.program;
    subject.path = "/a/program/that/is/not/there";  // a run not recorded cannot start
    subject.executable.windows = row.windows;
    subject.executable.address_bits = row.bits;
    Record(subject, row);
    const size_t recorded = subject.runs.size();
    const Case* check = nullptr;
    for (const Case& each : Cases()) {
        if (std::string(each.id) == row.check) {
            check = &each;
        }
    }
    if (check == nullptr) {
        return std::string("no row ") + row.check + " in the table";
    }
    const Options options;  // the lesson's checks, as the checker runs them by default
    Checking checking{options, subject, {}};
    check->check(checking, *check);
    if (subject.runs.size() != recorded) {
        return "the check made a run that the row did not record";
    }
    const std::string first = checking.findings.empty() ? "" : checking.findings.front().title;
    if (std::string(row.finds).empty()) {
        return first.empty() ? "" : "found \"" + first + "\", where nothing is wrong";
    }
    if (first.rfind(row.finds, 0) != 0) {
        return "found \"" + (first.empty() ? std::string("nothing") : first) + "\", not \"" + row.finds +
               "...\"";
    }
    return "";
}

}  // namespace

int main()
{
    int failed = 0;
    for (const Row& row : Rows()) {
        const std::string wrong = Try(row);
        std::cout << (wrong.empty() ? "ok      " : "FAILED  ") << row.program << " (" << row.check << ")"
                  << (wrong.empty() ? "" : ": " + wrong) << "\n";
        failed += wrong.empty() ? 0 : 1;
    }
    std::cout << Rows().size() - static_cast<size_t>(failed) << " of " << Rows().size() << " rows hold\n";
    return failed == 0 ? 0 : 1;
}
