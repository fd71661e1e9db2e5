// What a course platform hands a teacher: students' sources rather than
// programs. Finds each student's hand-in (a sub-folder of the platform's
// download, or a source file), names the student as the platform does,
// finds the system's compiler and builds each hand-in into a program of a
// temp folder, several at a time, each build bounded in time.
#ifndef PAR_VALEUR_CHECKER_SOURCES_H
#define PAR_VALEUR_CHECKER_SOURCES_H

#include "checker.h"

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
// "Download all submissions": "Firstname Lastname_ID_assignsubmission_file_".
bool IsHandInFolder(const std::filesystem::path& path);

// A student's name and the platform's ID from the name of their hand-in's
// folder: "Dupont Élise_1234_assignsubmission_file_" gives "Dupont Élise"
// and "1234"; another name is the student's name, without an ID.
void NameStudent(const std::string& folder_name, std::string& name, std::string& id);

// What one student handed in: the files to build into one program.
struct HandIn {
    std::filesystem::path entry;                // what the class's folder holds: the folder, or the file
    std::filesystem::path folder;               // the compiler runs here; the sources are named from it
    std::vector<std::filesystem::path> files;   // the sources, or the headers of a header-only hand-in
    std::vector<std::filesystem::path> others;  // what is neither
};

// Every source of `folder` and its sub-folders, in the order of their
// names; a hand-in without a source builds its headers (.h .hpp .hh .hxx).
HandIn HandInOfFolder(const std::filesystem::path& folder);

// Leaves `entry` of a class aside, named `shown`, when it is a link to a
// folder: its hand-in would be whatever it points to, a classmate's or the
// teacher's home. Returns whether it did.
bool LeftAsideAsLink(const std::filesystem::path& entry, const std::string& shown);
HandIn HandInOfFile(const std::filesystem::path& file);

// --- A platform's download ------------------------------------------------
//
// Moodle names each part of a submission "Name_ID_assignsubmission_PLUGIN_":
// a folder (file_, onlinetext_) in its download in folders, or the prefix
// of each file (…_file_main.cpp) in its flat download. The parts of one
// student (the same folder, name and ID) make one hand-in. A folder that is
// not such a part but holds some, itself or in its own sub-folders, is a
// group: a teacher's TD1/, L1/TD2/; its entries are read as the class's.
// A student's own folder (src/, include/ inside) holds no such part.

// A student as the platform names them: "Élise Dupont_1234_assignsubmission_file_"
// gives "Élise Dupont", ID 1234, given name "Élise", surname "Dupont".
struct StudentName {
    std::string name;        // as the platform shows it
    std::string id;          // the platform's, or ""
    std::string given_name;  // "" where the name cannot be split
    std::string surname;
};

// The name as Moodle writes a full name, « Prénom Nom »: the words in
// capitals are the surname (« Élise DUPONT », « DUPONT Élise »); else the
// first word is the given name and the others the surname (« Marie de la
// Tour »). A single word is not split.
void SplitName(const std::string& name, std::string& given_name, std::string& surname);

// Whether `entry_name` is a part of a submission as Moodle names it; if so,
// the student, and what follows the part's prefix: "" for a folder,
// "main.cpp" for a file of the flat download.
bool PlatformPart(const std::string& entry_name, StudentName& student, std::string& rest);

// Whether `folder` is a group of the class: not a part itself, it holds
// parts, or groups that do.
bool IsGroupFolder(const std::filesystem::path& folder);

// --- Building ---------------------------------------------------------------

// The standards that --std takes, as GCC and Clang name them: c89 to c2x,
// c++98 to c++2c, and their gnu variants.
bool IsStandard(const std::string& standard);

// `text` split into words as a POSIX shell splits a command line: blanks
// between words, quotes and backslashes as the shell reads them. Returns
// false, with the character, when the shell would expand or run
// something there ($, `, *, ?, [, ~, ;, &, |, <, >, (, ), {, }, #):
// the checker starts the compiler without a shell, and does not guess.
bool SplitWords(const std::string& text, std::vector<std::string>& words, std::string& refused);

// The compiler that builds the hand-ins.
struct Compiler {
    std::string path;                    // absolute
    std::string origin;                  // "CXX", "CC" or "PATH"
    bool msvc = false;                   // cl.exe, whose options are its own
    std::vector<std::string> words;      // what CXX or CC gives after the program: CXX="g++ -std=c++20"
    std::vector<std::string> c_flags;    // CFLAGS, for the C sources
    std::vector<std::string> cxx_flags;  // CXXFLAGS, for the C++ sources and the headers
    std::string standard;                // --std, "c++20", or ""
};

// The compiler to use: CXX or CC where set, else the first of c++, g++,
// clang++ on PATH (on Windows g++, then cl.exe). Returns false, with one
// line in the user's language that says what was tried, when there is none.
bool FindCompiler(Compiler& compiler, std::string& error);

// What became of a build.
struct Build {
    std::string program;  // the program built, absolute, or "" when it failed
    std::string error;    // why it failed, one line: the compiler's first error
    std::string hint;     // the standard that the compiler says the sources need, or the like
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

// What a failed build tells, one line: a link error named as such (two
// functions main, in fonc.cpp and main.cpp; fonc used but defined nowhere),
// with no temporary object's path; else the compiler's first error. With
// a hint where the compiler's output says what the sources need: the
// standard (C++20 for an auto parameter, a concept), or one main.
// `standards` are those the build was given (--std, -std= in the flags).
void BuildFailure(const std::string& output, const std::vector<std::string>& standards, std::string& error,
                  std::string& hint);

// A student to check: a subject (checker.h) whose program BuildStudents()
// makes from `hand_in`.
void AddStudent(const std::string& name, const std::string& platform_id, HandIn hand_in);

// Builds the program of each student added, as the options ask (--std,
// --build-limit, --jobs), with the compiler it names once on standard
// output (but under --vpl). Without a compiler, the students are left
// aside; returns 2, after one line on standard error, when that leaves
// nothing to check; else 0.
int BuildStudents(const Options& options);
#endif
