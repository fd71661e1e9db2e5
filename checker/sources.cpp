// Students' sources into programs. The compiler is started without a
// shell, in the student's folder, with the sources named from there: what
// it writes names them as the student sees them (main.cpp:5:1: error: ...),
// and a name with spaces, accents, quotes or a leading '-' reaches it as it
// is. Builds run several at a time; each is killed, with everything it
// started, once it has lasted its limit.

#include "sources.h"

#include "checker.h"
#include "confine.h"
#include "engine.h"
#include "messages.h"
#include "paths.h"
#include "text.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool HasExtension(const fs::path& path, std::initializer_list<const char*> extensions)
{
    const std::string extension = Lower(path.extension().u8string());
    return std::any_of(extensions.begin(), extensions.end(),
                       [&extension](const char* e) { return extension == e; });
}

const std::string kMoodleSuffix = "_assignsubmission_";

// The sources as the compiler, started in the hand-in's folder, must see
// them: a name that starts with '-' or '/' would be taken for an option.
std::string FromFolder(const fs::path& file, const fs::path& folder)
{
    fs::path relative = file.lexically_relative(folder);
    if (relative.empty()) {
        relative = file;
    }
    std::string name = relative.u8string();
    if (!name.empty() && (name[0] == '-' || name[0] == '/')) {
        name = (fs::path(".") / relative).u8string();
    }
    return name;
}

// --- Starting the compiler ---------------------------------------------

// Enough of a compiler's output to find its first error.
constexpr size_t kOutputKept = 1 << 16;

// The compiler `argv` started in `folder`, its standard output and error
// read together, as they came; killed, with what it started, after `limit`.
Outcome RunTool(const std::vector<std::string>& argv, const fs::path& folder, std::chrono::milliseconds limit)
{
    Request request;
    request.program = argv.front();
    request.args.assign(argv.begin() + 1, argv.end());
    request.folder = TextOf(folder);
    request.output = Output::Merged;
    request.limit = limit;
    request.cap = kOutputKept;
    request.stop_past_cap = false;
    request.confinement = Confinement::Build;
    return Launch(request);
}

// A program named by a variable: a path, or a name that PATH finds.
std::string Resolve(const std::string& program)
{
    if (program.find('/') != std::string::npos || program.find('\\') != std::string::npos) {
        std::error_code error;
        const fs::path path = fs::u8path(program);
        if (fs::is_regular_file(path, error)) {
            return fs::absolute(path, error).u8string();
        }
#ifdef _WIN32
        if (fs::is_regular_file(fs::u8path(program + ".exe"), error)) {
            return fs::absolute(fs::u8path(program + ".exe"), error).u8string();
        }
#endif
        return "";
    }
    return FindOnPath(program);
}

// The option that gives `standard` to the compiler: -std=c++20, or for
// cl.exe /std:c++20 where it has one ("" where it has none).
std::string StandardOption(const std::string& standard, bool msvc)
{
    if (!msvc) {
        return "-std=" + standard;
    }
    const std::vector<std::string> known = {"c++14", "c++17", "c++20", "c11", "c17"};
    if (std::find(known.begin(), known.end(), standard) != known.end()) {
        return "/std:" + standard;
    }
    if (standard == "c++23" || standard == "c++2b" || standard == "c++26" || standard == "c++2c") {
        return "/std:c++latest";
    }
    return "";
}

bool IsMsvc(const std::string& path)
{
    return Lower(fs::u8path(path).stem().u8string()) == "cl";
}

// The arguments that build `hand_in` into `program`, with the compiler's
// default standard and no warning made an error, as a course builds.
std::vector<std::string> BuildCommand(const Compiler& compiler, const HandIn& hand_in,
                                      const fs::path& program)
{
    std::vector<std::string> argv = {compiler.path};
    argv.insert(argv.end(), compiler.words.begin(), compiler.words.end());
    const bool headers_only = std::all_of(hand_in.files.begin(), hand_in.files.end(), IsHeader);
    // The flags of each language that the hand-in holds, as make gives
    // CFLAGS to C and CXXFLAGS to C++; --std after them, to its language.
    const bool has_c =
        !headers_only && std::any_of(hand_in.files.begin(), hand_in.files.end(),
                                     [](const fs::path& file) { return HasExtension(file, {".c"}); });
    const bool has_cxx =
        headers_only || std::any_of(hand_in.files.begin(), hand_in.files.end(),
                                    [](const fs::path& file) { return !HasExtension(file, {".c"}); });
    if (has_c) {
        argv.insert(argv.end(), compiler.c_flags.begin(), compiler.c_flags.end());
    }
    if (has_cxx) {
        argv.insert(argv.end(), compiler.cxx_flags.begin(), compiler.cxx_flags.end());
    }
    const bool cxx_standard = compiler.standard.find("++") != std::string::npos;
    if (!compiler.standard.empty() && (cxx_standard ? has_cxx : has_c)) {
        const std::string option = StandardOption(compiler.standard, compiler.msvc);
        if (!option.empty()) {
            argv.push_back(option);
        }
    }
    if (compiler.msvc) {
        argv.insert(argv.end(), {"/nologo", "/EHsc", "/Fe" + program.u8string(),
                                 "/Fo" + (program.parent_path() / "").u8string()});
        for (const fs::path& file : hand_in.files) {
            const bool as_c = !headers_only && HasExtension(file, {".c"});
            argv.push_back((as_c ? "/Tc" : "/Tp") + FromFolder(file, hand_in.folder));
        }
        return argv;
    }
    argv.insert(argv.end(), {"-o", program.u8string()});
    for (const fs::path& file : hand_in.files) {
        const std::string name = FromFolder(file, hand_in.folder);
        if (headers_only) {
            argv.insert(argv.end(), {"-x", "c++", name});
        } else if (HasExtension(file, {".c"})) {
            // C, whatever the compiler's driver takes a .c file for (g++ takes it for C++).
            argv.insert(argv.end(), {"-x", "c", name, "-x", "none"});
        } else {
            argv.push_back(name);
        }
    }
    return argv;
}

