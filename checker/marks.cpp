/*
 * Turns a program's findings into a mark and into the class's failure groups. One fixed table of
 * criteria drives all of it: CriterionOf maps a finding's key, or its console hint, to one entry,
 * Mark sums the weights of the entries hit, and Reasons files each subject under the entry of its
 * first finding. Weights come from the options when set there, from the table otherwise.
 * ReadWeights fills such a map, so it has to run before the marks that should use it.
 */
#include "marks.h"

#include "checks.h"
#include "messages.h"
#include "paths.h"
#include "runs.h"
#include "text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// Built on the first call and kept until the program ends, so references and iterators into it
// stay valid. Order matters: Named falls back on the first entry, and Reasons turns a position
// here into a group index. Without the strict entry the weights add up to 20, with it to 24.
const std::vector<Criterion>& Table()
{
    // The lesson's criteria weigh 16 of 20, the habits 4.
    static const std::vector<Criterion> criteria = {
        {"transcript", {"the five lines, byte for byte", "les cinq lignes, à l'octet près"}, 8, false},
        {"copy",
         {"j a copy of i (by reference: i itself)", "j, une copie de i (par référence : i elle-même)"},
         4,
         false},
        {"addresses", {"two real addresses", "deux adresses réelles"}, 4, false},
        {"console", {"no wait for a key", "pas d'attente d'une touche"}, 1, false},
        {"stderr", {"nothing on standard error", "rien sur la sortie d'erreur"}, 1, false},
        {"status", {"an end by itself, with status 0", "une fin d'elle-même, avec le code 0"}, 2, false},
        {"strict", {"par_valeur's own promises", "les promesses de par_valeur"}, 4, true},
    };
    return criteria;
}

const Criterion& Named(const std::string& id)
{
    const auto found = std::find_if(Table().begin(), Table().end(),
                                    [&id](const Criterion& criterion) { return id == criterion.id; });
    return found == Table().end() ? Table().front() : *found;
}

double Weight(const Options& options, const Criterion& criterion)
{
    const auto set = options.weights.find(criterion.id);
    return set == options.weights.end() ? criterion.weight : set->second;
}

}  // namespace

const std::vector<Criterion>& Criteria()
{
    return Table();
}

// The console test comes first because such a finding may carry the key "transcript" or "stderr",
// and would otherwise cost that criterion instead.
const Criterion& CriterionOf(const Finding& finding)
{
    // Something left in to keep a console open is one habit, whichever
    // stream shows it (system("pause") writes, getchar() waits).
    if (finding.key == "reads-input" || (!finding.hint.empty() && finding.hint == message::ConsoleHint())) {
        return Named("console");
    }
    const std::string& key = finding.key;
    if (key == "passing") {
        return Named("copy");
    }
    if (key == "address-form" || key == "real-addresses") {
        return Named("addresses");
    }
    if (key == "stderr") {
        return Named("stderr");
    }
    if (key == "status" || key == "ended") {
        return Named("status");
    }
    if (key == "strict-form" || key == "writes" || key == "write-error" || key == "sigpipe") {
        return Named("strict");
    }
    // Keys not named above land here: "transcript" itself, but also "too-much" and, for Reasons,
    // "not-started".
    return Named("transcript");
}

bool ReadWeights(const std::string& path, std::map<std::string, double>& weights, std::string& error)
{
    // Binary mode leaves the '\r' of a CRLF file in place on every system; the loop strips it by
    // hand.
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) {
        error = path + Tr(": cannot be read", " : lecture impossible");
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        // With an identifier alone on its line, end_of_id is npos: substr then takes the rest of
        // the line, the next search finds nothing, and the empty value is refused below.
        const size_t end_of_id = line.find_first_of(" \t", start);
        const std::string id = line.substr(start, end_of_id - start);
        const size_t start_of_value = line.find_first_not_of(" \t", end_of_id);
        const std::string value = start_of_value == std::string::npos ? "" : line.substr(start_of_value);
        char* end = nullptr;
        const double weight = std::strtod(value.c_str(), &end);
        const bool known = std::any_of(Table().begin(), Table().end(),
                                       [&id](const Criterion& criterion) { return id == criterion.id; });
        const std::string where = path + ":" + std::to_string(number) + Tr(": ", " : ");
        if (!known) {
            error = where;
            error.append(Tr("unknown criterion '", "critère inconnu « ")).append(id);
            error.append(Tr("' (see --list-weights)", " » (voir --list-weights)"));
            return false;
        }
        // Blanks may follow the number, but nothing else: "4 " passes, "4x" and "abc" are refused.
        if (value.empty() || end == value.c_str() ||
            value.find_first_not_of(" \t", static_cast<size_t>(end - value.c_str())) != std::string::npos ||
            weight < 0 || weight > 1000) {
            error = where;
            error.append(
                Tr("a weight is a number from 0 to 1000: ", "un poids est un nombre de 0 à 1000 : "));
            error.append(value);
            return false;
        }
        // A criterion named twice keeps its last weight. Entries read before a faulty line stay in
        // the map when the function returns false.
        weights[id] = weight;
    }
    return true;
}

