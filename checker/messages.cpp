#include "messages.h"

#include "text.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <utility>

namespace message {

std::string In(const std::string& situation, const std::string& sentence)
{
    std::string text = situation.empty() ? sentence : situation + Tr(": ", " : ") + sentence;
    // A variable's name keeps its case: "j is i itself".
    if (text.size() > 1 && text[1] != ' ') {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

namespace {

// A file, or files, written without end.
const Text kTraceHint = {"A log or a trace written without end?",
                         "Un journal ou une trace écrits sans fin ?"};

// What a terminal shows in a line: the details fit 80 columns.
constexpr size_t kColumns = 80;
// Columns kept before the first difference when a line must be cut on
// the left, and shown at least after it.
constexpr size_t kContext = 20;
constexpr size_t kAfter = 16;

// The bytes of `text` quoted, without the quotation marks.
std::string QuotedBody(const std::string& text)
{
    const std::string quoted = Quoted(text);
    return quoted.substr(1, quoted.size() - 2);
}

// `text` quoted from byte `from`, cut to `width` columns: "..." before it
// when it does not start at the beginning, after it when it stops short.
std::string Window(const std::string& text, size_t from, size_t width)
{
    const std::string before = from > 0 ? "..." : "";
    std::string body;
    size_t at = from;
    for (; at < text.size(); ++at) {
        const std::string next = QuotedBody(text.substr(at, 1));
        const size_t after = at + 1 < text.size() ? 3 : 0;
        if (before.size() + body.size() + next.size() + 2 + after > width) {
            break;
        }
        body += next;
    }
    return before + "\"" + body + "\"" + (at < text.size() ? "..." : "");
}

}  // namespace

std::string ExpectedAndObtained(const std::string& expected, const std::string& obtained)
{
    const std::string expected_label = Tr("  expected: ", "  attendu : ");
    const std::string obtained_label = Tr("  obtained: ", "  obtenu  : ");
    size_t same = 0;
    while (same < expected.size() && same < obtained.size() && expected[same] == obtained[same]) {
        ++same;
    }
    // A line too long for the screen is shown around its first difference,
    // so that the mark stays under it.
    const size_t width = kColumns - obtained_label.size();
    size_t from = 0;
    if (std::max(Quoted(expected).size(), Quoted(obtained).size()) > width &&
        QuotedBody(obtained.substr(0, same)).size() + 1 + kAfter > width) {
        while (from < same && QuotedBody(obtained.substr(from, same - from)).size() > kContext) {
            ++from;
        }
    }
    const std::string shown_obtained = Window(obtained, from, width);
    std::string text =
        expected_label + Window(expected, from, width) + "\n" + obtained_label + shown_obtained + "\n";
    // Both quoted alike up to there: the mark goes under the first difference.
    const size_t column = obtained_label.size() + (from > 0 ? 3 : 0) + 1 +
                          QuotedBody(obtained.substr(from, same - from)).size();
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

std::string HeaderFile()
{
    return Tr("a header file: compile the sources that include it, then check the program",
              "c'est un fichier d'en-tête : compilez les sources qui l'incluent, puis vérifiez le programme");
}

std::string CheckerFailure(const std::string& what)
{
    return std::string(Tr("the checker could not run its check: ",
                          "le vérificateur n'a pas pu faire sa vérification : ")) +
           what;
}

std::string NotAFile(const std::string& kind, bool through_link)
{
    static const std::pair<const char*, Text> kinds[] = {
        {"folder", {"a folder", "un dossier"}},
        {"fifo", {"a named pipe (FIFO), not a program", "un tube nommé (FIFO), pas un programme"}},
        {"socket", {"a socket, not a program", "une socket, pas un programme"}},
        {"device", {"a device, not a program", "un périphérique, pas un programme"}},
        {"broken link", {"a link to nothing", "un lien vers rien"}},
    };
    const auto* const known = std::find_if(std::begin(kinds), std::end(kinds),
                                           [&kind](const auto& entry) { return kind == entry.first; });
    const std::string text = known != std::end(kinds) ? Tr(known->second) : "";
    return through_link ? Tr("a link to ", "un lien vers ") + text : text;
}

std::string BuiltFor(const std::string& target, const std::string& this_machine)
{
    return std::string(Tr("built for ", "compilé pour ")) + target +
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
              "une DLL, une bibliothèque que chargent les programmes, pas un programme");
}

std::string ALinkToAFolder()
{
    return Tr("a link to a folder, not a hand-in of its own", "un lien vers un dossier, pas un rendu à lui");
}

std::string ASharedLibrary()
{
    return Tr("a shared library, not a program", "une bibliothèque partagée, pas un programme");
}

std::string AScript()
{
    return Tr("a script, not a compiled program", "un script, pas un programme compilé");
}

std::string Progress(size_t judged, size_t count)
{
    return std::to_string(judged) + Tr(" of ", " sur ") + std::to_string(count) +
           Tr(" programs checked...", " programmes vérifiés...");
}

std::string InterruptedAfter(size_t judged, size_t count, int signal)
{
    const char* name = signal == 15 ? "SIGTERM" : signal == 1 ? "SIGHUP" : "SIGINT";
    return std::string(Tr("Interrupted (", "Interrompu (")) + name + Tr(") after ", ") après ") +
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
            "Les textes du programme s'écrivent sans accents, comme « apres » et « increment » (chaque "
            "\\x.. ci-dessus est un octet hors ASCII).");
    case LineFault::NoBreakSpace:
        return Tr("This line holds a no-break space (\\xc2\\xa0 above, U+00A0) where a plain space is "
                  "expected: type the space again, as a plain one.",
                  "Cette ligne contient une espace insécable (\\xc2\\xa0 ci-dessus, U+00A0) là où une "
                  "espace simple est attendue : retapez-la comme une espace ordinaire.");
    case LineFault::ExtraEmptyLine:
        return Tr("An empty line comes before this one: the line before ends twice (a std::endl or '\\n' "
                  "too many).",
                  "Une ligne vide précède celle-ci : la ligne d'avant se termine deux fois (un std::endl "
                  "ou un '\\n' de trop).");
    case LineFault::LeadingSpace:
        return Tr(
            "This line starts with a space: in the program, the text must begin with \" \".",
            "Cette ligne commence par une espace : dans le programme, le texte doit commencer par \" \".");
    case LineFault::NoLeadingSpace:
        return Tr("This line starts with no space.", "Cette ligne ne commence pas par une espace.");
    case LineFault::CutInTwo:
        return Tr(
            "This line is cut in two: nothing may end the line between the address of j and \" dans "
            "fonc()\" (no std::endl or '\\n' there).",
            "Cette ligne est coupée en deux : rien ne doit finir la ligne entre l'adresse de j et \" dans "
            "fonc()\" (ni std::endl ni '\\n' à cet endroit).");
    case LineFault::NoLineEnd:
        return Tr("This line has no line end: end it with std::endl (or '\\n').",
                  "Cette ligne n'a pas de fin de ligne : terminez-la par std::endl (ou '\\n').");
    case LineFault::OtherLineEnd:
        return Tr("This line ends in other characters than a line end: write '\\n' or std::endl alone, the "
                  "system adds what it needs.",
                  "Cette ligne se termine par autre chose qu'une fin de ligne : écrivez '\\n' ou std::endl "
                  "seul, le système ajoute ce qu'il faut.");
    }
    return "";
}

std::string ConsoleHint()
{
    return Tr(
        "Something left in to keep the console open (std::cin.get(), getchar(), system(\"pause\"))? Take "
        "it out, and run the program from a console (cmd, PowerShell, a terminal) to read its lines.",
        "Une instruction laissée pour garder la console ouverte (std::cin.get(), getchar(), "
        "system(\"pause\")) ? Retirez-la, et lancez le programme depuis une console (cmd, PowerShell, un "
        "terminal) pour lire ses lignes.");
}

namespace {

std::string AddressHint()
{
    return Tr("Write the address itself, &i, as a pointer: std::cout << &i, or printf(\"%p\", (void*)&i).",
              "Écrivez l'adresse elle-même, &i, comme un pointeur : std::cout << &i, ou printf(\"%p\", "
              "(void*)&i).");
}

}  // namespace

Finding NothingWritten(const std::string& situation, const std::string& expected_line)
{
    return {"transcript",
            In(situation, Tr("the program wrote nothing on standard output.",
                             "le programme n'a rien écrit sur la sortie standard.")),
            std::string(Tr("  expected: ", "  attendu : ")) + Quoted(expected_line) + "\n", ""};
}

Finding LineMissing(const std::string& situation, size_t line, size_t written,
                    const std::string& expected_line)
{
    // Lines `line` to 5 are missing.
    const std::string missing =
        line == 5   ? std::string(Tr("line 5 is missing", "la ligne 5 manque"))
        : line == 4 ? std::string(Tr("lines 4 and 5 are missing", "les lignes 4 et 5 manquent"))
                    : std::string(Tr("lines ", "les lignes ")) + std::to_string(line) +
                          Tr(" to 5 are missing", " à 5 manquent");
    return {"transcript",
            In(situation, missing + Tr(": the program wrote ", " : le programme a écrit ") +
                              std::to_string(written) +
                              (written == 1 ? Tr(" line, 5 expected.", " ligne, il en faut 5.")
                                            : Tr(" lines, 5 expected.", " lignes, il en faut 5."))),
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
            In(situation, std::string(Tr("the program wrote ", "le programme a écrit ")) +
                              std::to_string(written) +
                              Tr(" lines; the transcript has 5.", " lignes ; il en faut 5.")),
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
                                         "j est une copie de i : i et j sont à deux adresses, ")) +
                              address_of_i + Tr(" and ", " et ") + address_of_j +
                              Tr(", and i is still 4 at the end.", ", et i vaut encore 4 à la fin.")),
            details,
            Tr("For the exercise, declare the parameter as a reference: void fonc(long& j).",
               "Pour l'exercice, déclarez le paramètre comme une référence : void fonc(long& j).")};
}