// The temp folder of this checker's builds, removed when it ends.
class BuildFolder {
public:
    const fs::path& Get()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (path_.empty()) {
            std::error_code error;
            const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
#ifdef _WIN32
            const unsigned long id = GetCurrentProcessId();
#else
            const long id = static_cast<long>(getpid());
#endif
            path_ = fs::temp_directory_path(error) /
                    ("par_valeur_tests-" + std::to_string(id) + "-" + std::to_string(stamp));
            fs::create_directories(path_, error);
        }
        return path_;
    }
    BuildFolder() = default;
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;
    ~BuildFolder()
    {
        if (!path_.empty()) {
            std::error_code error;
            fs::remove_all(path_, error);
        }
    }

private:
    std::mutex mutex_;
    fs::path path_;
};

BuildFolder& TheBuildFolder()
{
    static BuildFolder folder;
    return folder;
}

// The standards that a build is given: --std's, and those of -std= in the flags.
std::vector<std::string> StandardsGiven(const Compiler& compiler)
{
    std::vector<std::string> standards;
    if (!compiler.standard.empty()) {
        standards.push_back(compiler.standard);
    }
    for (const auto* flags : {&compiler.words, &compiler.c_flags, &compiler.cxx_flags}) {
        for (const std::string& flag : *flags) {
            if (flag.compare(0, 5, "-std=") == 0 || flag.compare(0, 5, "/std:") == 0) {
                standards.push_back(Lower(flag.substr(5)));
            }
        }
    }
    return standards;
}

Build BuildOne(const Compiler& compiler, const HandIn& hand_in, size_t index, std::chrono::milliseconds limit)
{
    Build build;
    const auto start = std::chrono::steady_clock::now();
    if (hand_in.files.empty()) {
        build.error = Tr("Nothing handed in", "Rien n'a été rendu");
        // Files, but none to build: a program alone, an excuse.
        if (!hand_in.others.empty()) {
            std::string names;
            for (const fs::path& other : hand_in.others) {
                names += (names.empty() ? "" : ", ") + FromFolder(other, hand_in.folder);
            }
            build.error =
                Tr("No C or C++ source handed in, only ", "Aucune source C ou C++ rendue, seulement ") +
                names;
        }
        return build;
    }
    std::error_code error;
    const fs::path folder = TheBuildFolder().Get() / std::to_string(index + 1);
    fs::create_directories(folder, error);
#ifdef _WIN32
    const fs::path program = folder / "par_valeur.exe";
#else
    const fs::path program = folder / "par_valeur";
#endif
    const Outcome run = RunTool(BuildCommand(compiler, hand_in, program), hand_in.folder, limit);
    build.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (run.interrupted) {
        build.interrupted = true;
    } else if (!run.started || run.checker_failed) {
        build.error = std::string(Tr("The compiler could not be started: ",
                                     "Le compilateur n'a pas pu être lancé : ")) +
                      compiler.path + " (" + run.error + ")";
    } else if (run.hung) {
        build.error = std::string(Tr("The compiler did not finish in ", "Le compilateur n'a pas fini en ")) +
                      std::to_string(limit.count() / 1000) + " s";
    } else if (!run.exited || run.status != 0 || !fs::is_regular_file(program, error)) {
        BuildFailure(run.out, StandardsGiven(compiler), build.error, build.hint);
    } else {
        build.program = program.u8string();
    }
    return build;
}

// A part of a platform's submission: a folder, or a file of the flat
// download, and the name that it has in the student's hand-in ("" for
// the folder itself, "main.cpp" for "…_file_main.cpp").
struct Part {
    fs::path path;
    std::string as;
    bool folder = false;
};

struct Student {
    Subject* subject;  // cppcheck-suppress unusedStructMember
    HandIn hand_in;
    std::string key;  // the folder, the platform's name and ID of its parts; "" for a student of one entry
    std::vector<Part> parts;  // cppcheck-suppress unusedStructMember
};

std::vector<Student>& Students()
{
    static std::vector<Student> students;
    return students;
}

}  // namespace

bool IsHeader(const fs::path& path)
{
    return HasExtension(path, {".h", ".hpp", ".hh", ".hxx"});
}

bool IsSource(const fs::path& path)
{
    return HasExtension(path, {".c", ".cpp", ".cc", ".cxx"});
}

bool IsHandInFolder(const fs::path& path)
{
    return path.filename().u8string().find(kMoodleSuffix) != std::string::npos;
}

void NameStudent(const std::string& folder_name, std::string& name, std::string& id)
{
    name = folder_name;
    id.clear();
    const size_t suffix = folder_name.find(kMoodleSuffix);
    if (suffix == std::string::npos) {
        return;
    }
    const size_t underscore = folder_name.rfind('_', suffix == 0 ? 0 : suffix - 1);
    if (underscore == std::string::npos || underscore == suffix) {
        name = folder_name.substr(0, suffix);
        return;
    }
    name = folder_name.substr(0, underscore);
    id = folder_name.substr(underscore + 1, suffix - underscore - 1);
}

// --- A platform's download ------------------------------------------------

