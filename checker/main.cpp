// par_valeur_tests: checks that a program writes par_valeur's transcript and
// behaves as the lesson says, as a learner or a teacher runs it:
//
//   par_valeur_tests --program=PATH... [--strict] [--passing=by-reference] [--lang=fr|en] [--csv=FILE]
//                    [--junit=FILE] [--vpl] [--jobs=N] [--build-limit=SECONDS] [--run-limit=SECONDS]
//                    [--only=ID,...]
//   par_valeur_tests --list-checks
//
// PATH is a program, or a folder whose programs are checked one by one; a
// source, or a folder of students' hand-ins, is built first (sources.cpp).
// options.cpp reads the command line, inputs.cpp what it gives to check;
// cases.cpp holds the table of checks, engine.cpp runs them, report.cpp
// and results.cpp tell what they found. For maintainers, --emulator=WORD
// (each word of a command that starts the program, such as qemu-i386).

#include "checker.h"
#include "console.h"
#include "engine.h"
#include "inputs.h"
#include "launcher.h"
#include "marks.h"
#include "options.h"
#include "paths.h"
#include "results.h"
#include "text.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

// Reads what is asked, and stops at once, with one line and status 2, when
// there is nothing to check.
int CheckAsAsked(int argc, char** argv)
{
    SetUpOutput();
    Options options;
    options.french = UserReadsFrench();
    // The language first, so that every line after it is in it; help and
    // the list of checks whatever else is asked.
    bool help = false;
    bool list = false;
    bool list_weights = false;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--lang=fr" || arg == "--lang=en") {
            options.french = arg == "--lang=fr";
        }
        help = help || arg == "--help" || arg == "-h";
        list = list || arg == "--list-checks";
        list_weights = list_weights || arg == "--list-weights";
    }
    SetFrench(options.french);
    if (help) {
        PrintHelp();
        return 0;
    }
    std::vector<std::string> programs;
    if (const int status = ReadOptions(argc, argv, options, programs); status != 0) {
        return status;
    }
    if (list) {
        ListChecks();
        return 0;
    }
    if (list_weights) {
        ListWeights(options);
        return 0;
    }
    // The report is opened before the first check: a file that cannot be
    // written is told now, not after the class. It is not emptied yet, so
    // that a checker killed meanwhile (its output piped into head, say)
    // leaves an earlier grade book as it was.
    // Nor is one made that did not exist: an interrupted class leaves none.
    for (const std::string& report : {options.csv, options.junit}) {
        if (report.empty()) {
            continue;
        }
        std::error_code error;
        const bool existed = std::filesystem::exists(PathOf(report), error);
        if (!std::ofstream(PathOf(report), std::ios::binary | std::ios::app)) {
            return Refuse(report + Tr(": cannot be written", " : écriture impossible"));
        }
        if (!existed) {
            std::filesystem::remove(PathOf(report), error);
        }
    }
    if (const int status = AddPrograms(options, programs); status != 0) {
        return status;
    }
    JudgeClass(options);
    PrintReport(options);
    WriteResults(options);
    if (Interruption() != 0) {
        return 128 + Interruption();
    }
    return Verdict();
}

}  // namespace

int main(int argc, char** argv)
{
    // What the checker could not do (a folder that cannot be read as it
    // goes, memory), said in one line.
    try {
        ResetInheritedSignals();
        WatchSignals();
#ifdef _WIN32
        // Paths in UTF-8, whatever the ANSI code page holds (paths.h).
        std::vector<std::string> words = CommandLineWords();
        std::vector<char*> utf8_argv(words.size() + 1, nullptr);
        std::transform(words.begin(), words.end(), utf8_argv.begin(),
                       [](std::string& word) { return word.data(); });
        if (!words.empty()) {
            argc = static_cast<int>(words.size());
            argv = utf8_argv.data();
        }
#endif
        return CheckAsAsked(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "par_valeur_tests: " << Shown(error.what()) << "\n";
    } catch (...) {
        std::cerr << "par_valeur_tests: unknown error\n";
    }
    return 2;
}
