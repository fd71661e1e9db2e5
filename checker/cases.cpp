#include "cases.h"

#include "messages.h"
#include "runs.h"
#include "text.h"

namespace {

// The checks of a row, as the table calls them.
void Exact(Checking& checking, const Case& row)
{
    CheckRun(checking, row.setup);
}

void RealAddresses(Checking& checking, const Case& row)
{
    CheckRealAddresses(checking, row.setup);
}

void OneWritePerLine(Checking& checking, const Case& row)
{
    CheckOneWritePerLine(checking, row.setup);
}

void StreamAddressForm(Checking& checking, const Case& /*row*/)
{
    CheckStreamAddressForm(checking);
}

void WriteFailure(Checking& checking, const Case& row)
{
    CheckWriteFailure(checking, row.setup, WriteError(checking.subject, row.setup.output), "");
}

#ifndef _WIN32
void Sigpipe(Checking& checking, const Case& row)
{
    CheckSigpipe(checking, row.setup);
}
#endif

void FailingLate(Checking& checking, const Case& /*row*/)
{
    CheckFailingLate(checking);
}

std::vector<std::string> ManyArguments()
{
    constexpr int count = 200;
    std::vector<std::string> args;
    args.reserve(count);
    for (int n = 0; n < count; ++n) {
        args.push_back("argument" + std::to_string(n));
    }
    return args;
}

// The environment grown by a page and more: on Linux and macOS the stack
// moves with it.
RunSetup Moved()
{
    RunSetup setup;
    setup.environment_growth = 4096 + 256;
    return setup;
}

std::vector<Case> MakeCases()
{
    const Text pipe_without_reader = {"with standard output a pipe that nobody reads",
                                      "avec la sortie standard vers un tube que personne ne lit"};
    // A table: one row a line, as it reads best.
    // clang-format off
    return {
        // The lesson's.
        {"transcript-pipe", {"the transcript, on a pipe", "la transcription, dans un tube"},
         Level::Lesson, kFirstRun, {}, Exact},
        {"transcript-file", {"the transcript, in a file", "la transcription, dans un fichier"},
         Level::Lesson, WithOutput(Output::File),
         {"with standard output a file", "avec la sortie standard dans un fichier"}, Exact},
        {"real-addresses", {"real addresses, on the stack", "des adresses réelles, sur la pile"},
         Level::Lesson, Moved(), {}, RealAddresses},
        {"arguments-one", {"one argument", "un argument"}, Level::Lesson, WithArgs({"5"}), {}, Exact},
        {"arguments-many", {"200 arguments", "200 arguments"}, Level::Lesson, WithArgs(ManyArguments()), {},
         Exact},
        {"arguments-empty", {"empty arguments", "des arguments vides"}, Level::Lesson, WithArgs({"", "", ""}),
         {}, Exact},
        {"arguments-option-like", {"arguments like options", "des arguments comme des options"}, Level::Lesson,
         WithArgs({"--help", "-h", "--version", "-v", "--", "-"}), {}, Exact},
        {"arguments-format", {"arguments like printf's directives", "des arguments comme les directives de printf"},
         Level::Lesson, WithArgs({"%s%n%x", "{}", "\\n"}), {}, Exact},
        // Windows limits a whole command line to 32767 characters.
        {"arguments-very-long", {"an argument of 30000 characters", "un argument de 30000 caractères"},
         Level::Lesson, WithArgs({std::string(30000, 'x')}), {}, Exact},
        {"arguments-not-utf8", {"arguments not in UTF-8", "des arguments hors UTF-8"}, Level::Lesson,
         WithArgs({"\xff\xfe", "caf\xe9", "\x80\xc0"}), {}, Exact},
        {"input-closed", {"standard input closed", "l'entrée standard fermée"}, Level::Lesson,
         WithInput(Input::Closed), {"with standard input closed", "avec l'entrée standard fermée"}, Exact},
        {"input-silent", {"standard input silent", "l'entrée standard muette"}, Level::Lesson,
         WithInput(Input::SilentPipe),
         {"with standard input open, where nothing comes",
          "avec une entrée standard ouverte, sur laquelle rien n'arrive"},
         Exact},
        {"output-null-device", {"standard output the null device", "la sortie standard vers le périphérique nul"},
         Level::Lesson, WithOutput(Output::NullDevice),
         {"with standard output the null device", "avec la sortie standard vers le périphérique nul"}, Exact},

        // par_valeur's own promises: the program is par_valeur itself, or
        // written as it is.
        {"one-write-per-line", {"one whole line per write", "une ligne entière par écriture"}, Level::Strict,
         WithOutput(Output::PacketPipe),
         {"on a pipe that keeps each write apart", "sur un tube qui rend chaque écriture séparément"},
         OneWritePerLine},
        {"stream-address-form", {"the address in the stream's form", "l'adresse sous la forme du flux"},
         Level::Strict, kFirstRun, {}, StreamAddressForm},
#ifndef _WIN32  // Windows has no pseudo-terminal, and no device that is always full.
        // The bytes themselves, which a screen does not show.
        {"output-terminal", {"the transcript, on a terminal", "la transcription, sur un terminal"},
         Level::Strict, WithOutput(Output::Terminal), {"on a terminal", "sur un terminal"}, Exact},
        {"output-full", {"standard output full", "la sortie standard pleine"}, Level::Strict,
         WithOutput(Output::FullDevice), {"with standard output full", "avec une sortie standard pleine"},
         WriteFailure},
#endif
        {"output-read-only", {"standard output read-only", "la sortie standard en lecture seule"},
         Level::Strict, WithOutput(Output::ReadOnly),
         {"with standard output opened for reading only",
          "avec une sortie standard ouverte en lecture seule"},
         WriteFailure},
        {"output-closed", {"standard output closed", "la sortie standard fermée"}, Level::Strict,
         WithOutput(Output::Closed), {"with standard output closed", "avec la sortie standard fermée"},
         WriteFailure},
        {"output-without-reader", {"a pipe that nobody reads", "un tube que personne ne lit"}, Level::Strict,
         WithOutput(Output::PipeWithoutReader), pipe_without_reader, WriteFailure},
#ifndef _WIN32
        {"sigpipe", {"SIGPIPE, where it is not ignored", "SIGPIPE, là où il n'est pas ignoré"}, Level::Strict,
         WithOutput(Output::PipeWithoutReaderSigpipe), pipe_without_reader, Sigpipe},
#endif
        {"output-failing-late", {"standard output failing at the last line",
                                 "la sortie standard qui échoue à la dernière ligne"},
         Level::Strict, WithOutput(Output::FailsAfter),
         {"with standard output failing at the last line",
          "avec une sortie standard qui échoue à la dernière ligne"},
         FailingLate},
    };
    // clang-format on
}

// The arguments as a finding names them: each quoted and cut, and no more
// than a line's worth.
std::string Words(const std::vector<std::string>& args)
{
    std::string words;
    for (const std::string& arg : args) {
        words += (words.empty() ? "" : " ") + Quoted(arg.size() > 20 ? arg.substr(0, 20) + "..." : arg);
        if (words.size() > 50) {
            words += " ...";
            break;
        }
    }
    return words;
}

}  // namespace

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = MakeCases();
    return cases;
}

std::string Situation(const RunSetup& setup)
{
    std::vector<std::string> parts;
    if (!setup.args.empty()) {
        parts.push_back(message::WithTheArguments(Words(setup.args)));
    }
    // Each row that names a situation attaches one stream otherwise than
    // the first run: its input, or its output.
    const Case* input = nullptr;
    const Case* output = nullptr;
    for (const Case& row : Cases()) {
        if (row.situation.english == nullptr) {
            continue;
        }
        if (input == nullptr && setup.input != Input::Empty && row.setup.input == setup.input) {
            input = &row;
        }
        if (output == nullptr && setup.output != Output::Pipe && row.setup.input == Input::Empty &&
            row.setup.output == setup.output) {
            output = &row;
        }
    }
    for (const Case* row : {input, output}) {
        if (row != nullptr) {
            parts.emplace_back(Tr(row->situation));
        }
    }
    if (setup.environment_growth > 0) {
        parts.push_back(message::WithALargerEnvironment());
    }
    std::string situation;
    for (const std::string& part : parts) {
        situation += (situation.empty() ? "" : ", ") + part;
    }
    return situation;
}