namespace {

// A word in capitals: two letters or more, none of them small. The small
// letters of Latin-1 (à to ÿ) are C3 A0 to C3 BF in UTF-8.
bool InCapitals(const std::string& word)
{
    size_t letters = 0;
    for (size_t n = 0; n < word.size(); ++n) {
        const auto c = static_cast<unsigned char>(word[n]);
        if (std::islower(c) != 0) {
            return false;
        }
        if (c == 0xC3 && n + 1 < word.size()) {
            const auto next = static_cast<unsigned char>(word[++n]);
            if (next >= 0xA0) {
                return false;
            }
            ++letters;
        } else if (std::isupper(c) != 0) {
            ++letters;
        }
    }
    return letters >= 2;
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string joined;
    for (const std::string& word : words) {
        joined += (joined.empty() ? "" : " ") + word;
    }
    return joined;
}

}  // namespace

void SplitName(const std::string& name, std::string& given_name, std::string& surname)
{
    given_name.clear();
    surname.clear();
    std::vector<std::string> words;
    size_t start = 0;
    while (start < name.size()) {
        const size_t end = std::min(name.find(' ', start), name.size());
        if (end > start) {
            words.push_back(name.substr(start, end - start));
        }
        start = end + 1;
    }
    if (words.size() < 2) {
        return;
    }
    std::vector<std::string> capitals;
    std::vector<std::string> others;
    std::partition_copy(words.begin(), words.end(), std::back_inserter(capitals), std::back_inserter(others),
                        InCapitals);
    if (!capitals.empty() && !others.empty()) {
        given_name = Joined(others);
        surname = Joined(capitals);
        return;
    }
    given_name = words.front();
    surname = Joined(std::vector<std::string>(words.begin() + 1, words.end()));
}

bool PlatformPart(const std::string& entry_name, StudentName& student, std::string& rest)
{
    const size_t suffix = entry_name.find(kMoodleSuffix);
    if (suffix == std::string::npos) {
        return false;
    }
    NameStudent(entry_name, student.name, student.id);
    // "_file_", "_onlinetext_": the plugin's name, then what it holds.
    const size_t plugin = suffix + kMoodleSuffix.size();
    const size_t end = entry_name.find('_', plugin);
    rest = end == std::string::npos ? "" : entry_name.substr(end + 1);
    SplitName(student.name, student.given_name, student.surname);
    return true;
}

namespace {

// Deeper than a teacher sorts a class: a link that loops, say.
constexpr int kGroupDepth = 8;

}  // namespace

bool IsGroupFolder(const fs::path& folder)
{
    StudentName student;
    std::string rest;
    if (PlatformPart(folder.filename().u8string(), student, rest)) {
        return false;
    }
    // The folders below, a level at a time.
    std::vector<fs::path> level = {folder};
    for (int depth = 0; depth <= kGroupDepth && !level.empty(); ++depth) {
        std::vector<fs::path> below;
        for (const fs::path& current : level) {
            std::error_code error;
            for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
                if (PlatformPart(it->path().filename().u8string(), student, rest)) {
                    return true;
                }
                if (it->is_directory(error)) {
                    below.push_back(it->path());
                }
            }
        }
        level = std::move(below);
    }
    return false;
}

// --- Building ---------------------------------------------------------------

bool IsStandard(const std::string& standard)
{
    std::string rest = Lower(standard);
    for (const char* prefix : {"gnu++", "c++", "gnu", "c"}) {
        const size_t length = std::strlen(prefix);
        if (rest.compare(0, length, prefix) == 0) {
            const bool cxx = std::strchr(prefix, '+') != nullptr;
            rest = rest.substr(length);
            const std::vector<std::string> years =
                cxx ? std::vector<std::string>{"98", "03", "11", "14", "17", "20", "23",
                                               "26", "0x", "1y", "1z", "2a", "2b", "2c"}
                    : std::vector<std::string>{"89", "90", "99", "11", "17", "18", "23", "2x", "9x", "1x"};
            return std::find(years.begin(), years.end(), rest) != years.end();
        }
    }
    return false;
}

namespace {

#ifdef _WIN32
// Windows' paths hold backslashes, which its make and cmd take as they are.
constexpr bool kBackslashEscapes = false;
#else
constexpr bool kBackslashEscapes = true;
#endif

// The text between single quotes from `n`, as it is; false when the quote is left open.
bool SingleQuoted(const std::string& text, size_t& n, std::string& word)
{
    const size_t end = text.find('\'', n + 1);
    if (end == std::string::npos) {
        return false;
    }
    word += text.substr(n + 1, end - n - 1);
    n = end;
    return true;
}

// The text between double quotes from `n`, where a backslash escapes only
// $ ` " \ and a line end; false at what a shell would expand, or when the
// quote is left open.
bool DoubleQuoted(const std::string& text, size_t& n, std::string& word, std::string& refused)
{
    for (++n; n < text.size() && text[n] != '"'; ++n) {
        const char inside = text[n];
        if (inside == '$' || inside == '`') {
            refused = std::string(1, inside);
            return false;
        }
        if (kBackslashEscapes && inside == '\\' && n + 1 < text.size() &&
            std::strchr("$`\"\\\n", text[n + 1]) != nullptr) {
            ++n;
            if (text[n] != '\n') {
                word += text[n];
            }
            continue;
        }
        word += inside;
    }
    return n < text.size();
}

}  // namespace

bool SplitWords(const std::string& text, std::vector<std::string>& words, std::string& refused)
{
    words.clear();
    refused.clear();
    std::string word;
    bool in_word = false;
    for (size_t n = 0; n < text.size(); ++n) {
        const char c = text[n];
        bool read = true;
        if (c == ' ' || c == '\t' || c == '\n') {
            if (in_word) {
                words.push_back(word);
            }
            word.clear();
            in_word = false;
            continue;
        }
        if (c == '\'') {
            read = SingleQuoted(text, n, word);
        } else if (c == '"') {
            read = DoubleQuoted(text, n, word, refused);
        } else if (kBackslashEscapes && c == '\\') {
            // A backslash and a line end join two lines.
            read = ++n < text.size();
            if (read && text[n] != '\n') {
                word += text[n];
            }
        } else if (std::strchr("$`*?[;&|<>(){}", c) != nullptr || ((c == '~' || c == '#') && !in_word)) {
            refused = std::string(1, c);
            read = false;
        } else {
            word += c;
        }
        if (!read) {
            return false;
        }
        in_word = in_word || c != '\\' || text[n] != '\n';
    }
    if (in_word) {
        words.push_back(word);
    }
    return true;
}