Finding PassedByReference(const std::string& situation, const std::string& address_of_i,
                          const std::string& details)
{
    return {"passing",
            In(situation,
               std::string(Tr("j is i itself: both are at ", "j est i elle-même : les deux sont en ")) +
                   address_of_i +
                   Tr(", and i is 5 at the end. Passed by value, j would be a copy of i.",
                      ", et i vaut 5 à la fin. Avec un passage par valeur, j devrait être une copie de i.")),
            details,
            Tr("fonc takes long& j? That is the exercise: check it with --passing=by-reference.",
               "fonc prend long& j ? C'est l'exercice : vérifiez-le avec --passing=by-reference.")};
}

Finding UnknownAddressForm(const std::string& variable, const std::string& address)
{
    return {
        "address-form",
        In("",
           std::string(Tr("the address of ", "l'adresse de ")) + variable + ", " + Quoted(address) +
               Tr(", is not written as a library writes a pointer (for example 0x7ffd5e8c6ef8 or 0019FF2C).",
                  ", n'a pas la forme d'un pointeur écrit par la bibliothèque (par exemple "
                  "0x7ffd5e8c6ef8 ou 0019FF2C).")),
        "", AddressHint()};
}

Finding AddressFormsDiffer(const std::string& address_of_i, const std::string& address_of_j)
{
    return {"address-form",
            In("", std::string(Tr("the two addresses are not written in the same form: ",
                                  "les deux adresses ne sont pas écrites de la même façon : ")) +
                       address_of_i + Tr(" and ", " et ") + address_of_j + "."),
            "", AddressHint()};
}

