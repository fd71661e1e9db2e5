// The command line read into the options, once; the help, and the list of
// the checks, which it may ask for instead.

#include "options.h"

#include "cases.h"
#include "confine.h"
#include "marks.h"
#include "messages.h"
#include "sources.h"
#include "text.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

// Turns the command line into an Options value and a list of programs, and writes the help and the
// list of checks to standard output. ReadOptions offers each argument to ReadFlag, then
// ReadCountOption, then ReadTextOption; the first that knows it stores its value or refuses it
// through Refuse, which ends the reading with status 2. Values go to options, apart from the
// confinement mode, which is set through SetConfineMode. The language must be settled beforehand:
// options.french is read here but not written, and --lang=fr passes through without effect. The
// user's own language is found separately, from the Windows display language or from the locale
// variables.
bool UserReadsFrench()
{
#ifdef _WIN32
    // PRIMARYLANGID drops the regional part of the identifier, so the French of France, Canada or
    // Belgium counts alike.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_FRENCH;
#else
    // The order is the precedence: the first variable with a value decides and the later ones are
    // not consulted. With LC_ALL=C and LANG=fr_FR.UTF-8 the answer is false.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the search goes on. The null test
        // must come first, since getenv returns null for a variable that does not exist.
        if (value != nullptr && *value != '\0') {
            // Two characters are enough: fr_CA.UTF-8 and fr both match. A shorter value such as C
            // is compared whole, and differs.
            return std::string(value).compare(0, 2, "fr") == 0;
        }
    }
    return false;
#endif
}