namespace {

// The text between the first pair of quotes after `at` in `line`: GCC and
// ld write `name' or 'name', or ‘name’ in a UTF-8 locale.
std::string QuotedAfter(const std::string& line, size_t at)
{
    static const std::vector<std::pair<std::string, std::string>> quotes = {
        {"`", "'"}, {"'", "'"}, {"\xE2\x80\x98", "\xE2\x80\x99"}};
    size_t best = std::string::npos;
    std::string found;
    for (const auto& quote : quotes) {
        const size_t open = line.find(quote.first, at);
        if (open == std::string::npos || open >= best) {
            continue;
        }
        const size_t close = line.find(quote.second, open + quote.first.size());
        if (close == std::string::npos) {
            continue;
        }
        best = open;
        found = line.substr(open + quote.first.size(), close - open - quote.first.size());
    }
    return found;
}

// The source that a linker's line names, without the temporary object
// that the compiler made of it: "/tmp/ccu6u9qL.o:fonc.cpp:(.text+0xbc)"
// gives "fonc.cpp".
std::string SourceNamed(std::string text)
{
    const size_t ld = text.find("ld: ");
    if (ld != std::string::npos) {
        text = text.substr(ld + 4);
    }
    for (const char* object : {".o:", ".obj:"}) {
        const size_t at = text.rfind(object);
        if (at != std::string::npos) {
            text = text.substr(at + std::strlen(object));
        }
    }
    size_t end = text.find(":(");
    for (size_t colon = text.find(':'); colon != std::string::npos && end == std::string::npos;
         colon = text.find(':', colon + 1)) {
        if (colon + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[colon + 1])) != 0) {
            end = colon;
        }
    }
    text.resize(std::min(end, text.size()));
    while (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

// The temporary folder's objects taken out of a linker's line.
std::string WithoutTemporaryObjects(std::string line)
{
    for (size_t at = line.find("/tmp/"); at != std::string::npos; at = line.find("/tmp/", at)) {
        size_t end = line.find(".o", at);
        if (end == std::string::npos) {
            break;
        }
        end += 2;
        if (end < line.size() && line[end] == ':') {
            ++end;
        }
        line.erase(at, end - at);
    }
    return line;
}

std::vector<std::string> NonEmptyLines(const std::string& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = std::min(output.find('\n', start), output.size());
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// One name defined in two files: two functions main, or another.
void DefinedInTwo(const std::string& symbol, std::vector<std::string> files, std::string& error,
                  std::string& hint)
{
    files.resize(std::max<size_t>(files.size(), 2));
    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b) { return NameBefore(a, b); });
    error = symbol == "main" ? message::TwoMains(files[0], files[1])
                             : message::DefinedTwice(symbol, files[0], files[1]);
    hint = symbol == "main" ? message::OneMainHint() : message::DefineOnceHint();
}

// A name used in `where` and defined nowhere; main itself, used by the
// C runtime's start.
void DefinedNowhere(const std::string& symbol, const std::string& where, std::string& error,
                    std::string& hint)
{
    if (symbol == "main" || symbol == "WinMain" || where.find("crt") != std::string::npos || where.empty() ||
        where.front() == '(') {
        error = message::NoMain();
        hint.clear();
        return;
    }
    error = message::DefinedNowhere(symbol, where);
    hint = message::DefinedNowhereHint();
}

// What line `n` tells of a link, as GNU ld or LLD write it; false when it is not such a line.
bool LinkLine(const std::vector<std::string>& lines, size_t n, std::string& error, std::string& hint)
{
    const std::string& line = lines[n];
    // GNU ld: "main.cpp:(.text+0x0): multiple definition of `main'; /tmp/cc.o:fonc.cpp:(...): first defined
    // here"
    size_t at = line.find("multiple definition of ");
    if (at != std::string::npos) {
        const size_t semicolon = line.find("; ", at);
        DefinedInTwo(QuotedAfter(line, at),
                     {SourceNamed(line.substr(0, at)),
                      semicolon == std::string::npos ? "" : SourceNamed(line.substr(semicolon + 2))},
                     error, hint);
        return true;
    }
    // LLD: "error: duplicate symbol: main", then ">>> defined at main.cpp" twice.
    at = line.find("duplicate symbol: ");
    if (at != std::string::npos) {
        std::vector<std::string> files;
        for (size_t next = n + 1; next < lines.size() && lines[next].compare(0, 3, ">>>") == 0; ++next) {
            const size_t defined = lines[next].find("defined at ");
            if (defined != std::string::npos) {
                files.push_back(SourceNamed(lines[next].substr(defined + 11)));
            }
        }
        DefinedInTwo(line.substr(at + 18), files, error, hint);
        return true;
    }
    at = line.find("undefined reference to ");
    if (at != std::string::npos) {
        DefinedNowhere(QuotedAfter(line, at), SourceNamed(line.substr(0, at)), error, hint);
        return true;
    }
    // LLD: "error: undefined symbol: fonc(long)", then ">>> referenced by main.cpp".
    at = line.find("undefined symbol: ");
    if (at != std::string::npos) {
        const size_t by = n + 1 < lines.size() ? lines[n + 1].find("referenced by ") : std::string::npos;
        DefinedNowhere(line.substr(at + 18),
                       by == std::string::npos ? "" : SourceNamed(lines[n + 1].substr(by + 14)), error, hint);
        return true;
    }
    return false;
}