Finding NotOneVariable(const std::string& address_of_i, const std::string& address_of_j)
{
    return {
        "passing",
        In("", std::string(Tr("passed by reference, j must be i itself, at the same address; but i is at ",
                              "passée par référence, j doit être i elle-même, à la même adresse ; mais i "
                              "est en ")) +
                   address_of_i + Tr(" and j at ", " et j en ") + address_of_j + "."),
        "",
        Tr("Declare the parameter as a reference: void fonc(long& j).",
           "Déclarez le paramètre comme une référence : void fonc(long& j).")};
}

Finding NotACopy(const std::string& address_of_i)
{
    return {
        "passing",
        In("", std::string(Tr("j must be a copy of i, at another address; but both are at ",
                              "j doit être une copie de i, à une autre adresse ; mais les deux sont en ")) +
                   address_of_i + "."),
        "",
        Tr("The address printed for j is i's: &i, printed in fonc through a global or a pointer? Print &j, "
           "the address of fonc's own parameter.",
           "L'adresse affichée pour j est celle de i : &i, affichée dans fonc par une variable globale ou un "
           "pointeur ? Affichez &j, l'adresse du paramètre de fonc lui-même.")};
}

Finding AddressesDoNotMove(const std::string& address_of_i, const std::string& address_of_j)
{
    return {"real-addresses",
            In("", std::string(Tr("the addresses do not move when the stack moves: i at ",
                                  "les adresses restent les mêmes quand la pile change de place : i en ")) +
                       address_of_i + Tr(" and j at ", " et j en ") + address_of_j +
                       Tr(" in every run, even with a larger environment. They are not the addresses "
                          "of the program's variables.",
                          " à chaque exécution, même avec un environnement plus grand. Ce ne sont pas les "
                          "adresses des variables du programme.")),
            "",
            Tr("Print &i and &j themselves, not addresses written into the text.",
               "Affichez &i et &j eux-mêmes, pas des adresses écrites dans le texte.")};
}

namespace {

// What to print in place of an address that is not the variable's.
std::string RealAddressHint(char variable)
{
    return variable == 'j'
               ? Tr("Print &j, the address of fonc's parameter itself: not an address typed into the text, "
                    "nor "
                    "that of a global or static variable (they are not on the stack).",
                    "Affichez &j, l'adresse du paramètre de fonc lui-même : ni une adresse écrite dans le "
                    "texte, ni celle d'une variable globale ou static (elles ne sont pas sur la pile).")
               : Tr("Print &i, the address of main's own variable: not an address typed into the text, nor "
                    "that of a global or static variable (they are not on the stack).",
                    "Affichez &i, l'adresse de la variable de main elle-même : ni une adresse écrite dans le "
                    "texte, ni celle d'une variable globale ou static (elles ne sont pas sur la pile).");
}

// Two variables of two frames of one call, as a finding says it.
std::string TwoFrames(size_t most_kib)
{
    return std::string(Tr("i and j, variables of two frames of one call, are a few hundred bytes apart, ",
                          "i et j, variables de deux cadres d'un même appel, sont à quelques centaines "
                          "d'octets l'une de l'autre, ")) +
           std::to_string(most_kib) + Tr(" KiB at most.", " Kio au plus.");
}

}  // namespace