// Every line within 80 columns, in both languages.
void PrintHelp()
{
    // Each language is one literal, made of adjacent strings that the compiler joins; the single
    // comma between the two texts separates Tr's arguments. An option added or changed here has to
    // be edited in both. The defaults in parentheses, such as 60, 10 and 20, are plain text, not
    // read from Options, so they must be kept in step by hand.
    std::cout << Tr("Usage: par_valeur_tests --program=PROGRAM [OPTION]...\n"
                    "Checks that PROGRAM writes par_valeur's five lines and behaves as the lesson\n"
                    "says: it runs it many times, as a user would, on a pipe, in a file, with\n"
                    "arguments, with standard input closed or silent.\n"
                    "\n"
                    "  --program=PROGRAM       the program to check (on Windows, with or without\n"
                    "                          .exe); a folder: each program in it, one line each,\n"
                    "                          then a total; give it several times for several\n"
                    "                          programs;\n"
                    "                          a C or C++ source, or a course platform's folder of\n"
                    "                          students' hand-ins (one sub-folder each): each built\n"
                    "                          with the compiler that CXX names, or c++, g++, clang++\n"
                    "                          (CXXFLAGS and CFLAGS given to it, split as a shell\n"
                    "                          splits them); Moodle's download, in folders or flat\n"
                    "                          (Name_ID_assignsubmission_file_): a student's\n"
                    "                          parts make one hand-in, and a folder that holds\n"
                    "                          such parts is a group (TD1/)\n"
                    "  --std=STANDARD          build the sources in STANDARD (c11, c17, c++17,\n"
                    "                          c++20, ...)\n"
                    "  --passing=by-reference  the exercise: fonc(long& j), so j is i itself\n"
                    "  --strict                also what par_valeur itself promises: one write per\n"
                    "                          line, the address as its stream writes it, a failed\n"
                    "                          write reported with status 1, SIGPIPE, the terminal\n"
                    "  --address-form=msvc     with --strict: the program was built with Visual\n"
                    "                          Studio, whose stream writes 0019FF2C\n"
                    "  --csv=FILE              also write a grade book in FILE, one row per program\n"
                    "  --junit=FILE            also write the results in FILE as JUnit XML\n"
                    "  --vpl                   print what Moodle's VPL reads: comments and a grade\n"
                    "                          from VPL_GRADEMIN to VPL_GRADEMAX; the sources build\n"
                    "                          one program\n"
                    "  --jobs=N                N builds and runs at a time (default: one per core;\n"
                    "                          one under a 32-bit Wine)\n"
                    "  --confine=require       refuse to run programs unconfined (status 2)\n"
                    "  --confine=off           run them unconfined: files, network, processes\n"
                    "  --build-limit=SECONDS   stop a build that lasts more than SECONDS (60)\n"
                    "  --run-limit=SECONDS     stop a run that lasts more than SECONDS (10)\n"
                    "  --only=ID,...           only the checks of these identifiers\n"
                    "  --list-checks           the identifiers and names of the checks, one a line\n"
                    "  --scale=N               the grade book's marks on 0..N (20)\n"
                    "  --weights=FILE          the marks' weights: a criterion and its weight a line\n"
                    "  --list-weights          the criteria of a mark and their weights\n"
                    "  --lang=fr, --lang=en    the language of the messages (default: the user's)\n"
                    "  -h, --help              this help\n"
                    "\n"
                    "The lesson's checks, each with status 0 and nothing on standard error:\n"
                    "  the five lines, byte for byte, on a pipe and in a file; the addresses of i\n"
                    "  and j written as a library writes a pointer, different, and real (on the\n"
                    "  stack, a few hundred bytes apart, the same in every run, moving together\n"
                    "  with it); the same five lines with arguments (one, 200, empty,\n"
                    "  like options, like printf's %s, 30000 characters, not UTF-8), with standard\n"
                    "  input closed, or open with nothing to read, and into the null device.\n"
                    "\n"
                    "Exit status: 0 when every program passes, 1 when one fails,\n"
                    "2 when there is nothing to check (a path that does not exist, a folder\n"
                    "without a program, an unknown option, sources and no compiler).\n",
                    "Utilisation : par_valeur_tests --program=PROGRAMME [OPTION]...\n"
                    "Vérifie que PROGRAMME écrit les cinq lignes de par_valeur et se comporte comme\n"
                    "le dit la leçon : il le lance plusieurs fois, comme le ferait un utilisateur,\n"
                    "sortie vers un tube ou dans un fichier, avec des arguments, entrée standard\n"
                    "fermée ou ouverte sans rien à lire.\n"
                    "\n"
                    "  --program=PROGRAMME     le programme à vérifier (sous Windows, avec ou sans\n"
                    "                          .exe) ; un dossier : chacun de ses programmes, une\n"
                    "                          ligne chacun, puis le total ; à donner plusieurs fois\n"
                    "                          pour plusieurs programmes ;\n"
                    "                          une source C ou C++, ou le dossier des travaux rendus\n"
                    "                          sur une plateforme de cours (un sous-dossier par\n"
                    "                          élève) : chacun compilé avec le compilateur que nomme\n"
                    "                          CXX, ou c++, g++, clang++\n"
                    "                          (qui reçoit CXXFLAGS et CFLAGS, découpés comme le\n"
                    "                          ferait un shell) ; le téléchargement de Moodle, en\n"
                    "                          dossiers ou à plat (Nom_ID_assignsubmission_file_) :\n"
                    "                          les parties d'un élève font un seul rendu, et un\n"
                    "                          dossier qui en contient est un groupe (TD1/)\n"
                    "  --std=NORME             compile les sources dans la NORME (c11, c17, c++17,\n"
                    "                          c++20, ...)\n"
                    "  --passing=by-reference  l'exercice : fonc(long& j), j est alors i elle-même\n"
                    "  --strict                aussi ce que promet par_valeur lui-même : une seule\n"
                    "                          écriture par ligne, l'adresse sous la forme qu'écrit\n"
                    "                          std::cout, une écriture qui échoue signalée avec le\n"
                    "                          code 1, SIGPIPE, le terminal\n"
                    "  --address-form=msvc     avec --strict : le programme est compilé avec Visual\n"
                    "                          Studio, dont le flux écrit 0019FF2C\n"
                    "  --csv=FICHIER           écrit aussi un carnet de notes dans FICHIER, une ligne\n"
                    "                          par programme\n"
                    "  --junit=FICHIER         écrit aussi les résultats dans FICHIER en JUnit XML\n"
                    "  --vpl                   écrit ce que lit le VPL de Moodle : des commentaires\n"
                    "                          et une note de VPL_GRADEMIN à VPL_GRADEMAX ; les\n"
                    "                          sources font un seul programme\n"
                    "  --jobs=N                N compilations et lancements à la fois (par défaut,\n"
                    "                          un par cœur ; un seul sous un Wine 32 bits)\n"
                    "  --confine=require       refuse de lancer des programmes sans les confiner\n"
                    "                          (code 2)\n"
                    "  --confine=off           les lance sans confinement : fichiers, réseau,\n"
                    "                          processus\n"
                    "  --build-limit=SECONDES  arrête une compilation qui dure plus de SECONDES (60)\n"
                    "  --run-limit=SECONDES    arrête un lancement qui dure plus de SECONDES (10)\n"
                    "  --only=ID,...           seulement les vérifications de ces identifiants\n"
                    "  --list-checks           les identifiants et les noms des vérifications, un par\n"
                    "                          ligne\n"
                    "  --scale=N               les notes du carnet sur 0..N (20)\n"
                    "  --weights=FICHIER       les poids des notes : un critère et son poids par\n"
                    "                          ligne\n"
                    "  --list-weights          les critères d'une note et leurs poids\n"
                    "  --lang=fr, --lang=en    la langue des messages (par défaut, celle de\n"
                    "                          l'utilisateur)\n"
                    "  -h, --help              cette aide\n"
                    "\n"
                    "Les vérifications de la leçon, chacune avec le code 0 et rien sur la sortie\n"
                    "d'erreur :\n"
                    "  les cinq lignes, à l'octet près, vers un tube et dans un fichier ; les\n"
                    "  adresses de i et j sous la forme d'un pointeur écrit par la bibliothèque,\n"
                    "  différentes et réelles (sur la pile, à quelques centaines d'octets l'une de\n"
                    "  l'autre, la même distance à chaque lancement, et suivant la pile quand elle\n"
                    "  change de place) ; les\n"
                    "  mêmes cinq lignes avec des arguments (un, 200, vides, comme des options,\n"
                    "  comme le %s de printf, 30000 caractères, hors UTF-8), avec l'entrée\n"
                    "  standard fermée, ou ouverte sans rien à lire, et vers le périphérique nul.\n"
                    "\n"
                    "Code de retour : 0 si tous les programmes passent, 1 si au moins un échoue,\n"
                    "2 s'il n'y a rien à vérifier (un chemin qui n'existe pas, un dossier sans\n"
                    "programme, une option inconnue, des sources et aucun compilateur).\n");
}

