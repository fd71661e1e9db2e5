// What the checker is given to check, classified once: a program, a
// student's hand-in (sources, or a platform's folder of them), a folder
// of such, or a file left aside with its reason.

#include "inputs.h"

#include "checker.h"
#include "messages.h"
#include "options.h"
#include "paths.h"
#include "sources.h"
#include "text.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Why the file at `path` is not a program that this checker runs, with
// the options' emulator if any, or "".
std::string NotAProgram(const Options& options, const std::string& path, Executable& executable)
{
    std::string error;
    if (!ReadExecutable(path, !options.emulator.empty(), executable, error)) {
        return IsHeader(PathOf(path)) ? message::HeaderFile() : error;
    }
#ifdef _WIN32
    if (!executable.windows) {
        return Tr("a program for another system than Windows",
                  "un programme pour un autre système que Windows");
    }
#else
    if (executable.windows) {
        return Tr("a Windows program: check it with par_valeur_tests.exe",
                  "un programme Windows : vérifiez-le avec par_valeur_tests.exe");
    }
    if (access(path.c_str(), X_OK) != 0) {
        return Tr("not executable (chmod +x)", "pas exécutable (chmod +x)");
    }
#endif
    return "";
}

void AddSubject(const std::string& name, const std::string& path, const Executable& executable)
{
    auto subject = std::make_unique<Subject>();
    subject->name = name;
    subject->path = path;
    subject->executable = executable;
    Subjects().push_back(std::move(subject));
}

// The program to check as Windows finds it: a name without an extension is
// also tried with .exe, as Windows starts `par_valeur` as par_valeur.exe.
std::string WithWindowsExtension(const std::string& path)
{
#ifdef _WIN32
    std::error_code error;
    if (!std::filesystem::exists(PathOf(path), error) &&
        std::filesystem::is_regular_file(PathOf(path + ".exe"), error)) {
        return path + ".exe";
    }
#endif
    return path;
}

// The file is one of the reports that this run writes (--csv, --junit).
bool IsReport(const Options& options, const std::filesystem::path& entry)
{
    const std::initializer_list<std::string> reports = {options.csv, options.junit};
    return std::any_of(reports.begin(), reports.end(), [&entry](const std::string& report) {
        std::error_code error;
        return !report.empty() && std::filesystem::equivalent(entry, PathOf(report), error);
    });
}

// Each program of a folder, in the order of their names; every other file
// is left aside, and said so.
int AddFolder(const Options& options, const std::string& folder)
{
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(PathOf(folder), error), end; !error && it != end;
         it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        return Refuse(folder + Tr(": ", " : ") + error.message());
    }
    std::sort(entries.begin(), entries.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) {
                  return NameBefore(TextOf(a), TextOf(b));
              });
    const size_t before = Subjects().size();
    for (const std::filesystem::path& entry : entries) {
        const std::string name = TextOf(entry);
        Executable executable;
        std::string reason;
        if (IsReport(options, entry)) {
            continue;  // the grade book being written here, not a student's
        }
        if (LeftAsideAsLink(entry, name)) {
            continue;
        }
        if (std::filesystem::is_directory(entry, error)) {
            // A student's hand-in, named by the platform.
            std::string student;
            std::string id;
            NameStudent(entry.filename().u8string(), student, id);
            AddStudent(student, id, HandInOfFolder(entry));
            continue;
        }
        if (IsSource(entry)) {
            AddStudent(name, "", HandInOfFile(entry));
            continue;
        }
        reason = NotAProgram(options, MakeAbsolute(name), executable);
        if (reason.empty()) {
            AddSubject(name, MakeAbsolute(name), executable);
        } else {
            LeftAsides().push_back({name, reason});
        }
    }
    if (Subjects().size() == before) {
        return Refuse(folder + Tr(": no program in this folder", " : aucun programme dans ce dossier"));
    }
    return 0;
}

// Under --vpl, one learner's hand-in: every source given, and those of
// every folder given, build one program.
void AddLearner(const std::vector<std::string>& programs)
{
    HandIn learner;
    std::string name;
    for (const std::string& program : programs) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::absolute(PathOf(program), error);
        HandIn part;
        if (std::filesystem::is_directory(path, error)) {
            part = HandInOfFolder(path);
        } else if (IsSource(path)) {
            part = HandInOfFile(path);
        } else {
            continue;
        }
        if (learner.folder.empty()) {
            learner.folder = part.folder;
            name = program;
        }
        learner.files.insert(learner.files.end(), part.files.begin(), part.files.end());
    }
    if (!learner.folder.empty()) {
        AddStudent(name, "", learner);
    }
}

}  // namespace

int AddPrograms(const Options& options, const std::vector<std::string>& programs)
{
    if (programs.empty()) {
        return Refuse(Tr("no program to check: give --program=PROGRAM (see --help)",
                         "aucun programme à vérifier : donnez --program=PROGRAMME (voir --help)"));
    }
    if (options.vpl) {
        AddLearner(programs);
    }
    for (const std::string& program : programs) {
        std::error_code error;
        const std::filesystem::path as_path = PathOf(program);
        if (options.vpl && (IsSource(as_path) || std::filesystem::is_directory(as_path, error))) {
            continue;
        }
        if (IsHandInFolder(as_path) && std::filesystem::is_directory(as_path, error)) {
            std::string student;
            std::string id;
            NameStudent(as_path.filename().u8string(), student, id);
            AddStudent(student, id, HandInOfFolder(as_path));
            continue;
        }
        if (IsSource(as_path) && std::filesystem::is_regular_file(as_path, error)) {
            AddStudent(program, "", HandInOfFile(as_path));
            continue;
        }
        if (std::filesystem::is_directory(as_path, error)) {
            const int status = AddFolder(options, program);
            if (status != 0) {
                return status;
            }
            continue;
        }
        const std::string path = MakeAbsolute(WithWindowsExtension(program));
        Executable executable;
        const std::string reason = NotAProgram(options, path, executable);
        if (!reason.empty()) {
            return Refuse(std::string(path).append(Tr(": ", " : ")).append(reason));
        }
        AddSubject(program, path, executable);
    }
    return BuildStudents(options);
}