Finding NoVariableThere(char variable, const std::string& address, bool below, bool its_value,
                        size_t lowest_kib)
{
    const std::string name(1, variable);
    const std::string where =
        below ? std::string(Tr(": no system puts a variable in the first ",
                               " : aucun système ne place de variable dans les ")) +
                    std::to_string(lowest_kib) + Tr(" KiB of memory.", " premiers Kio de la mémoire.")
              : std::string(Tr(": it is beyond any address that a program gets.",
                               " : elle est au-delà de toute adresse que reçoit un programme."));
    const std::string cast_hint = std::string(Tr("This is ", "C'est la valeur de ")) + name +
                                  Tr("'s value, 4, cast to a pointer, not its "
                                     "address: print &",
                                     ", 4, convertie en pointeur, et non son "
                                     "adresse : affichez &") +
                                  name + Tr(", not (int*)", ", et non (int*)") + name +
                                  Tr(" or (void*)", " ou (void*)") + name + ".";
    return {"real-addresses",
            In("", std::string(Tr("the address of ", "l'adresse de ")) + name + ", " + address +
                       Tr(", cannot be a variable's", ", ne peut pas être celle d'une variable") + where),
            "", its_value ? cast_hint : RealAddressHint(variable)};
}

Finding AddressStays(char variable, const std::string& address, char other, const std::string& other_address,
                     const std::string& other_moved)
{
    const std::string name(1, variable);
    return {
        "real-addresses",
        In("", std::string(Tr("the address of ", "l'adresse de ")) + name + ", " + address +
                   Tr(", stays the same when the stack moves, while ", ", reste la même quand la pile change "
                                                                       "de place, alors que ") +
                   other + Tr(" goes from ", " passe de ") + other_address + Tr(" to ", " à ") + other_moved +
                   Tr(" with a larger environment: it is not the address of a variable on the stack.",
                      " avec un environnement plus grand : ce n'est pas l'adresse d'une variable sur la "
                      "pile.")),
        "", RealAddressHint(variable)};
}

Finding FarFromTheOther(char variable, const std::string& address, char other,
                        const std::string& other_address, uint64_t apart, size_t most_kib)
{
    const std::string name(1, variable);
    return {
        "real-addresses",
        In("", std::string(Tr("the address of ", "l'adresse de ")) + name + ", " + address +
                   Tr(", is ", ", est à ") + std::to_string(apart) +
                   Tr(" bytes from ", " octets de celle de ") + other + Tr("'s, ", ", ") + other_address +
                   Tr(": it is not on the stack, beside ", " : elle n'est pas sur la pile, près de ") +
                   other + "."),
        "  " + TwoFrames(most_kib) + "\n  " +
            Tr("The stack lies above a program's globals, heap and libraries: the lower address is off it.",
               "La pile est au-dessus des variables globales, du tas et des bibliothèques : la plus basse "
               "des deux adresses n'y est pas.") +
            "\n",
        RealAddressHint(variable)};
}

Finding FarApart(const std::string& address_of_i, const std::string& address_of_j, uint64_t apart,
                 size_t most_kib)
{
    return {
        "real-addresses",
        In("", std::string(Tr("i at ", "i en ")) + address_of_i + Tr(" and j at ", " et j en ") +
                   address_of_j + Tr(" are ", " sont à ") + std::to_string(apart) +
                   Tr(" bytes apart: one of the two is not on the stack.",
                      " octets l'une de l'autre : l'une des deux n'est pas sur la pile.")),
        "  " + TwoFrames(most_kib) + "\n",
        Tr("Print &i in main and &j in fonc themselves: not an address typed into the text, nor that of a "
           "global or static variable (they are not on the stack).",
           "Affichez &i dans main et &j dans fonc eux-mêmes : ni une adresse écrite dans le texte, ni celle "
           "d'une variable globale ou static (elles ne sont pas sur la pile).")};
}

Finding DistanceChanges(const std::string& address_of_i, const std::string& address_of_j, uint64_t apart,
                        const std::string& situation, const std::string& other_i, const std::string& other_j,
                        uint64_t other_apart)
{
    return {
        "real-addresses",
        In("", std::string(Tr("i and j are not at the same distance in every run: i at ",
                              "i et j ne sont pas à la même distance à chaque exécution : i en ")) +
                   address_of_i + Tr(" and j at ", " et j en ") + address_of_j + ", " +
                   std::to_string(apart) + Tr(" bytes apart; ", " octets l'une de l'autre ; ") +
                   (situation.empty() ? std::string() : situation + ", ") + Tr("i at ", "i en ") + other_i +
                   Tr(" and j at ", " et j en ") + other_j + ", " + std::to_string(other_apart) +
                   Tr(" bytes apart.", " octets l'une de l'autre.")),
        "",
        Tr("Print &i in main and &j in fonc themselves, the addresses of the two variables of the call.",
           "Affichez &i dans main et &j dans fonc eux-mêmes, les adresses des deux variables de l'appel.")};
}