// Returns the status instead of exiting, so that a reader can write "return Refuse(...)" and let
// the 2 travel up through ReadOptions. The text may quote an argument as the user typed it, hence
// the passage through Shown before it is written.
int Refuse(const std::string& what)
{
    std::cerr << "par_valeur_tests: " << Shown(what) << "\n";
    return 2;
}

namespace {

// When `arg` is `option` followed by a value, puts the value in `value`.
bool OptionValue(const std::string& arg, const std::string& option, std::string& value)
{
    // compare stops at the end of a shorter arg, which then differs, so no length test is needed.
    // Callers pass the option with its '=': "--jobs" alone does not match "--jobs=". On a mismatch
    // value is left untouched, which lets one variable serve a chain of attempts.
    if (arg.compare(0, option.size(), option) != 0) {
        return false;
    }
    // "--csv=" gives true and an empty value: an option with nothing after its '=' is still
    // recognised, and it is for the caller to refuse the emptiness.
    value = arg.substr(option.size());
    return true;
}

// A whole number of at least 1, written in decimal, or 0.
long Count(const std::string& value)
{
    char* end = nullptr;
    const long count = std::strtol(value.c_str(), &end, 10);
    // strtol alone would accept leading spaces and a sign, so " 5" and "+5" would pass; requiring
    // digits throughout refuses them. all_of is true of an empty string, hence the separate test
    // for it.
    const bool digits = !value.empty() &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Accepts 1 to 100000, and folds every refusal into 0, which is outside that range: "0",
    // "100001" and "12x" all give 0. A number too large for long is caught too, as strtol then
    // returns the largest long. The upper bound also lets ReadCountOption convert the result to
    // unsigned without loss.
    return !digits || *end != '\0' || count < 1 || count > 100000 ? 0 : count;
}

// The refusal of a value that an option does not take: what it takes, then
// the value as given.
int RefuseValue(const std::string& option, const char* english, const char* french, const std::string& value)
{
    // The pieces make one line, for instance "--jobs takes a whole number of at least 1: 0". The
    // option is passed without its '='.
    return Refuse(option + Tr(" takes ", " prend ") + Tr(english, french) + Tr(": ", " : ") + value);
}

// The parts of `text` between the separators, empty ones left out.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // find returns npos when no separator is left; min brings it back to the end of the text.
        // Without that, end + 1 would wrap round to 0 and the loop would start again for ever.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        // Steps over the separator. For "a,,b" the ranges are 0 to 1, 2 to 2 (empty, skipped) and
        // 3 to 4; start then becomes 5, past the size of 4, and the loop ends.
        start = end + 1;
    }
    return parts;
}

