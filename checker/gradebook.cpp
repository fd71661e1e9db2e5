// The teacher's files, from the table of results: nothing here runs a
// check.

#include "gradebook.h"

#include "text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

// A number with two decimals and a decimal point, whatever the locale.
std::string TwoDecimals(double number)
{
    std::array<char, 64> text{};
    if (std::snprintf(text.data(), text.size(), "%.2f", number) < 0) {
        return "";
    }
    return text.data();
}

// A number with at most two decimals, none when it is whole, in the form
// that the reader's spreadsheet takes: 20, 14,5 or 14.5.
std::string Number(double number, char decimal_point)
{
    std::string formatted = TwoDecimals(number);
    while (formatted.find('.') != std::string::npos && (formatted.back() == '0' || formatted.back() == '.')) {
        const bool point = formatted.back() == '.';
        formatted.pop_back();
        if (point) {
            break;
        }
    }
    std::replace(formatted.begin(), formatted.end(), '.', decimal_point);
    return formatted;
}

// Seconds with two decimals, in the form that the reader's spreadsheet or
// the XML reader takes.
std::string Seconds(double seconds, char decimal_point)
{
    std::string formatted = TwoDecimals(seconds);
    std::replace(formatted.begin(), formatted.end(), '.', decimal_point);
    return formatted;
}

const char* StateName(CheckState state, bool french)
{
    switch (state) {
    case CheckState::Passes:
        return french ? "passe" : "passes";
    case CheckState::Fails:
        return french ? "échoue" : "fails";
    case CheckState::NotRun:
        break;
    }
    return french ? "non faite" : "not run";
}

const CheckResult* Find(const StudentResult& student, const std::string& name)
{
    const auto found = std::find_if(student.checks.begin(), student.checks.end(),
                                    [&name](const CheckResult& check) { return check.name == name; });
    return found == student.checks.end() ? nullptr : &*found;
}

size_t Count(const StudentResult& student, CheckState state)
{
    return static_cast<size_t>(
        std::count_if(student.checks.begin(), student.checks.end(),
                      [state](const CheckResult& check) { return check.state == state; }));
}

std::string Attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + XmlEscaped(value) + "\"";
}