// --- The end of a run -----------------------------------------------------

Finding NotStarted(const std::string& situation, const std::string& reason)
{
    return {"not-started",
            In(situation, std::string(Tr("the program could not be started: ",
                                         "le programme n'a pas pu être lancé : ")) +
                              reason + "."),
            "", ""};
}

Finding WroteTooMuch(const std::string& situation, bool on_error, size_t kib)
{
    const std::string stream =
        on_error ? Tr("standard error", "la sortie d'erreur") : Tr("standard output", "la sortie standard");
    return {"too-much",
            In(situation,
               std::string(Tr("the program wrote more than ", "le programme a écrit plus de ")) +
                   std::to_string(kib) + Tr(" KiB on ", " Kio sur ") + stream +
                   Tr(" and was stopped: an endless loop?", " et a été arrêté : une boucle sans fin ?")),
            "", ""};
}

// `number` with its thousands apart, as each language writes them: 10,000
// and 10 000 (a no-break space).
std::string Grouped(size_t number)
{
    std::string digits = std::to_string(number);
    for (size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, Tr(",", "\xc2\xa0"));  // U+00A0 in UTF-8
    }
    return digits;
}

Finding FilledFolder(const std::string& situation, unsigned long long mib, size_t entries)
{
    return {
        "ended",
        In(situation,
           std::string(Tr("the program wrote more than ", "le programme a écrit plus de ")) +
               std::to_string(mib) + Tr(" MiB, or more than ", " Mio, ou plus de ") + Grouped(entries) +
               Tr(" files, where it runs, and was stopped.", " fichiers, là où il tourne, et a été arrêté.")),
        "", Tr(kTraceHint)};
}

Finding WaitsForInput(const std::string& situation, long long seconds, bool after_its_lines)
{
    return {
        "reads-input",
        In("", std::string(Tr("the program waits for input: ", "le programme attend une saisie : ")) +
                   situation + Tr(", it had not ended after ", ", il n'était pas terminé après ") +
                   std::to_string(seconds) + " s."),
        "",
        after_its_lines
            ? ConsoleHint()
            : Tr("It waits before writing its five lines: does it read something (std::cin >> i, "
                 "scanf)? The lesson's program reads nothing: give i its value, 4, in the code.",
                 "Il attend avant d'écrire ses cinq lignes : lit-il quelque chose (std::cin >> i, "
                 "scanf) ? Le programme de la leçon ne lit rien : donnez à i sa valeur, 4, dans le code.")};
}

Finding NotEnded(const std::string& situation, long long seconds)
{
    return {"ended",
            In(situation, std::string(Tr("the program had not ended after ",
                                         "le programme n'était pas terminé après ")) +
                              std::to_string(seconds) + Tr(" s and was stopped.", " s, et a été arrêté.")),
            "",
            Tr("Does it wait for something, or loop for ever?",
               "Attend-il quelque chose, ou tourne-t-il en boucle sans fin ?")};
}

Finding RanOutOfMemory(const std::string& situation, unsigned long long limit_mib)
{
    std::string hint = Tr("A size computed wrong (a negative number made unsigned), or a loop that allocates "
                          "without end?",
                          "Une taille mal calculée (un nombre négatif devenu non signé), ou une boucle qui "
                          "alloue sans fin ?");
    if (limit_mib > 0) {
        hint += std::string(Tr(" A run may take ", " Un lancement peut prendre ")) +
                std::to_string(limit_mib) + Tr(" MiB of memory.", " Mio de mémoire.");
    }
    return {"status",
            In(situation, Tr("the program ran out of memory: it was ended by an exception std::bad_alloc "
                             "that nothing catches.",
                             "le programme a manqué de mémoire : il a été arrêté par une exception "
                             "std::bad_alloc que rien n'attrape.")),
            "", hint};
}

