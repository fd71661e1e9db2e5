// Runs confined on Windows. The job that each run has already
// (launcher_windows.cpp) is given limits on each process's memory, on its
// active processes and on its CPU time, and the UI restrictions (no desktop
// switch, clipboard, global atoms, system settings, windows of other
// processes, log-off). Each run starts with a restricted version of the
// checker's own token (no privileges, the administrators' groups
// deny-only) at low integrity, and its own folder is labelled low: a
// process at low integrity may not write what is labelled higher, and
// what has no label counts as medium, so the program writes in its own
// folder and nowhere of the user's (but for the few places that Windows
// labels low for such processes, AppData\LocalLow among them).
// Low integrity stops neither reads nor the network: the start of a class
// says so, and --confine=require refuses.

#include "confine.h"

#include <windows.h>
// After windows.h, whose types they use.
#include <aclapi.h>

#include <array>

// Files and network both: low integrity leaves the network open.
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
                        "presse-papiers ; écritures dans son seul dossier (intégrité basse) ; réseau et "
                        "lecture des fichiers de l'utilisateur non confinés (l'intégrité basse n'arrête ni "
                        "l'un ni l'autre)."
                  : "Runs bounded (Job Object): memory " + memory + " MiB, " + processes +
                        " processes, CPU time bounded by the run's limit, no desktop or clipboard; writes "
                        "only in its own folder (low integrity); the network and reading the user's files "
                        "unconfined (low integrity stops neither).";
}

// --confine=require asks for files and network confined, as on Linux: low
// integrity confines writes alone.
std::string ConfinementRefusal(bool french)
{
    return french ? "--confine=require : sous Windows, le vérificateur ne confine pas le réseau ni la "
                    "lecture des fichiers (un programme d'intégrité basse atteint encore le réseau et lit "
                    "encore les fichiers de l'utilisateur)"
                  : "--confine=require: on Windows, the checker does not confine the network or the "
                    "reading of files (a program at low integrity still reaches the network and reads "
                    "the user's files)";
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

namespace {

// A well-known SID, in a buffer of its own.
struct WellKnownSid {
    std::array<BYTE, SECURITY_MAX_SID_SIZE> bytes{};
    bool made = false;

    explicit WellKnownSid(WELL_KNOWN_SID_TYPE type)
    {
        auto size = static_cast<DWORD>(bytes.size());
        made = CreateWellKnownSid(type, nullptr, bytes.data(), &size) != FALSE;
    }
    [[nodiscard]] PSID get()
    {
        return bytes.data();
    }
};

// Gives back `error`, the last error of the step that failed, once what
// came after it (closing handles) may have changed it.
bool Fail(DWORD error)
{
    SetLastError(error);
    return false;
}

}  // namespace

bool MakeRunToken(void*& token)
{
    token = nullptr;
    if (GetConfineMode() == ConfineMode::Off) {
        return true;
    }
    HANDLE own = nullptr;
    if (OpenProcessToken(GetCurrentProcess(),
                         TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY | TOKEN_ADJUST_DEFAULT,
                         &own) == FALSE) {
        return false;
    }
    // Deny-only, these groups still deny what they are denied but grant
    // nothing: a teacher who is an administrator gives the program none of
    // it. A group that the token does not hold is passed over.
    std::array<WellKnownSid, 2> groups{WellKnownSid(WinBuiltinAdministratorsSid),
                                       WellKnownSid(WinBuiltinPowerUsersSid)};
    std::array<SID_AND_ATTRIBUTES, 2> deny_only{};
    for (size_t n = 0; n < groups.size(); ++n) {
        if (!groups[n].made) {
            const DWORD error = GetLastError();
            CloseHandle(own);
            return Fail(error);
        }
        deny_only[n].Sid = groups[n].get();
    }
    HANDLE restricted = nullptr;
    // A restricted version of the checker's own token: CreateProcessAsUserW
    // takes it without the privilege of assigning any token.
    const BOOL made = CreateRestrictedToken(own, DISABLE_MAX_PRIVILEGE, static_cast<DWORD>(deny_only.size()),
                                            deny_only.data(), 0, nullptr, 0, nullptr, &restricted);
    const DWORD made_error = GetLastError();
    CloseHandle(own);
    if (made == FALSE) {
        return Fail(made_error);
    }
    WellKnownSid low(WinLowLabelSid);
    TOKEN_MANDATORY_LABEL label{};
    label.Label.Sid = low.get();
    label.Label.Attributes = SE_GROUP_INTEGRITY;
    if (!low.made ||
        SetTokenInformation(restricted, TokenIntegrityLevel, &label,
                            static_cast<DWORD>(sizeof(label) + GetLengthSid(low.get()))) == FALSE) {
        const DWORD error = GetLastError();
        CloseHandle(restricted);
        return Fail(error);
    }
    token = restricted;
    return true;
}

bool LabelRunFolder(const wchar_t* folder)
{
    if (GetConfineMode() == ConfineMode::Off) {
        return true;
    }
    WellKnownSid low(WinLowLabelSid);
    if (!low.made) {
        return false;
    }
    // One ACE, inherited by every folder and file made in it: writes from
    // low integrity allowed, as far as the folder's own rights allow them.
    alignas(ACL) std::array<BYTE, sizeof(ACL) + sizeof(SYSTEM_MANDATORY_LABEL_ACE) + SECURITY_MAX_SID_SIZE>
        acl_bytes{};
    auto* const acl =
        reinterpret_cast<PACL>(acl_bytes.data());  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    if (InitializeAcl(acl, static_cast<DWORD>(acl_bytes.size()), ACL_REVISION) == FALSE ||
        AddMandatoryAce(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
                        SYSTEM_MANDATORY_LABEL_NO_WRITE_UP, low.get()) == FALSE) {
        return false;
    }
    // Through a handle of the folder's own: a label at or below the
    // checker's own integrity is the owner's to set, with WRITE_OWNER.
    // (Wine's SetNamedSecurityInfoW asks for more, and is refused.)
    HANDLE handle = CreateFileW(folder, READ_CONTROL | WRITE_OWNER,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD error =
        SetSecurityInfo(handle, SE_FILE_OBJECT, LABEL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, acl);
    CloseHandle(handle);
    return error == ERROR_SUCCESS || Fail(error);
}