// Differs from the two real statuses, 0 and 2, so ReadOptions can tell "not mine, try the next
// reader" from "read" and "refused".
constexpr int kNotThisOption = -1;

// The options that take a whole number: --jobs, the limits and --scale.
// Returns kNotThisOption, 0 once read, or 2 after one line.
int ReadCountOption(const std::string& arg, Options& options)
{
    // One row per option; seconds chooses the wording of the refusal, not the way the number is
    // read.
    struct Counted {
        const char* option;  // with its '='
        bool seconds;
    };
    // No name here is the beginning of another, so an argument matches one row at most and the
    // order of the rows does not matter. A new row also needs its own branch below, or its value
    // would land in the final else, which is --scale.
    for (const Counted counted : {Counted{"--jobs=", false}, Counted{"--build-limit=", true},
                                  Counted{"--run-limit=", true}, Counted{"--scale=", false}}) {
        std::string value;
        if (!OptionValue(arg, counted.option, value)) {
            continue;
        }
        // Drops the '=' for the messages and the comparisons below: "--jobs=" has 7 characters,
        // and the first 6 are kept.
        const std::string option(counted.option, std::string(counted.option).size() - 1);
        const long count = Count(value);
        // 0 can stand for a refusal because no option here takes it as a value: a limit of 0
        // seconds is refused, not read as "no limit".
        if (count == 0) {
            return counted.seconds ? RefuseValue(option, "a whole number of seconds, at least 1",
                                                 "un nombre entier de secondes, au moins 1", value)
                                   : RefuseValue(option, "a whole number of at least 1",
                                                 "un nombre entier d'au moins 1", value);
        }
        if (option == "--jobs") {
            options.jobs = static_cast<unsigned>(count);
        } else if (option == "--build-limit") {
            options.build_limit = std::chrono::seconds(count);
        } else if (option == "--run-limit") {
            options.run_limit = std::chrono::seconds(count);
        } else {
            options.scale = static_cast<double>(count);
        }
        return 0;
    }
    return kNotThisOption;
}

// --only=ID,...: each a check's identifier. Returns 0, or 2 after one line.
int ReadOnly(const std::string& value, Options& options)
{
    const std::vector<std::string> ids = Split(value, ',');
    // "--only=" and "--only=," split into nothing, and a loop over nothing would accept them
    // silently. The value itself is then put in the list, so that the loop runs once and has
    // something to refuse.
    for (const std::string& id : ids.empty() ? std::vector<std::string>{value} : ids) {
        // The identifier must match a row exactly, capitals included. The test for an empty id
        // makes "--only=" fail whatever the table holds.
        const bool known = std::any_of(Cases().begin(), Cases().end(),
                                       [&id](const Case& row) { return !id.empty() && id == row.id; });
        if (!known) {
            // Quotes the one identifier that is unknown, not the whole list. Those before it are
            // already in options.only, which does no harm as long as the caller gives up on status
            // 2.
            return RefuseValue("--only", "identifiers of checks (see --list-checks)",
                               "des identifiants de vérifications (voir --list-checks)", id);
        }
        // Appends, so a second --only adds to the first; an identifier given twice is stored
        // twice.
        options.only.push_back(id);
    }
    return 0;
}

// The options without a value. Returns kNotThisOption, 0 once read, or 2
// after one line.
int ReadFlag(const std::string& arg, Options& options)
{
    if (arg == "--vpl") {
        options.vpl = true;
    } else if (arg == "--passing=by-reference") {
        options.by_reference = true;
    } else if (arg == "--strict") {
        options.strict = true;
    } else if (arg == "--confine=off" || arg == "--confine=require") {
        // The mode is kept behind SetConfineMode, not in options, and takes effect at once; when
        // --confine is given twice, the last one holds.
        SetConfineMode(arg == "--confine=off" ? ConfineMode::Off : ConfineMode::Require);
        // Checked while reading, so that a system that cannot confine is refused before
        // ReadOptions returns. The message takes its language from options.french, which the
        // caller must therefore have set before.
        if (GetConfineMode() == ConfineMode::Require && !RunsCanBeConfined()) {
            return Refuse(ConfinementRefusal(options.french));
        }
    } else if (arg != "--lang=fr" && arg != "--lang=en" && arg != "--list-checks" &&
               arg != "--list-weights") {
        // The language and the lists are read before the others (CheckAsAsked).
        return kNotThisOption;
    }
    // Also reached by --lang=fr, --lang=en and the two list options, which are accepted here
    // without storing anything; otherwise they would go on to the other readers and be refused.
    return 0;
}