// A link error, told as such, or false.
bool LinkFailure(const std::vector<std::string>& lines, std::string& error, std::string& hint)
{
    for (size_t n = 0; n < lines.size(); ++n) {
        if (LinkLine(lines, n, error, hint)) {
            return true;
        }
    }
    const auto linker = [](const std::string& line) {
        const std::string lower = Lower(line);
        return lower.find("ld returned") != std::string::npos ||
               lower.find("linker command failed") != std::string::npos ||
               lower.find(": lnk") != std::string::npos;
    };
    if (std::none_of(lines.begin(), lines.end(), linker)) {
        return false;
    }
    // The linker's own line before its summary.
    const auto own = std::find_if(lines.begin(), lines.end(), [](const std::string& candidate) {
        const std::string lower = Lower(candidate);
        return lower.find("ld: ") != std::string::npos || lower.find(": error lnk") != std::string::npos;
    });
    error = message::DoesNotLink(WithoutTemporaryObjects(
        own != lines.end() ? *own : *std::find_if(lines.begin(), lines.end(), linker)));
    hint.clear();
    return true;
}

// The year of a standard, to compare two of one language: c++2a is 2020.
int StandardYear(const std::string& standard)
{
    const std::string year = standard.substr(standard.find_first_of("0123456789"));
    static const std::vector<std::pair<std::string, int>> drafts = {
        {"0x", 2011}, {"1x", 2011}, {"1y", 2014}, {"1z", 2017}, {"2a", 2020}, {"2b", 2023}, {"2c", 2026},
        {"2x", 2023}, {"9x", 1999}, {"89", 1989}, {"90", 1990}, {"98", 1998}, {"99", 1999}};
    const auto draft = std::find_if(drafts.begin(), drafts.end(),
                                    [&year](const auto& known) { return known.first == year; });
    if (draft != drafts.end()) {
        return draft->second;
    }
    return 2000 + static_cast<int>(std::strtol(year.c_str(), nullptr, 10));
}

// The standard of a -std= option that a compiler's line names, as
// "c++20" or "c99": GCC's "use of 'auto' in parameter declaration only
// available with '-std=c++20'", in whatever language it speaks.
std::string StandardOfOption(const std::string& line)
{
    const size_t option = line.find("-std=");
    if (option == std::string::npos) {
        return "";
    }
    const size_t end = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+", option + 5);
    std::string standard = line.substr(option + 5, end - option - 5);
    if (standard.compare(0, 3, "gnu") == 0) {
        standard = "c" + standard.substr(3);
    }
    if (!IsStandard(standard)) {
        return "";
    }
    const bool cxx = standard.find("++") != std::string::npos;
    const std::string year = std::to_string(100 + StandardYear(standard) % 100).substr(1);
    return (cxx ? "c++" : "c") + year;
}

// The standard whose library holds a name of std that the compiler does
// not know: GCC's "'span' is not a member of 'std'", Clang's "no member
// named 'span' in namespace 'std'".
std::string StandardOfLibrary(const std::string& line)
{
    static const std::vector<std::pair<const char*, const char*>> library = {
        {"integral", "c++20"},        {"signed_integral", "c++20"}, {"unsigned_integral", "c++20"},
        {"floating_point", "c++20"},  {"same_as", "c++20"},         {"convertible_to", "c++20"},
        {"derived_from", "c++20"},    {"totally_ordered", "c++20"}, {"span", "c++20"},
        {"ranges", "c++20"},          {"format", "c++20"},          {"bit_cast", "c++20"},
        {"source_location", "c++20"}, {"ssize", "c++20"},           {"numbers", "c++20"},
        {"println", "c++23"},         {"print", "c++23"},           {"expected", "c++23"},
        {"to_underlying", "c++23"},   {"unreachable", "c++23"},     {"optional", "c++17"},
        {"variant", "c++17"},         {"string_view", "c++17"},     {"clamp", "c++17"}};
    const size_t error = line.find("error");
    const bool gcc = line.find("is not a member of") != std::string::npos;
    if (error == std::string::npos || (!gcc && line.find("in namespace 'std'") == std::string::npos)) {
        return "";
    }
    const std::string name = QuotedAfter(line, error);
    const auto entry = std::find_if(library.begin(), library.end(), [&name](const auto& known) {
        return name == known.first || name == std::string("std::") + known.first;
    });
    return entry == library.end() ? "" : entry->second;
}

// The standard that a compiler's line says the sources need, or "".
std::string StandardOfLine(const std::string& line)
{
    std::string named = StandardOfOption(line);
    if (!named.empty()) {
        return named;
    }
    if (line.find("only allowed in C99") != std::string::npos) {
        return "c99";
    }
    // Clang: "designated initializers are a C++20 extension".
    const size_t extension = line.find(" extension");
    const size_t cxx = line.find("a C++");
    if (extension != std::string::npos && cxx != std::string::npos && cxx < extension &&
        std::isdigit(static_cast<unsigned char>(line[cxx + 5])) != 0) {
        return "c++" + line.substr(cxx + 5, 2);
    }
    if (line.find("'auto' not allowed in function prototype") != std::string::npos ||
        line.find("unknown type name 'concept'") != std::string::npos ||
        line.find("unknown type name 'requires'") != std::string::npos) {
        return "c++20";
    }
    return StandardOfLibrary(line);
}

// The standard named by the compiler, "c++20" or "c99", or "".
std::string StandardNeeded(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::string standard = StandardOfLine(line);
        if (!standard.empty()) {
            return standard;
        }
    }
    return "";
}

}  // namespace