namespace {

struct Ending {
    long long code;
    const char* name;  // "" for an NTSTATUS, which is told by its number
    Text meaning;
    Text hint;
};

const Text kAbortHint = {
    "abort() ends a program when an assert fails, when an exception is thrown that nothing catches, "
    "or when the C++ library finds its memory corrupted.",
    "abort() arrête un programme quand un assert échoue, quand une exception n'est attrapée nulle part, "
    "ou quand la bibliothèque C++ trouve sa mémoire corrompue."};
const Text kMemoryHint = {"A pointer that points nowhere (null, or to a variable that no longer exists), or "
                          "an index past the end of an array?",
                          "Un pointeur qui ne pointe sur rien (nul, ou vers une variable qui n'existe plus), "
                          "ou un indice au-delà de la fin d'un tableau ?"};

// The endings that a program meets, by the signal's number on this
// system, or by Windows' exception code (NTSTATUS).
const std::vector<Ending>& Endings()
{
    static const std::vector<Ending> endings = {
#ifndef _WIN32
        {SIGSEGV, "SIGSEGV", {"an invalid memory access", "un accès mémoire invalide"}, kMemoryHint},
        {SIGBUS, "SIGBUS", {"an invalid memory access", "un accès mémoire invalide"}, kMemoryHint},
        {SIGABRT,
         "SIGABRT",
         {"abort: a failed assert or an uncaught exception",
          "abort : un assert qui échoue ou une exception non attrapée"},
         kAbortHint},
        {SIGFPE,
         "SIGFPE",
         {"an arithmetic error, such as an integer division by zero",
          "une erreur de calcul, comme une division entière par zéro"},
         {}},
        {SIGILL,
         "SIGILL",
         {"an illegal instruction", "une instruction illégale"},
         {"A function that returns a value without a return statement, or a program built for another "
          "processor?",
          "Une fonction qui renvoie une valeur sans instruction return, ou un programme compilé pour un "
          "autre processeur ?"}},
        {SIGTRAP, "SIGTRAP", {"a breakpoint or a trap", "un point d'arrêt ou un piège"}, {}},
        {SIGKILL,
         "SIGKILL",
         {"killed from outside, perhaps for taking too much memory",
          "tué de l'extérieur, peut-être pour avoir pris trop de mémoire"},
         {}},
        {SIGTERM, "SIGTERM", {"asked to end from outside", "une demande de fin venue de l'extérieur"}, {}},
        {SIGXCPU,
         "SIGXCPU",
         {"its CPU time ran out: its threads together computed longer than the run may last",
          "son temps processeur est épuisé : ses fils ensemble ont calculé plus longtemps "
          "que le lancement ne peut durer"},
         {"Several threads that never stop?", "Plusieurs fils d'exécution qui ne s'arrêtent jamais ?"}},
        {SIGXFSZ,
         "SIGXFSZ",
         {"a file that it wrote grew past the size that a run may write",
          "un fichier qu'il a écrit a dépassé la taille qu'un lancement peut écrire"},
         kTraceHint},
        {SIGPIPE,
         "SIGPIPE",
         {"a write to a pipe that nobody reads", "une écriture dans un tube que personne ne lit"},
         {}},
#endif
        {0xC0000005, "", {"an invalid memory access", "un accès mémoire invalide"}, kMemoryHint},
        {0xC0000409,
         "",
         {"a stack buffer overrun, or a fail-fast exit",
          "un dépassement de tampon sur la pile, ou un arrêt immédiat (fail-fast)"},
         {"An array on the stack written past its end, or a call to abort() or std::terminate()?",
          "Un tableau sur la pile écrit au-delà de sa fin, ou un appel à abort() ou std::terminate() ?"}},
        {0xC00000FD,
         "",
         {"a stack overflow", "un débordement de pile"},
         {"A function that calls itself without end?", "Une fonction qui s'appelle elle-même sans fin ?"}},
        {0xC0000094, "", {"an integer division by zero", "une division entière par zéro"}, {}},
        {0xC000001D, "", {"an illegal instruction", "une instruction illégale"}, {}},
        {0xC0000374, "", {"a corrupted heap", "un tas corrompu"}, kMemoryHint},
    };
    return endings;
}

// A Windows exception code, whose top bits say "error", in hexadecimal.
bool IsExceptionCode(int status)
{
    return static_cast<uint32_t>(status) > 0xffffU;
}

std::string Hexadecimal(uint32_t code)
{
    const char* const hex = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) {
        text += hex[(code >> static_cast<unsigned>(shift)) & 0xfU];
    }
    return text;
}

// A hint and the condition that alone shows the fault, each a sentence.
std::string Sentences(const std::string& hint, bool only_without_arguments)
{
    std::string text = hint;
    if (only_without_arguments) {
        text += std::string(text.empty() ? "" : " ") +
                Tr("Only when run without arguments: with one, the program ends normally. What does main "
                   "do when argc is 1?",
                   "Seulement quand il est lancé sans argument : avec un argument, le programme se termine "
                   "normalement. Que fait main quand argc vaut 1 ?");
    }
    return text;
}

}  // namespace

Finding EndedBySignal(const std::string& situation, int status, bool only_without_arguments)
{
    const auto code = static_cast<uint32_t>(status);
    const auto known = std::find_if(Endings().begin(), Endings().end(),
                                    [code](const Ending& ending) { return ending.code == code; });
    std::string how;
    if (IsExceptionCode(status)) {
        how = std::string(Tr("exception ", "l'exception ")) + Hexadecimal(code);
    } else {
        how = std::string(Tr("signal ", "le signal ")) +
              (known != Endings().end() ? std::string(known->name) + " (" + std::to_string(status) + ")"
                                        : std::to_string(status));
    }
    const bool told = known != Endings().end();
    return {
        "status",
        In(situation, std::string(Tr("the program was ended by ", "le programme a été arrêté par ")) + how +
                          (told ? std::string(Tr(": ", " : ")) + Tr(known->meaning) : std::string()) + "."),
        "", Sentences(told && known->hint.english != nullptr ? Tr(known->hint) : "", only_without_arguments)};
}