double Mark(const Options& options, const Subject& subject)
{
    const double scale = options.scale;
    if (!subject.built) {
        return 0;
    }
    std::vector<std::string> faulted;
    for (const Finding& finding : subject.findings) {
        if (finding.key == "not-started") {
            return 0;
        }
        // An identifier may be added several times; the sum below asks just whether it is there,
        // so a repeated fault costs once.
        faulted.emplace_back(CriterionOf(finding).id);
    }
    // Five lines that cannot be read show no address: nothing proves then
    // that j is a copy, nor that the addresses are real.
    const auto first = subject.runs.find(kFirstRun);
    const std::string out = first == subject.runs.end() ? "" : first->second.out;
    if (AddressOfI(out).empty() || AddressOfJ(out).empty()) {
        faulted.emplace_back("copy");
        faulted.emplace_back("addresses");
    }
    double total = 0;
    double lost = 0;
    for (const Criterion& criterion : Table()) {
        if (criterion.strict && !options.strict) {
            continue;
        }
        total += Weight(options, criterion);
        if (std::find(faulted.begin(), faulted.end(), criterion.id) != faulted.end()) {
            lost += Weight(options, criterion);
        }
    }
    // On a scale of 20 with the default weights, a lone "stderr" fault gives 20 * (20 - 1) / 20 =
    // 19. When all the weights counted are 0 there is nothing to lose, and the full scale is
    // returned without a division by zero.
    return total <= 0 ? scale : scale * (total - lost) / total;
}

std::vector<ReasonGroup> Reasons()
{
    std::vector<ReasonGroup> groups;
    groups.push_back({Tr("passes", "passent"), {}});
    groups.push_back(
        {Tr("not built (does not compile, nothing handed in)", "pas compilé (ne compile pas, rien rendu)"),
         {}});
    std::transform(Table().begin(), Table().end(), std::back_inserter(groups),
                   [](const Criterion& criterion) {
                       return ReasonGroup{Tr(criterion.name), {}};
                   });
    for (const auto& subject : Subjects()) {
        size_t group = 0;
        if (!subject->built) {
            group = 1;
        } else if (!subject->findings.empty()) {
            const std::string id = CriterionOf(subject->findings.front()).id;
            const auto found = std::find_if(Table().begin(), Table().end(),
                                            [&id](const Criterion& criterion) { return id == criterion.id; });
            // Groups 0 and 1 are "passes" and "not built", so criterion n sits at 2 + n: "copy",
            // at position 1, is group 3. The search succeeds because CriterionOf returns an entry
            // of this same table.
            group = 2 + static_cast<size_t>(found - Table().begin());
        }
        groups[group].names.push_back(subject->name);
    }
    // Empty groups go last, once every name is filed: removing one sooner would shift the indexes
    // used above.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](const ReasonGroup& group) { return group.names.empty(); }),
                 groups.end());
    return groups;
}

void ListWeights(const Options& options)
{
    // Strict criteria are listed even when the options leave them out of the mark, with the option
    // that brings them in.
    for (const Criterion& criterion : Table()) {
        std::cout << criterion.id << "\t" << Weight(options, criterion) << "\t" << Tr(criterion.name);
        if (criterion.strict) {
            std::cout << " (--strict)";
        }
        std::cout << "\n";
    }
    std::cout << std::flush;
}