// The options that take a word, a list or a file. Returns kNotThisOption,
// 0 once read, or 2 after one line.
int ReadTextOption(const std::string& arg, Options& options, std::vector<std::string>& programs)
{
    // Shared by the whole chain below: the first OptionValue that succeeds fills it, and those
    // that fail leave it alone.
    std::string value;
    if (OptionValue(arg, "--program=", value)) {
        // Kept as given, in the order of the command line; whether the path exists is not looked
        // at here.
        programs.push_back(value);
    } else if (OptionValue(arg, "--emulator=", value)) {
        options.emulator.push_back(value);
    } else if (OptionValue(arg, "--address-form=", value)) {
        if (value != "msvc" && value != "stream") {
            return RefuseValue("--address-form", "msvc or stream", "msvc ou stream", value);
        }
        // Assigned both ways, so a later --address-form=stream undoes an earlier
        // --address-form=msvc.
        options.msvc_addresses = value == "msvc";
    } else if (OptionValue(arg, "--csv=", value) || OptionValue(arg, "--junit=", value)) {
        // An empty name is refused here, since an empty string stored in options.csv or
        // options.junit could not be told from a file given without a name.
        if (value.empty()) {
            // The value being empty, arg is the option and its '=' and nothing else; removing the
            // last character gives "--csv" or "--junit", whichever was typed.
            return RefuseValue(arg.substr(0, arg.size() - 1), "a file name", "un nom de fichier", value);
        }
        (arg.compare(0, 6, "--csv=") == 0 ? options.csv : options.junit) = value;
    } else if (OptionValue(arg, "--only=", value)) {
        return ReadOnly(value, options);
    } else if (OptionValue(arg, "--weights=", value)) {
        std::string error;
        // error is used on failure alone, as the text of the refusal; the weights go straight into
        // options.weights.
        return ReadWeights(value, options.weights, error) ? 0 : Refuse(error);
    } else if (OptionValue(arg, "--std=", value)) {
        // Tested on the text as typed, so that the refusal can quote it unchanged; lower case is
        // applied after it is accepted.
        if (!IsStandard(value)) {
            return Refuse(message::NotAStandard(value));
        }
        options.standard = Lower(value);
    } else if (OptionValue(arg, "--lang=", value)) {
        // fr and en have already been taken by ReadFlag, so whatever arrives here is another
        // language or nothing. This relies on ReadFlag being tried first: in the other order,
        // --lang=fr would be refused.
        return RefuseValue("--lang", "fr or en", "fr ou en", value);
    } else {
        return kNotThisOption;
    }
    return 0;
}

}  // namespace

// Arguments are applied from left to right: --jobs=2 --jobs=4 leaves 4, while --program,
// --emulator and --only add up. On status 2, what the earlier arguments stored stays in options
// and programs, so the caller must not go on with them.
int ReadOptions(int argc, char** argv, Options& options, std::vector<std::string>& programs)
{
    // Starts at 1 because argv[0] is the checker's own name.
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        // Each following reader is tried only while the status is still kNotThisOption; a refusal
        // by one reader is final, so an argument is not reported twice.
        int status = ReadFlag(arg, options);
        if (status == kNotThisOption) {
            status = ReadCountOption(arg, options);
        }
        if (status == kNotThisOption) {
            status = ReadTextOption(arg, options, programs);
        }
        if (status == kNotThisOption) {
            // A bare word ends here too: a program's path without --program= is an unknown option.
            return Refuse(std::string(Tr("unknown option '", "option inconnue « ")) + arg +
                          Tr("' (see --help)", " » (voir --help)"));
        }
        // Stops at the first refusal, which has already been printed, so that one line is written
        // however many arguments are wrong.
        if (status != 0) {
            return status;
        }
    }
    return 0;
}

// Walks the whole table without looking at the options, so the list is the same with or without
// --strict or --only. The first column is what ReadOnly compares with, and can be pasted into
// --only as it is.
void ListChecks()
{
    for (const Case& row : Cases()) {
        std::cout << row.id << "\t" << Tr(row.name);
        // The mark follows the name, in the second column, so a script that cuts at the tab still
        // gets a bare identifier.
        if (row.level == Level::Strict) {
            std::cout << Tr(" (--strict)", " (--strict)");
        }
        std::cout << "\n";
    }
    // The lines end in "\n", which does not flush by itself; one flush at the end sends the list
    // out before the function returns.
    std::cout << std::flush;
}
