// What the suite must know of the program under test, read from the
// program file's own header rather than from the build that made it.
#ifndef PAR_VALEUR_CHECKER_EXECUTABLE_H
#define PAR_VALEUR_CHECKER_EXECUTABLE_H

#include <string>

struct Executable {
    bool windows = false;  // a PE image: its runtime writes each newline as CR LF
    int address_bits = 0;  // 32 or 64
};

// Reads the header of the file at `path`: a PE, ELF or Mach-O executable,
// one that this machine runs, or `emulated`, that an emulator (--emulator)
// starts whatever its processor. Returns false, with the reason in `error`
// in the user's language, for a file that is missing, unreadable, or none
// of these.
bool ReadExecutable(const std::string& path, bool emulated, Executable& executable, std::string& error);

#endif
