// Runs confined on Windows, as far as a Job Object goes: the job that each
// run has already (launcher_windows.cpp) is given limits on each process's
// memory, on its active processes and on its CPU time, and the UI
// restrictions (no desktop switch, clipboard, global atoms, system
// settings, windows of other processes, log-off). Files and network are
// not confined: the program runs with the teacher's token. The start of a
// class says so, and --confine=require refuses.

#include "confine.h"

#include <windows.h>

bool RunsCanBeConfined()
{
    return false;
}

std::string ConfinementLine(bool french, bool /*emulated*/)
{
    if (GetConfineMode() == ConfineMode::Off) {
        return NotConfinedByChoiceLine(french);
    }
    const std::string memory = std::to_string(kRunMemory >> 20);
    const std::string processes = std::to_string(kRunProcesses);
    return french ? "Lancements bornés (Job Object) : mémoire " + memory + " Mio, " + processes +
                        " processus, temps processeur borné par la limite du lancement, ni bureau ni "
                        "presse-papiers ; "
                        "fichiers et réseau non confinés."
                  : "Runs bounded (Job Object): memory " + memory + " MiB, " + processes +
                        " processes, CPU time bounded by the run's limit, no desktop or clipboard; files and "
                        "network "
                        "unconfined.";
}

std::string ConfinementRefusal(bool french)
{
    return french
               ? "--confine=require : sous Windows, le vérificateur ne confine pas les fichiers ni le réseau"
               : "--confine=require: on Windows, the checker does not confine files or the network";
}

unsigned long long RunMemoryLimit(bool /*emulated*/)
{
    return GetConfineMode() == ConfineMode::Off ? 0 : kRunMemory;
}

bool ConfineJob(void* job, std::chrono::milliseconds cpu)
{
    if (GetConfineMode() == ConfineMode::Off) {
        return true;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    if (QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits), nullptr) ==
        FALSE) {
        return false;
    }
    limits.BasicLimitInformation.LimitFlags |=
        JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_ACTIVE_PROCESS | JOB_OBJECT_LIMIT_JOB_TIME;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(kRunMemory);
    limits.BasicLimitInformation.ActiveProcessLimit = kRunProcesses;
    // In units of 100 ns; the wall-clock limit comes first for one thread.
    limits.BasicLimitInformation.PerJobUserTimeLimit.QuadPart = (cpu.count() + 2000) * 10000;
    JOBOBJECT_BASIC_UI_RESTRICTIONS restrictions{};
    restrictions.UIRestrictionsClass =
        JOB_OBJECT_UILIMIT_DESKTOP | JOB_OBJECT_UILIMIT_DISPLAYSETTINGS | JOB_OBJECT_UILIMIT_EXITWINDOWS |
        JOB_OBJECT_UILIMIT_GLOBALATOMS | JOB_OBJECT_UILIMIT_HANDLES | JOB_OBJECT_UILIMIT_READCLIPBOARD |
        JOB_OBJECT_UILIMIT_SYSTEMPARAMETERS | JOB_OBJECT_UILIMIT_WRITECLIPBOARD;
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)) !=
               FALSE &&
           SetInformationJobObject(job, JobObjectBasicUIRestrictions, &restrictions, sizeof(restrictions)) !=
               FALSE;
}
