// What a course platform hands a teacher: students' sources rather than
// programs. Finds each student's hand-in (a sub-folder of the platform's
// download, or a source file), names the student as the platform does,
// finds the system's compiler and builds each hand-in into a program of a
// temp folder, several at a time, each build bounded in time.
#ifndef PAR_VALEUR_CHECKER_SOURCES_H
#define PAR_VALEUR_CHECKER_SOURCES_H

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// How long a build may last before it is killed as hung.
constexpr auto kBuildLimit = std::chrono::milliseconds(60000);

// True for a C or C++ source file (.c .cpp .cc .cxx), whatever the case.
bool IsSource(const std::filesystem::path& path);

// True for a C or C++ header (.h .hpp .hh .hxx), whatever the case.
bool IsHeader(const std::filesystem::path& path);

// True for a folder named as Moodle names a student's hand-in in its
// "Download all submissions": "Name Surname_ID_assignsubmission_file_".
bool IsHandInFolder(const std::filesystem::path& path);

// A student's name and the platform's ID from the name of their hand-in's
// folder: "Dupont Élise_1234_assignsubmission_file_" gives "Dupont Élise"
// and "1234"; another name is the student's name, without an ID.
void NameStudent(const std::string& folder_name, std::string& name, std::string& id);

// What one student handed in: the files to build into one program.
struct HandIn {
    std::filesystem::path folder;               // the compiler runs here; the sources are named from it
    std::vector<std::filesystem::path> files;   // the sources, or the headers of a header-only hand-in
    std::vector<std::filesystem::path> others;  // what is neither
};

// Every source of `folder` and its sub-folders, in the order of their
// names; a hand-in without a source builds its headers (.h .hpp .hh .hxx).
HandIn HandInOfFolder(const std::filesystem::path& folder);
HandIn HandInOfFile(const std::filesystem::path& file);

// The compiler that builds the hand-ins.
struct Compiler {
    std::string path;    // absolute
    std::string origin;  // "CXX", "CC" or "PATH"
    bool msvc = false;   // cl.exe, whose options are its own
};

// The compiler to use: CXX or CC where set, else the first of c++, g++,
// clang++ on PATH (on Windows g++, then cl.exe). Returns false, with one
// line in the user's language that says what was tried, when there is none.
bool FindCompiler(Compiler& compiler, std::string& error);

// What became of a build.
struct Build {
    std::string program;  // the program built, absolute, or "" when it failed
    std::string error;    // why it failed, one line: the compiler's first error
    std::chrono::milliseconds took{0};
    bool interrupted = false;  // not built, as the checker was stopped (Ctrl-C, SIGTERM)
};

// Builds each hand-in into a program of its own under a temp folder that
// lasts as long as the checker, `jobs` at a time; the results come in the
// hand-ins' order.
std::vector<Build> BuildAll(const Compiler& compiler, const std::vector<HandIn>& hand_ins, unsigned jobs,
                            std::chrono::milliseconds limit);

// The first line of a compiler's output that tells an error, without the
// folder that the compiler was started in; else its first line.
std::string FirstError(const std::string& output);

// A student to check: a subject (checker.h) whose program BuildStudents()
// makes from `hand_in`.
void AddStudent(const std::string& name, const std::string& platform_id, HandIn hand_in);

// Builds the program of each student added, with the compiler it names
// once on standard output (unless quiet). Without a compiler, the students
// are left aside; returns 2, after one line on standard error, when that
// leaves nothing to check; else 0.
int BuildStudents(bool quiet);
#endif
