// What every system's confinement shares: the teacher's choice, kept here
// alone, and the words for it.

#include "confine.h"

#include <atomic>

namespace {

std::atomic<ConfineMode> mode{ConfineMode::On};

}  // namespace

void SetConfineMode(ConfineMode chosen)
{
    mode.store(chosen);
}

ConfineMode GetConfineMode()
{
    return mode.load();
}

std::string NotConfinedByChoiceLine(bool french)
{
    return french
               ? "Lancements non confinés (--confine=off) : les programmes ont les droits de l'utilisateur."
               : "Runs not confined (--confine=off): programs run with the user's rights.";
}