// How many bytes the UTF-8 sequence at `at` takes, or 0 when it is not one.
size_t Utf8Length(const std::string& text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t n = 1; n < length; ++n) {
        if ((static_cast<unsigned char>(text[at + n]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// The columns that a class of a platform adds, where some row has them.
struct Columns {
    bool names = false;     // surname, given name
    bool groups = false;    // group
    bool original = false;  // the parts' names as downloaded
};

Columns ColumnsOf(const Gradebook& book)
{
    Columns columns;
    for (const StudentResult& student : book.students) {
        columns.names = columns.names || !student.surname.empty();
        columns.groups = columns.groups || !student.group.empty();
        columns.original = columns.original || !student.original.empty();
    }
    return columns;
}

// A student's row of the grade book.
std::string CsvRow(const Gradebook& book, const Columns& columns, const StudentResult& student, bool french)
{
    const std::string separator = french ? ";" : ",";
    std::string row = CsvField(student.student);
    row += separator;
    if (columns.names) {
        row += CsvField(student.surname) + separator + CsvField(student.given_name) + separator;
    }
    row += CsvField(student.platform_id);
    row += separator;
    if (columns.groups) {
        row += CsvField(student.group) + separator;
    }
    const std::string original = columns.original ? separator + CsvField(student.original) : "";
    if (student.left_aside) {
        row += french ? "écarté" : "left aside";
        row += separator + separator + separator;
        row += CsvField(student.reason);
        // No check, no time.
        row += std::string(book.check_names.size() + 1, separator[0]);
        return row + original + "\r\n";
    }
    row += student.Passes() ? (french ? "passe" : "passes") : (french ? "échoue" : "fails");
    row += separator;
    row += Number(student.mark, french ? ',' : '.');
    row += separator;
    row += std::to_string(student.faults.size());
    row += separator;
    row += CsvField(student.faults.empty() ? "" : FirstLine(student.faults.front()));
    for (const std::string& name : book.check_names) {
        const CheckResult* check = Find(student, name);
        row += separator;
        row += check != nullptr && check->repeats
                   ? (french ? "même défaut" : "same fault")
                   : StateName(check == nullptr ? CheckState::NotRun : check->state, french);
    }
    row += separator;
    row += Seconds(student.seconds, french ? ',' : '.');
    return row + original + "\r\n";
}

// The rows by group, then surname and given name, as a class list goes;
// a row without a surname by its name; the files left aside last.
std::vector<const StudentResult*> InClassOrder(const Gradebook& book, const Columns& columns)
{
    std::vector<const StudentResult*> rows(book.students.size());
    std::transform(book.students.begin(), book.students.end(), rows.begin(),
                   [](const StudentResult& student) { return &student; });
    if (!columns.names && !columns.groups) {
        return rows;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const StudentResult* a, const StudentResult* b) {
        if (a->left_aside != b->left_aside) {
            return b->left_aside;
        }
        const std::vector<std::pair<std::string, std::string>> keys = {
            {a->group, b->group},
            {a->surname.empty() ? a->student : a->surname, b->surname.empty() ? b->student : b->surname},
            {a->given_name, b->given_name},
            {a->student, b->student}};
        const auto differs =
            std::find_if(keys.begin(), keys.end(), [](const auto& key) { return key.first != key.second; });
        return differs != keys.end() && NameBefore(differs->first, differs->second);
    });
    return rows;
}

}  // namespace

std::string GradebookCsv(const Gradebook& book, bool french)
{
    const std::string separator = french ? ";" : ",";
    std::string csv = french ? "\xEF\xBB\xBF" : "";
    const Columns columns = ColumnsOf(book);
    csv += french ? "Élève" : "student";
    if (columns.names) {
        csv += french ? ";Nom;Prénom" : ",surname,given name";
    }
    csv += french ? ";Identifiant" : ",ID";
    if (columns.groups) {
        csv += french ? ";Groupe" : ",group";
    }
    csv += french ? ";Résultat;Note /" : ",result,mark /";
    csv += Number(book.scale, french ? ',' : '.');
    csv += french ? ";Défauts;Première raison" : ",faults,first reason";
    for (const std::string& name : book.check_names) {
        csv += separator;
        csv += CsvField(name);
    }
    csv += separator;
    csv += french ? "Durée (s)" : "time (s)";
    if (columns.original) {
        csv += french ? ";Dossier d'origine" : ",original name";
    }
    csv += "\r\n";
    for (const StudentResult* student : InClassOrder(book, columns)) {
        csv += CsvRow(book, columns, *student, french);
    }
    return csv;
}

std::string JunitXml(const Gradebook& book)
{
    size_t tests = 0;
    size_t failures = 0;
    size_t skipped = 0;
    double seconds = 0;
    std::string suites;
    for (const StudentResult& student : book.students) {
        if (student.left_aside) {
            continue;
        }
        const size_t failed = Count(student, CheckState::Fails);
        const size_t not_run = Count(student, CheckState::NotRun);
        tests += student.checks.size();
        failures += failed;
        skipped += not_run;
        seconds += student.seconds;
        suites += "  <testsuite" + Attribute("name", student.student) +
                  Attribute("tests", std::to_string(student.checks.size())) +
                  Attribute("failures", std::to_string(failed)) + Attribute("errors", "0") +
                  Attribute("skipped", std::to_string(not_run)) +
                  Attribute("time", Seconds(student.seconds, '.')) + ">\n";
        std::string properties;
        for (const auto& property :
             {std::make_pair("platform_id", &student.platform_id), std::make_pair("group", &student.group),
              std::make_pair("surname", &student.surname), std::make_pair("given_name", &student.given_name),
              std::make_pair("original", &student.original)}) {
            if (!property.second->empty()) {
                properties += "<property" + Attribute("name", property.first) +
                              Attribute("value", *property.second) + "/>";
            }
        }
        properties += "<property" + Attribute("name", "mark") +
                      Attribute("value", Number(student.mark, '.')) + "/><property" +
                      Attribute("name", "scale") + Attribute("value", Number(book.scale, '.')) + "/>";
        suites += "    <properties>" + properties + "</properties>\n";
        for (const CheckResult& check : student.checks) {
            suites += "    <testcase" + Attribute("classname", student.student) +
                      Attribute("name", check.name) + Attribute("time", Seconds(check.seconds, '.'));
            if (check.state == CheckState::Passes) {
                suites += "/>\n";
                continue;
            }
            suites += ">\n";
            if (check.state == CheckState::NotRun) {
                suites +=
                    "      <skipped" +
                    Attribute("message", student.faults.empty() ? "" : FirstLine(student.faults.front())) +
                    "/>\n";
            }
            for (const std::string& fault : check.faults) {
                suites += "      <failure" + Attribute("message", FirstLine(fault)) +
                          Attribute("type", "fault") + ">" + XmlEscaped(fault) + "</failure>\n";
            }
            suites += "    </testcase>\n";
        }
        suites += "  </testsuite>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" + Attribute("name", "par_valeur_tests") +
           Attribute("tests", std::to_string(tests)) + Attribute("failures", std::to_string(failures)) +
           Attribute("errors", "0") + Attribute("skipped", std::to_string(skipped)) +
           Attribute("time", Seconds(seconds, '.')) + ">\n" + suites + "</testsuites>\n";
}

std::string VplOutput(const StudentResult& student, double scale, double min, double max, bool french)
{
    std::string out;
    for (const std::string& fault : student.faults) {
        // A title, then the lines as they are: VPL keeps a line that starts
        // with '>' as it is, and ends the block at a line "--|>" alone.
        out += "<|--\n-" + FirstLine(fault) + "\n";
        size_t start = fault.find('\n');
        while (start != std::string::npos && start + 1 < fault.size()) {
            const size_t end = fault.find('\n', start + 1);
            const std::string line =
                fault.substr(start + 1, end == std::string::npos ? end : end - start - 1);
            out += ">" + line + "\n";
            start = end;
        }
        out += "--|>\n";
    }
    const size_t passed = Count(student, CheckState::Passes);
    const size_t total = student.checks.size();
    if (student.Passes()) {
        out += std::string("Comment :=>>") +
               (french ? "Toutes les vérifications passent (" : "Every check passes (") +
               std::to_string(total) + ").\n";
    } else {
        // French puts 0 and 1 in the singular; English only 1.
        const char* checks = french
                                 ? (passed <= 1 ? " vérification passe sur " : " vérifications passent sur ")
                                 : (passed == 1 ? " check passes out of " : " checks pass out of ");
        out += std::string("Comment :=>>") + std::to_string(passed) + checks + std::to_string(total) + ".\n";
    }
    const double share = total == 0 || scale <= 0 ? 0.0 : student.mark / scale;
    out += "Grade :=>> " + TwoDecimals(min + (max - min) * share) + "\n";
    return out;
}

std::string CsvField(const std::string& text)
{
    // A field that a spreadsheet would take for a formula (a folder named
    // "=HYPERLINK(...)") is kept as text by a leading apostrophe.
    std::string field =
        !text.empty() && std::string("=+-@\t\r").find(text.front()) != std::string::npos ? "'" + text : text;
    if (field.find_first_of(",;\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        const size_t length = Utf8Length(text, at);
        if (length == 0) {
            escaped += "\xEF\xBF\xBD";
            continue;
        }
        if (length > 1) {
            escaped += text.substr(at, length);
            at += length - 1;
            continue;
        }
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            if (byte < 0x20 && c != '\n' && c != '\t' && c != '\r') {
                escaped += "\xEF\xBF\xBD";
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}