Finding WrongStatus(const std::string& situation, int status, int expected, bool windows,
                    bool only_without_arguments)
{
    std::string hint =
        expected == 0 ? Tr("main must end with return 0.", "main doit se terminer par return 0.") : "";
    // Microsoft's abort() and MinGW's end the program with status 3.
    if (windows && status == 3) {
        hint = std::string(Tr("Status 3 is abort()'s on Windows: a failed assert or an uncaught exception. ",
                              "Le code 3 est celui d'abort() sous Windows : un assert qui échoue ou une "
                              "exception non attrapée. ")) +
               Tr(kAbortHint);
    }
    return {"status",
            In(situation,
               std::string(Tr("the program ended with status ", "le programme s'est terminé avec le code ")) +
                   std::to_string(status) +
                   Tr("; it must end with status ", " ; il doit se terminer avec le code ") +
                   std::to_string(expected) + "."),
            "", Sentences(hint, only_without_arguments)};
}

Finding WroteOnError(const std::string& situation, const std::string& err, bool keeps_the_console_open)
{
    return {"stderr",
            In(situation, Tr("the program wrote on standard error, where nothing is expected.",
                             "le programme a écrit sur la sortie d'erreur, alors que rien n'y est attendu.")),
            std::string(Tr("  obtained: ", "  obtenu  : ")) + Quoted(err) + "\n",
            keeps_the_console_open ? ConsoleHint() : ""};
}

// --- par_valeur's own promises (--strict) ---------------------------------

std::string StreamForm(bool msvc, int digits)
{
    return msvc ? std::to_string(digits) +
                      Tr(" upper-case hexadecimal digits, without 0x (Microsoft's stream)",
                         " chiffres hexadécimaux majuscules, sans 0x (le flux de Microsoft)")
                : std::string(Tr("0x and at most ", "0x et au plus ")) + std::to_string(digits) +
                      Tr(" lower-case hexadecimal digits, the first not 0 (the stream's)",
                         " chiffres hexadécimaux minuscules, le premier différent de 0 (std::cout)");
}

Finding NotTheStreamsForm(const std::string& variable, const std::string& address,
                          const std::string& described)
{
    return {"strict-form",
            In("", std::string(Tr("the address of ", "l'adresse de ")) + variable + ", " + Quoted(address) +
                       Tr(", is not in the form of the platform's stream: ",
                          ", n'est pas dans la forme du flux de la plateforme : ") +
                       described + "."),
            "",
            Tr("Write it with std::cout << &i. A Visual Studio build: --address-form=msvc.",
               "Écrivez-la avec std::cout << &i. Un programme compilé avec Visual Studio : "
               "--address-form=msvc.")};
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
                          "chaque ligne doit arriver entière dans un tube, en une seule écriture ; les 5 "
                          "lignes sont venues en ")) +
               std::to_string(writes.size()) +
               (writes.size() == 1 ? Tr(" write.", " écriture.") : Tr(" writes.", " écritures."))),
        pieces,
        fewer_writes_than_lines
            ? Tr("'\\n' does not flush the stream: end each line with std::endl.",
                 "'\\n' ne vide pas le flux : terminez chaque ligne par std::endl.")
            : Tr("Something flushes the stream inside a line (std::flush, or std::endl too early).",
                 "Quelque chose vide le flux au milieu d'une ligne (std::flush, ou un std::endl trop tôt).")};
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
                             "l'écriture qui échoue doit être signalée, comme le fait par_valeur.")),
            details,
            Tr("After the last line, check the stream: if (!std::cout) { ...; return 1; }",
               "Après la dernière ligne, testez le flux : if (!std::cout) { ... ; return 1; }")};
}

Finding WentOutOtherwise(const std::string& situation, const std::string& went_out, const std::string& out)
{
    return {"write-error",
            In(situation,
               Tr("what reached standard output is not the transcript's first lines.",
                  "ce qui est arrivé sur la sortie standard n'est pas le début de la sortie attendue.")),
            ExpectedAndObtained(went_out, out), ""};
}

Finding NotEndedBySigpipe(const std::string& situation, int sigpipe)
{
    return {"sigpipe",
            In(situation, std::string(Tr("SIGPIPE at its default must end the program, as signal ",
                                         "SIGPIPE laissé par défaut doit arrêter le programme, signal ")) +
                              std::to_string(sigpipe) +
                              Tr("; it ended otherwise.", " ; il s'est terminé autrement.")),
            "",
            Tr("Leave SIGPIPE as it is: signal(SIGPIPE, SIG_IGN) has no place here.",
               "Laissez SIGPIPE tel quel : signal(SIGPIPE, SIG_IGN) n'a pas lieu d'être.")};
}

