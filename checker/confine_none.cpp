// Where runs are confined by nothing beyond their own session and folder
// (launcher.h): the systems other than Linux and Windows, for now. The
// start of a class says so, and --confine=require refuses.

#include "confine.h"

bool RunsCanBeConfined()
{
    return false;
}

unsigned long long RunMemoryLimit(bool /*emulated*/)
{
    return 0;
}

std::string ConfinementLine(bool french, bool /*emulated*/)
{
    if (GetConfineMode() == ConfineMode::Off) {
        return NotConfinedByChoiceLine(french);
    }
    return french ? "Ce système n'offre pas au vérificateur de confinement : les programmes ne sont pas "
                    "confinés."
                  : "This system offers the checker no confinement: programs run unconfined.";
}

std::string ConfinementRefusal(bool french)
{
    return french ? "--confine=require : ce système n'offre pas au vérificateur de confinement"
                  : "--confine=require: this system offers the checker no confinement";
}

struct ChildConfinement::State {
    char* const* inherited = nullptr;
};

ChildConfinement::ChildConfinement() : state_(std::make_unique<State>()) {}

ChildConfinement::~ChildConfinement() = default;

std::string ChildConfinement::Prepare(const std::string& /*program*/, const std::string& /*emulator*/,
                                      const std::string& /*folder*/, const std::string& /*work*/,
                                      std::chrono::milliseconds /*cpu*/, char* const* environment)
{
    state_->inherited = environment;
    return "";
}

std::string ChildConfinement::PrepareBuild(const std::string& /*sources*/,
                                           const std::vector<std::string>& /*argv*/, char* const* environment)
{
    state_->inherited = environment;
    return "";
}

char* const* ChildConfinement::Environment() const
{
    return state_->inherited;
}

// The same interface as on Linux, where it reads the run's state.
int ChildConfinement::ApplyInChild() const  // NOLINT(readability-convert-member-functions-to-static)
{
    return 0;
}