void BuildFailure(const std::string& output, const std::vector<std::string>& standards, std::string& error,
                  std::string& hint)
{
    const std::vector<std::string> lines = NonEmptyLines(output);
    if (LinkFailure(lines, error, hint)) {
        return;
    }
    error = std::string(Tr("Does not compile: ", "Ne compile pas : ")) + FirstError(output);
    hint.clear();
    const std::string needed = StandardNeeded(lines);
    if (needed.empty()) {
        return;
    }
    // Without a standard given, the compiler's own: C++17 and C17 for GCC
    // 11 and later, and Clang 16.
    const bool cxx = needed.find("++") != std::string::npos;
    // The last given wins, as the compiler takes it.
    const auto last = std::find_if(standards.rbegin(), standards.rend(), [cxx](const std::string& standard) {
        return (standard.find("++") != std::string::npos) == cxx && IsStandard(standard);
    });
    const int given = last == standards.rend() ? 2017 : StandardYear(*last);
    if (StandardYear(needed) > given) {
        hint = message::NeedsStandardHint(needed);
    }
}

bool LeftAsideAsLink(const fs::path& entry, const std::string& shown)
{
    std::error_code error;
    if (!fs::is_symlink(entry, error) || !fs::is_directory(entry, error)) {
        return false;
    }
    LeftAsides().push_back({shown, message::ALinkToAFolder()});
    return true;
}

HandIn HandInOfFolder(const fs::path& folder)
{
    HandIn hand_in;
    hand_in.entry = folder;
    hand_in.folder = folder;
    std::vector<fs::path> headers;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        const fs::path& path = it->path();
        if (IsSource(path)) {
            hand_in.files.push_back(path);
        } else if (IsHeader(path)) {
            headers.push_back(path);
        } else {
            hand_in.others.push_back(path);
        }
    }
    if (hand_in.files.empty()) {
        hand_in.files = headers;
    }
    std::sort(hand_in.files.begin(), hand_in.files.end());
    std::sort(hand_in.others.begin(), hand_in.others.end());
    return hand_in;
}

HandIn HandInOfFile(const fs::path& file)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    HandIn hand_in;
    hand_in.entry = file;
    hand_in.folder = absolute.parent_path();
    hand_in.files.push_back(absolute);
    return hand_in;
}

bool FindCompiler(Compiler& compiler, std::string& error)
{
    for (const char* variable : {"CXX", "CC"}) {
        std::string value;
        if (!EnvironmentValue(variable, value) || value.empty()) {
            continue;
        }
        // A path with spaces names the compiler as it is; else, as make
        // reads $(CXX), a command: the compiler and its first words.
        compiler.path = Resolve(value);
        compiler.origin = variable;
        std::vector<std::string> words;
        std::string refused;
        if (compiler.path.empty() && !SplitWords(value, words, refused)) {
            error = message::ShellWouldExpand(variable, value, refused);
            return false;
        }
        if (compiler.path.empty() && !words.empty()) {
            compiler.path = Resolve(words.front());
            compiler.words.assign(words.begin() + 1, words.end());
        }
        if (compiler.path.empty()) {
            error = std::string(variable) + "=" + value +
                    Tr(": no such compiler; set ", " : compilateur introuvable ; donnez à ") + variable +
                    Tr(" to a compiler's path, or unset it", " le chemin d'un compilateur, ou retirez-la");
            return false;
        }
        compiler.msvc = IsMsvc(compiler.path);
        return true;
    }
#ifdef _WIN32
    const std::vector<std::string> names = {"g++", "cl"};
    const std::string tried = "g++, cl.exe";
    const std::string example = "set CXX=C:\\msys64\\ucrt64\\bin\\g++.exe";
#else
    const std::vector<std::string> names = {"c++", "g++", "clang++"};
    const std::string tried = "c++, g++, clang++";
    const std::string example = "CXX=/usr/bin/g++";
#endif
    for (const std::string& name : names) {
        compiler.path = FindOnPath(name);
        if (!compiler.path.empty()) {
            compiler.origin = "PATH";
            compiler.msvc = IsMsvc(compiler.path);
            return true;
        }
    }
    error =
        std::string(Tr("no compiler to build the sources: CXX and CC are unset, and none of ",
                       "aucun compilateur pour construire les sources : CXX et CC ne sont pas définies, et "
                       "aucun de ")) +
        tried +
        Tr(" is on PATH; set CXX to a compiler (", " n'est dans PATH ; donnez à CXX un compilateur (") +
        example + ")";
    return false;
}

std::vector<Build> BuildAll(const Compiler& compiler, const std::vector<HandIn>& hand_ins, unsigned jobs,
                            std::chrono::milliseconds limit)
{
    std::vector<Build> builds(hand_ins.size());
    std::atomic<size_t> next{0};
    // Ctrl-C or SIGTERM: no build is started, and the ones going on end.
    const auto work = [&] {
        for (size_t n = next++; n < hand_ins.size() && Interruption() == 0; n = next++) {
            builds[n] = BuildOne(compiler, hand_ins[n], n, limit);
        }
    };
    const size_t count = std::min<size_t>(std::max(jobs, 1U), hand_ins.size());
    std::vector<std::thread> workers;
    for (size_t n = 1; n < count; ++n) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return builds;
}

std::string FirstError(const std::string& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    if (lines.empty()) {
        return Tr("the compiler failed without a message", "le compilateur a échoué sans message");
    }
    std::string first = lines.front();
    for (const std::string& line : lines) {
        const std::string lower = Lower(line);
        if (lower.find(": error") != std::string::npos || lower.find(": fatal error") != std::string::npos ||
            lower.find(": erreur") != std::string::npos ||
            lower.find("undefined reference") != std::string::npos ||
            lower.find("multiple definition") != std::string::npos) {
            first = line;
            break;
        }
    }
    constexpr size_t kWidth = 200;
    if (first.size() > kWidth) {
        first.resize(kWidth);
        first += "...";
    }
    return first;
}