// --- A student's build ----------------------------------------------------

std::string TwoMains(const std::string& first, const std::string& second)
{
    return std::string(
               Tr("Does not link: two functions main, in ", "Ne se lie pas : deux fonctions main, dans ")) +
           first + Tr(" and in ", " et dans ") + second;
}

std::string DefinedTwice(const std::string& symbol, const std::string& first, const std::string& second)
{
    return std::string(Tr("Does not link: ", "Ne se lie pas : ")) + symbol +
           Tr(" is defined twice, in ", " est définie deux fois, dans ") + first +
           Tr(" and in ", " et dans ") + second;
}

std::string DefinedNowhere(const std::string& symbol, const std::string& where)
{
    return std::string(Tr("Does not link: ", "Ne se lie pas : ")) + symbol +
           Tr(" is used in ", " est utilisée dans ") + where +
           Tr(" but defined in none of the files handed in", " mais définie dans aucun des fichiers rendus");
}

std::string NoMain()
{
    return Tr("Does not link: no function main in the files handed in",
              "Ne se lie pas : aucune fonction main dans les fichiers rendus");
}

std::string DoesNotLink(const std::string& line)
{
    return std::string(Tr("Does not link: ", "Ne se lie pas : ")) + line;
}

std::string OneMainHint()
{
    return Tr("A program has one main: keep the one that calls fonc, and take the other out.",
              "Un programme n'a qu'une fonction main : gardez celle qui appelle fonc, retirez l'autre.");
}

std::string DefineOnceHint()
{
    return Tr("Define it in one file; the others only declare it (in a header that they include).",
              "Définissez-la dans un seul fichier ; les autres la déclarent seulement (dans un en-tête "
              "qu'ils incluent).");
}

std::string DefinedNowhereHint()
{
    return Tr("Is a file missing from the hand-in, or does the definition's name or parameters differ?",
              "Manque-t-il un fichier au rendu, ou la définition a-t-elle un autre nom ou d'autres "
              "paramètres ?");
}

std::string NeedsStandardHint(const std::string& standard)
{
    std::string upper = standard;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    const std::string flags = standard.compare(0, 3, "c++") == 0 ? "CXXFLAGS" : "CFLAGS";
    return std::string(Tr("The compiler says that these sources need ",
                          "Le compilateur dit que ces sources demandent ")) +
           upper + Tr(": check them with --std=", " : vérifiez-les avec --std=") + standard +
           Tr(" (or ", " (ou ") + flags + "=-std=" + standard + ").";
}

std::string NotAStandard(const std::string& value)
{
    return std::string(Tr("--std takes a standard of C or C++ (c11, c17, c++17, c++20, ...): ",
                          "--std prend une norme de C ou de C++ (c11, c17, c++17, c++20, ...) : ")) +
           value;
}

std::string ShellWouldExpand(const std::string& variable, const std::string& value,
                             const std::string& refused)
{
    return variable + "=" + value +
           Tr(": a shell would expand or run ", " : un shell développerait ou lancerait ") + refused +
           Tr(" there; the checker starts the compiler without one: write the words themselves, or quote "
              "them",
              " ; le vérificateur lance le compilateur sans shell : écrivez les mots eux-mêmes, ou "
              "mettez-les "
              "entre guillemets");
}

std::string CompilerLine(const std::string& command, const std::string& origin, const std::string& standard,
                         const std::string& c_flags, const std::string& cxx_flags)
{
    std::string line = std::string(Tr("Compiler: ", "Compilateur : ")) + command + " (" +
                       (origin == "PATH" ? std::string(Tr("found on PATH", "trouvé dans PATH"))
                                         : std::string(Tr("from ", "donné par ")) + origin) +
                       ")";
    if (!standard.empty()) {
        std::string upper = standard;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        line += std::string(Tr(", standard ", ", norme ")) + upper + " (--std=" + standard + ")";
    }
    if (!cxx_flags.empty()) {
        line += std::string(", CXXFLAGS") + Tr(": ", " : ") + cxx_flags;
    }
    if (!c_flags.empty()) {
        line += std::string(", CFLAGS") + Tr(": ", " : ") + c_flags;
    }
    return line;
}

std::string GroupsFound(const std::vector<std::pair<std::string, size_t>>& groups)
{
    std::string line = groups.size() == 1 ? Tr("Group: ", "Groupe : ") : Tr("Groups: ", "Groupes : ");
    for (size_t n = 0; n < groups.size(); ++n) {
        line += (n == 0 ? "" : ", ") + groups[n].first + " (" + std::to_string(groups[n].second) +
                (groups[n].second == 1 ? Tr(" student)", " élève)") : Tr(" students)", " élèves)"));
    }
    return line;
}

}  // namespace message
