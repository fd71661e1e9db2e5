#include "messages.h"

#include "text.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace message {

std::string In(const std::string& situation, const std::string& sentence)
{
    std::string text =
        situation.empty() ? sentence : situation + (Settings().french ? " : " : ": ") + sentence;
    // A variable's name keeps its case: "j is i itself".
    if (text.size() > 1 && text[1] != ' ') {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

std::string ExpectedAndObtained(const std::string& expected, const std::string& obtained)
{
    const std::string expected_label = Tr("  expected: ", "  attendu : ");
    const std::string obtained_label = Tr("  obtained: ", "  obtenu  : ");
    std::string text = expected_label + Quoted(expected) + "\n" + obtained_label + Quoted(obtained) + "\n";
    size_t same = 0;
    while (same < expected.size() && same < obtained.size() && expected[same] == obtained[same]) {
        ++same;
    }
    // Both quoted alike up to there: the mark goes under the first difference.
    const size_t column = obtained_label.size() + Quoted(obtained.substr(0, same)).size() - 1;
    text += std::string(column, ' ') + "^\n";
    return text;
}

std::string WithTheArguments(const std::string& words)
{
    return std::string(Tr("with the arguments ", "avec les arguments ")) + words;
}

std::string WithALargerEnvironment()
{
    return Tr("with a larger environment", "avec un environnement plus grand");
}

std::string AddressPlaceholder(char variable)
{
    return std::string(Tr("<address of ", "<adresse de ")) + variable + ">";
}

std::string CheckerFailure(const std::string& what)
{
    return std::string(Tr("the checker could not run its check: ",
                          "le verificateur n'a pas pu faire sa verification : ")) +
           what;
}

std::string NotAFile(const std::string& kind, bool through_link)
{
    static const std::pair<const char*, Text> kinds[] = {
        {"folder", {"a folder", "un dossier"}},
        {"fifo", {"a named pipe (FIFO), not a program", "un tube nomme (FIFO), pas un programme"}},
        {"socket", {"a socket, not a program", "une socket, pas un programme"}},
        {"device", {"a device, not a program", "un peripherique, pas un programme"}},
        {"broken link", {"a link to nothing", "un lien vers rien"}},
    };
    const auto* const known = std::find_if(std::begin(kinds), std::end(kinds),
                                           [&kind](const auto& entry) { return kind == entry.first; });
    const std::string text = known != std::end(kinds) ? Tr(known->second) : "";
    return through_link ? Tr("a link to ", "un lien vers ") + text : text;
}

std::string BuiltFor(const std::string& target, const std::string& this_machine)
{
    return std::string(Tr("built for ", "compile pour ")) + target +
           Tr("; this machine runs ", " ; cette machine fait tourner ") + this_machine;
}

std::string AnObjectFile()
{
    return Tr("an object file: build the program without -c",
              "un fichier objet : compilez le programme sans -c");
}

std::string ADll()
{
    return Tr("a DLL, a library that programs load, not a program",
              "une DLL, une bibliotheque que chargent les programmes, pas un programme");
}

std::string ASharedLibrary()
{
    return Tr("a shared library, not a program", "une bibliotheque partagee, pas un programme");
}

std::string AScript()
{
    return Tr("a script, not a compiled program", "un script, pas un programme compile");
}

std::string Progress(size_t judged, size_t count)
{
    return std::to_string(judged) + Tr(" of ", " sur ") + std::to_string(count) +
           Tr(" programs checked...", " programmes verifies...");
}

std::string InterruptedAfter(size_t judged, size_t count, int signal)
{
    const char* name = signal == 15 ? "SIGTERM" : "SIGINT";
    return std::string(Tr("Interrupted (", "Interrompu (")) + name + Tr(") after ", ") apres ") +
           std::to_string(judged) + Tr(" of ", " sur ") + std::to_string(count) +
           (count == 1 ? Tr(" program.", " programme.") : Tr(" programs.", " programmes."));
}

// --- The transcript -------------------------------------------------------

std::string LineHint(LineFault fault)
{
    switch (fault) {
    case LineFault::NotAscii:
        return Tr(
            "The texts are written without accents, as in \"apres\" and \"increment\" (each \\x.. above "
            "is a byte outside ASCII).",
            "Les textes s'ecrivent sans accents, comme \"apres\" et \"increment\" (chaque \\x.. ci-dessus "
            "est un octet hors ASCII).");
    case LineFault::LeadingSpace:
        return Tr("This line starts with a space: the text begins with \" \" in the program.",
                  "Cette ligne commence par une espace : le texte commence par \" \" dans le programme.");
    case LineFault::NoLeadingSpace:
        return Tr("This line starts with no space.", "Cette ligne ne commence pas par une espace.");
    case LineFault::CutInTwo:
        return Tr(
            "This line is cut in two: nothing may end the line between the address of j and \" dans "
            "fonc()\" (no std::endl or '\\n' there).",
            "Cette ligne est coupee en deux : rien ne doit finir la ligne entre l'adresse de j et \" dans "
            "fonc()\" (pas de std::endl ni de '\\n' a cet endroit).");
    case LineFault::NoLineEnd:
        return Tr("This line has no line end: end it with std::endl (or '\\n').",
                  "Cette ligne n'a pas de fin de ligne : terminez-la par std::endl (ou '\\n').");
    case LineFault::OtherLineEnd:
        return Tr("This line ends in other characters than a line end: write '\\n' or std::endl alone, the "
                  "system adds what it needs.",
                  "Cette ligne se termine par autre chose qu'une fin de ligne : ecrivez '\\n' ou std::endl "
                  "seul, le systeme ajoute ce qu'il faut.");
    }
    return "";
}

std::string ConsoleHint()
{
    return Tr(
        "Something left in to keep the console open (std::cin.get(), getchar(), system(\"pause\"))? Take "
        "it out, and run the program from a console (cmd, PowerShell, a terminal) to read its lines.",
        "Un reste pour garder la console ouverte (std::cin.get(), getchar(), system(\"pause\")) ? "
        "Retirez-le, et lancez le programme depuis une console (cmd, PowerShell, un terminal) pour lire "
        "ses lignes.");
}

namespace {

std::string AddressHint()
{
    return Tr(
        "Write the address itself: std::cout << &i (a char* needs static_cast<void*>), or printf(\"%p\", "
        "(void*)&i).",
        "Ecrivez l'adresse elle-meme : std::cout << &i (un char* demande static_cast<void*>), ou "
        "printf(\"%p\", (void*)&i).");
}

}  // namespace

Finding NothingWritten(const std::string& situation, const std::string& expected_line)
{
    return {"transcript",
            In(situation, Tr("the program wrote nothing on standard output.",
                             "le programme n'a rien ecrit sur la sortie standard.")),
            std::string(Tr("  expected: ", "  attendu : ")) + Quoted(expected_line) + "\n", ""};
}

Finding LineMissing(const std::string& situation, size_t line, size_t written,
                    const std::string& expected_line)
{
    return {"transcript",
            In(situation, std::string(Tr("line ", "la ligne ")) + std::to_string(line) +
                              Tr(" is missing: the program wrote ", " manque : le programme a ecrit ") +
                              std::to_string(written) +
                              (written == 1 ? Tr(" line, 5 expected.", " ligne, 5 attendues.")
                                            : Tr(" lines, 5 expected.", " lignes, 5 attendues."))),
            std::string(Tr("  expected: ", "  attendu : ")) + Quoted(expected_line) + "\n", ""};
}

Finding ExtraLines(const std::string& situation, const std::vector<std::string>& extra, size_t written,
                   bool keeps_the_console_open)
{
    std::string details;
    for (const std::string& line : extra) {
        details += std::string(Tr("  more: ", "  en trop : ")) + Quoted(line) + "\n";
    }
    return {"transcript",
            In(situation, std::string(Tr("the program wrote ", "le programme a ecrit ")) +
                              std::to_string(written) +
                              Tr(" lines; the transcript has 5.", " lignes ; le resultat en a 5.")),
            details, keeps_the_console_open ? ConsoleHint() : ""};
}

Finding LineDiffers(const std::string& situation, size_t line, const std::string& details,
                    const std::string& hint)
{
    return {"transcript",
            In(situation, std::string(Tr("line ", "la ligne ")) + std::to_string(line) +
                              Tr(" is not the expected one.", " n'est pas celle attendue.")),
            details, hint};
}

Finding PassedByValue(const std::string& situation, const std::string& address_of_i,
                      const std::string& address_of_j, const std::string& details)
{
    return {"passing",
            In(situation, std::string(Tr("j is a copy of i: i and j are at two addresses, ",
                                         "j est une copie de i : i et j sont a deux adresses, ")) +
                              address_of_i + Tr(" and ", " et ") + address_of_j +
                              Tr(", and i is still 4 at the end.", ", et i vaut encore 4 a la fin.")),
            details,
            Tr("For the exercise, declare the parameter as a reference: void fonc(long& j).",
               "Pour l'exercice, declarez le parametre comme une reference : void fonc(long& j).")};
}

Finding PassedByReference(const std::string& situation, const std::string& address_of_i,
                          const std::string& details)
{
    return {"passing",
            In(situation,
               std::string(Tr("j is i itself: both are at ", "j est i elle-meme : les deux sont en ")) +
                   address_of_i +
                   Tr(", and i is 5 at the end. Passed by value, j is a copy.",
                      ", et i vaut 5 a la fin. Passee par valeur, j est une copie.")),
            details,
            Tr("fonc takes long& j? That is the exercise: check it with --passing=by-reference.",
               "fonc prend long& j ? C'est l'exercice : verifiez-le avec --passing=by-reference.")};
}

Finding UnknownAddressForm(const std::string& variable, const std::string& address)
{
    return {"address-form",
            In("", std::string(Tr("the address of ", "l'adresse de ")) + variable + ", " + Quoted(address) +
                       Tr(", is not written as a library writes a pointer (0x7ffd5e8c, 0019FF2C).",
                          ", n'est pas ecrite comme une bibliotheque ecrit un pointeur (0x7ffd5e8c, "
                          "0019FF2C).")),
            "", AddressHint()};
}

Finding AddressFormsDiffer(const std::string& address_of_i, const std::string& address_of_j)
{
    return {"address-form",
            In("", std::string(Tr("the two addresses are not written in the same form: ",
                                  "les deux adresses ne sont pas ecrites de la meme facon : ")) +
                       address_of_i + Tr(" and ", " et ") + address_of_j + "."),
            "", AddressHint()};
}

Finding NotOneVariable(const std::string& address_of_i, const std::string& address_of_j)
{
    return {
        "passing",
        In("", std::string(Tr("passed by reference, j must be i itself, at the same address; but i is at ",
                              "passee par reference, j doit etre i elle-meme, a la meme adresse ; mais i "
                              "est en ")) +
                   address_of_i + Tr(" and j at ", " et j en ") + address_of_j + "."),
        "",
        Tr("Declare the parameter as a reference: void fonc(long& j).",
           "Declarez le parametre comme une reference : void fonc(long& j).")};
}

Finding NotACopy(const std::string& address_of_i)
{
    return {
        "passing",
        In("", std::string(Tr("j must be a copy of i, at another address; but both are at ",
                              "j doit etre une copie de i, a une autre adresse ; mais les deux sont en ")) +
                   address_of_i + "."),
        "", ""};
}

Finding AddressesDoNotMove(const std::string& address_of_i, const std::string& address_of_j)
{
    return {"real-addresses",
            In("", std::string(Tr("the addresses do not move when the stack moves: i at ",
                                  "les adresses ne bougent pas quand la pile bouge : i en ")) +
                       address_of_i + Tr(" and j at ", " et j en ") + address_of_j +
                       Tr(" in every run. They are not the addresses of the program's variables.",
                          " a chaque execution. Ce ne sont pas les adresses des variables du programme.")),
            "",
            Tr("Print &i and &j themselves, not addresses written into the text.",
               "Affichez &i et &j eux-memes, pas des adresses ecrites dans le texte.")};
}

// --- The end of a run -----------------------------------------------------

Finding NotStarted(const std::string& situation, const std::string& reason)
{
    return {"not-started",
            In(situation, std::string(Tr("the program could not be started: ",
                                         "le programme n'a pas pu etre lance : ")) +
                              reason + "."),
            "", ""};
}

Finding WroteTooMuch(const std::string& situation, bool on_error, size_t kib)
{
    const std::string stream =
        on_error ? Tr("standard error", "la sortie d'erreur") : Tr("standard output", "la sortie standard");
    return {"too-much",
            In(situation,
               std::string(Tr("the program wrote more than ", "le programme a ecrit plus de ")) +
                   std::to_string(kib) + Tr(" KiB on ", " Kio sur ") + stream +
                   Tr(" and was stopped: an endless loop?", " et a ete arrete : une boucle sans fin ?")),
            "", ""};
}

Finding WaitsForInput(const std::string& situation, long long seconds)
{
    return {"reads-input",
            In("", std::string(Tr("the program waits for input: ", "le programme attend une saisie : ")) +
                       situation + Tr(", it had not ended after ", ", il n'etait pas termine apres ") +
                       std::to_string(seconds) + " s."),
            "", ConsoleHint()};
}

Finding NotEnded(const std::string& situation, long long seconds)
{
    return {"ended",
            In(situation, std::string(Tr("the program had not ended after ",
                                         "le programme n'etait pas termine apres ")) +
                              std::to_string(seconds) + Tr(" s and was stopped.", " s, et a ete arrete.")),
            "",
            Tr("Does it wait for something, or loop for ever?",
               "Attend-il quelque chose, ou tourne-t-il en boucle ?")};
}

Finding EndedBySignal(const std::string& situation, int status)
{
    return {
        "status",
        In(situation, std::string(Tr("the program was ended by ", "le programme a ete arrete par ")) +
                          (status > 0xffff ? Tr("exception ", "l'exception ") : Tr("signal ", "le signal ")) +
                          std::to_string(status) + Tr(" (a crash?).", " (un plantage ?).")),
        "", ""};
}

Finding WrongStatus(const std::string& situation, int status, int expected)
{
    return {"status",
            In(situation,
               std::string(Tr("the program ended with status ", "le programme s'est termine avec le code ")) +
                   std::to_string(status) +
                   Tr("; it must end with status ", " ; il doit se terminer avec le code ") +
                   std::to_string(expected) + "."),
            "",
            expected == 0 ? Tr("main must end with return 0.", "main doit se terminer par return 0.") : ""};
}

Finding WroteOnError(const std::string& situation, const std::string& err, bool keeps_the_console_open)
{
    return {"stderr",
            In(situation, Tr("the program wrote on standard error, where nothing is expected.",
                             "le programme a ecrit sur la sortie d'erreur, ou rien n'est attendu.")),
            std::string(Tr("  obtained: ", "  obtenu  : ")) + Quoted(err) + "\n",
            keeps_the_console_open ? ConsoleHint() : ""};
}

// --- par_valeur's own promises (--strict) ---------------------------------

std::string StreamForm(bool msvc, int digits)
{
    return msvc ? std::to_string(digits) +
                      Tr(" upper-case hexadecimal digits, without 0x (Microsoft's stream)",
                         " chiffres hexadecimaux majuscules, sans 0x (le flux de Microsoft)")
                : std::string(Tr("0x and at most ", "0x et au plus ")) + std::to_string(digits) +
                      Tr(" lower-case hexadecimal digits, the first not 0 (the stream's)",
                         " chiffres hexadecimaux minuscules, le premier different de 0 (le flux)");
}

Finding NotTheStreamsForm(const std::string& variable, const std::string& address,
                          const std::string& described)
{
    return {
        "strict-form",
        In("", std::string(Tr("the address of ", "l'adresse de ")) + variable + ", " + Quoted(address) +
                   Tr(", is not in the form of the platform's stream: ",
                      ", n'est pas dans la forme du flux de la plateforme : ") +
                   described + "."),
        "",
        Tr("Write it with std::cout << &i. A Visual Studio build: --address-form=msvc.",
           "Ecrivez-la avec std::cout << &i. Un programme fait avec Visual Studio : --address-form=msvc.")};
}

Finding LinesInPieces(const std::vector<std::string>& writes, bool fewer_writes_than_lines)
{
    std::string pieces;
    for (size_t n = 0; n < writes.size() && n < 6; ++n) {
        pieces += "  " + Quoted(writes[n]) + "\n";
    }
    return {
        "writes",
        In("",
           std::string(Tr("each line must reach a pipe whole, in a write of its own; the 5 lines came in ",
                          "chaque ligne doit arriver entiere dans un tube, en une ecriture a elle ; les 5 "
                          "lignes sont venues en ")) +
               std::to_string(writes.size()) +
               (writes.size() == 1 ? Tr(" write.", " ecriture.") : Tr(" writes.", " ecritures."))),
        pieces,
        fewer_writes_than_lines
            ? Tr("'\\n' does not flush the stream: end each line with std::endl.",
                 "'\\n' ne vide pas le flux : terminez chaque ligne par std::endl.")
            : Tr("Something flushes the stream inside a line (std::flush, or std::endl too early).",
                 "Quelque chose vide le flux au milieu d'une ligne (std::flush, ou un std::endl trop tot).")};
}

Finding WriteFailureUnreported(const std::string& situation, const std::string& expected_error,
                               const Outcome& run)
{
    std::string details = std::string(Tr("  expected: status 1, and on standard error ",
                                         "  attendu : le code 1, et sur la sortie d'erreur ")) +
                          Quoted(expected_error) + "\n";
    details += std::string(Tr("  obtained: ", "  obtenu  : ")) +
               (run.hung ? std::string(Tr("no end", "pas de fin"))
                         : (run.exited ? std::string(Tr("status ", "le code "))
                                       : std::string(Tr("signal ", "le signal "))) +
                               std::to_string(run.status) + Tr(", and ", ", et ") + Quoted(run.err)) +
               "\n";
    return {"write-error",
            In(situation, Tr("the failed write must be reported, as par_valeur does.",
                             "l'ecriture qui echoue doit etre signalee, comme le fait par_valeur.")),
            details,
            Tr("After the last line, check the stream: if (!std::cout) { ...; return 1; }",
               "Apres la derniere ligne, testez le flux : if (!std::cout) { ... ; return 1; }")};
}

Finding WentOutOtherwise(const std::string& situation, const std::string& went_out, const std::string& out)
{
    return {"write-error",
            In(situation, Tr("what reached standard output is not the transcript's first lines.",
                             "ce qui est arrive sur la sortie standard n'est pas le debut du resultat.")),
            ExpectedAndObtained(went_out, out), ""};
}

Finding NotEndedBySigpipe(const std::string& situation, int sigpipe)
{
    return {"sigpipe",
            In(situation, std::string(Tr("SIGPIPE at its default must end the program, as signal ",
                                         "SIGPIPE par defaut doit arreter le programme, signal ")) +
                              std::to_string(sigpipe) +
                              Tr("; it ended otherwise.", " ; il s'est termine autrement.")),
            "",
            Tr("Leave SIGPIPE as it is: signal(SIGPIPE, SIG_IGN) has no place here.",
               "Laissez SIGPIPE tel quel : signal(SIGPIPE, SIG_IGN) n'a pas lieu d'etre.")};
}

}  // namespace message