namespace {

Subject& AddOne(const std::string& name, const std::string& platform_id, HandIn hand_in,
                const std::string& group)
{
    auto subject = std::make_unique<Subject>();
    subject->name = name;
    subject->platform_id = platform_id;
    subject->from_sources = true;
    subject->built = false;
    subject->group = group;
    Subject& added = *subject;
    Students().push_back({subject.get(), std::move(hand_in), "", {}});
    Subjects().push_back(std::move(subject));
    return added;
}

// The prefix that the platform gave a part: its folder's name, or a file's
// name without the name of the file handed in.
std::string PrefixOf(const Part& part)
{
    const std::string name = part.path.filename().u8string();
    return part.folder ? name : name.substr(0, name.size() - part.as.size());
}

// A part of a submission: with the others of its student, or a new student.
void AddPart(const fs::path& entry, const StudentName& student, const std::string& as,
             const std::string& group)
{
    std::error_code error;
    Part part{entry, as, fs::is_directory(entry, error)};
    const std::string key = entry.parent_path().u8string() + '\0' + student.name + '\0' + student.id;
    const auto found = std::find_if(Students().begin(), Students().end(),
                                    [&key](const Student& known) { return known.key == key; });
    if (found != Students().end()) {
        const std::string prefix = PrefixOf(part);
        const bool known = std::any_of(found->parts.begin(), found->parts.end(),
                                       [&prefix](const Part& other) { return PrefixOf(other) == prefix; });
        if (!known) {
            found->subject->original += " | " + prefix;
        }
        found->parts.push_back(std::move(part));
        return;
    }
    HandIn hand_in = part.folder && as.empty() ? HandInOfFolder(entry) : HandIn{};
    Subject& subject = AddOne(student.name, student.id, std::move(hand_in), group);
    subject.given_name = student.given_name;
    subject.surname = student.surname;
    subject.original = PrefixOf(part);
    Students().back().key = key;
    Students().back().parts.push_back(std::move(part));
}

// What a group's folder holds, read as a class's folder is: each part of a
// submission with its student's, each deeper group as a group, each other
// folder or source a student; what is none of these is left aside. A
// group's students come before those of the groups inside it.
void AddGroup(const fs::path& top, const std::string& top_group)
{
    std::vector<std::pair<fs::path, std::string>> groups = {{top, top_group}};
    std::error_code canonical;
    std::set<fs::path> read = {fs::weakly_canonical(top, canonical)};
    while (!groups.empty()) {
        const auto [folder, group] = groups.back();
        groups.pop_back();
        std::vector<fs::path> entries;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            entries.push_back(it->path());
        }
        std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
            return NameBefore(a.u8string(), b.u8string());
        });
        std::vector<std::pair<fs::path, std::string>> inside;
        for (const fs::path& entry : entries) {
            const std::string name = entry.filename().u8string();
            StudentName student;
            std::string as;
            if (LeftAsideAsLink(entry, entry.u8string())) {
                continue;
            }
            // A link back to a folder already read is not read again.
            if (fs::is_directory(entry, error) && IsGroupFolder(entry) &&
                !read.insert(fs::weakly_canonical(entry, error)).second) {
                continue;
            }
            if (fs::is_directory(entry, error) && IsGroupFolder(entry)) {
                std::string deeper = group;
                deeper.append("/").append(name);
                inside.emplace_back(entry, deeper);
            } else if (PlatformPart(name, student, as)) {
                AddPart(entry, student, as, group);
            } else if (fs::is_directory(entry, error)) {
                AddOne(name, "", HandInOfFolder(entry), group);
            } else if (IsSource(entry)) {
                AddOne(entry.u8string(), "", HandInOfFile(entry), group);
            } else {
                LeftAsides().push_back(
                    {entry.u8string(),
                     Tr("in a group's folder, neither a source nor a student's hand-in",
                        "dans le dossier d'un groupe, ni une source ni le rendu d'un élève")});
            }
        }
        groups.insert(groups.end(), inside.rbegin(), inside.rend());
    }
}

// The files of the flat download that the class's folder left aside
// (a header, an online text: no program), each with its student's parts.
void ClaimParts()
{
    std::vector<LeftAside> kept;
    for (const LeftAside& file : LeftAsides()) {
        const fs::path path(file.name);  // as the class's folder named it, in the system's narrow encoding
        StudentName student;
        std::string as;
        std::error_code error;
        if (PlatformPart(path.filename().u8string(), student, as) && !as.empty() &&
            fs::is_regular_file(path, error)) {
            AddPart(path, student, as, "");
        } else {
            kept.push_back(file);
        }
    }
    LeftAsides() = std::move(kept);
}

// The hand-in of a student whose parts are more than one folder, or files
// renamed by the platform: each copied under the name it was handed in
// with, into a folder of its own, where the compiler finds "fonc.h" beside
// "main.cpp" as the student had them.
HandIn HandInOfParts(const std::vector<Part>& parts, const fs::path& into)
{
    HandIn hand_in;
    hand_in.entry = parts.front().path;
    hand_in.folder = into;
    std::vector<fs::path> headers;
    std::error_code error;
    const auto take = [&](const fs::path& from, const fs::path& as) {
        const fs::path to = into / as;
        if (!IsSource(from) && !IsHeader(from)) {
            hand_in.others.push_back(to);
            return;
        }
        if (fs::exists(to, error)) {
            return;  // the same name in two parts: the first one's
        }
        fs::create_directories(to.parent_path(), error);
        fs::copy_file(from, to, error);
        (IsSource(from) ? hand_in.files : headers).push_back(to);
    };
    for (const Part& part : parts) {
        const fs::path as = fs::u8path(part.as);
        if (!part.folder) {
            take(part.path, as);
            continue;
        }
        for (fs::recursive_directory_iterator it(part.path, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error)) {
                take(it->path(), as / it->path().lexically_relative(part.path));
            }
        }
    }
    if (hand_in.files.empty()) {
        hand_in.files = headers;
    }
    std::sort(hand_in.files.begin(), hand_in.files.end());
    std::sort(hand_in.others.begin(), hand_in.others.end());
    return hand_in;
}

// The flags of a variable of the build, as make reads it; false, after
// the line that says why, when a shell would expand it.
bool FlagsOf(const char* variable, std::vector<std::string>& flags, std::string& shown)
{
    const char* value = std::getenv(variable);
    if (value == nullptr) {
        return true;
    }
    std::string refused;
    if (!SplitWords(value, flags, refused)) {
        std::cerr << "par_valeur_tests: " << message::ShellWouldExpand(variable, value, refused) << "\n";
        return false;
    }
    for (const std::string& flag : flags) {
        shown += (shown.empty() ? "" : " ") + flag;
    }
    return true;
}

// The first lines of a class's builds: the compiler, as it is given the
// standard and the flags, and the groups found, each with its count of
// students, in the order found.
void SayHowTheClassIsBuilt(const Compiler& compiler, const std::string& c_flags, const std::string& cxx_flags)
{
    std::vector<std::pair<std::string, size_t>> groups;
    for (const Student& student : Students()) {
        const std::string& group = student.subject->group;
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&group](const auto& known) { return known.first == group; });
        if (group.empty()) {
            continue;
        }
        if (found == groups.end()) {
            groups.emplace_back(group, 1);
        } else {
            ++found->second;
        }
    }
    std::string command = compiler.path;
    for (const std::string& word : compiler.words) {
        command.append(" ").append(word);
    }
    std::cout << message::CompilerLine(command, compiler.origin, compiler.standard, c_flags, cxx_flags)
              << "\n";
    if (!groups.empty()) {
        std::cout << message::GroupsFound(groups) << "\n";
    }
    std::cout << std::flush;
}

// The hand-in that the compiler builds for the `n`th student: their folder
// as it is, or their parts copied together.
HandIn HandInToBuild(const Student& student, size_t n)
{
    const bool in_place =
        student.parts.empty() ||
        (student.parts.size() == 1 && student.parts.front().folder && student.parts.front().as.empty());
    return in_place
               ? student.hand_in
               : HandInOfParts(student.parts, TheBuildFolder().Get() / ("hand-in-" + std::to_string(n + 1)));
}

}  // namespace

void AddStudent(const std::string& name, const std::string& platform_id, HandIn hand_in)
{
    std::error_code error;
    const fs::path entry = hand_in.entry;
    StudentName student;
    std::string as;
    if (!entry.empty() && fs::is_directory(entry, error) && IsGroupFolder(entry)) {
        AddGroup(entry, entry.filename().u8string());
    } else if (!entry.empty() && PlatformPart(entry.filename().u8string(), student, as)) {
        AddPart(entry, student, as, "");
    } else {
        AddOne(name, platform_id, std::move(hand_in), "");
    }
}

int BuildStudents(const Options& options)
{
    ClaimParts();
    if (Students().empty()) {
        return 0;
    }
    Compiler compiler;
    std::string error;
    if (!FindCompiler(compiler, error)) {
        // The programs beside the sources can still be checked.
        std::vector<std::unique_ptr<Subject>> kept;
        for (auto& subject : Subjects()) {
            if (subject->from_sources) {
                LeftAsides().push_back({subject->name, error});
            } else {
                kept.push_back(std::move(subject));
            }
        }
        Subjects() = std::move(kept);
        Students().clear();
        if (Subjects().empty()) {
            std::cerr << "par_valeur_tests: " << error << "\n";
            return 2;
        }
        return 0;
    }
    std::string c_flags;
    std::string cxx_flags;
    if (!FlagsOf("CFLAGS", compiler.c_flags, c_flags) ||
        !FlagsOf("CXXFLAGS", compiler.cxx_flags, cxx_flags)) {
        return 2;
    }
    compiler.standard = options.standard;
    // Under --vpl, what VPL reads is all that is printed.
    if (!options.vpl) {
        SayHowTheClassIsBuilt(compiler, c_flags, cxx_flags);
    }
    std::vector<HandIn> hand_ins(Students().size());
    for (size_t n = 0; n < Students().size(); ++n) {
        hand_ins[n] = HandInToBuild(Students()[n], n);
    }
    const std::chrono::milliseconds limit =
        options.build_limit.count() > 0 ? options.build_limit : kBuildLimit;
    const std::vector<Build> builds = BuildAll(compiler, hand_ins, Jobs(options), limit);
    for (size_t n = 0; n < builds.size(); ++n) {
        Subject& subject = *Students()[n].subject;
        const Build& build = builds[n];
        subject.build_time = build.took;
        // Stopped before its build ended: not judged (engine.cpp).
        if (Interruption() != 0 && build.program.empty()) {
            continue;
        }
        if (build.program.empty()) {
            subject.checks = 1;
            subject.findings.push_back({"build", build.error, "", build.hint});
            continue;
        }
        std::string reason;
        if (!ReadExecutable(build.program, !options.emulator.empty(), subject.executable, reason)) {
            subject.checks = 1;
            subject.findings.push_back({"build", build.program + ": " + reason, "", ""});
            continue;
        }
        subject.path = build.program;
        subject.built = true;
    }
    Students().clear();
    return 0;
}
