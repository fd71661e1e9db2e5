// A path inside the checker is a std::string: on Windows in UTF-8, read
// from the command line as UTF-16 (main.cpp) and from a folder as Windows
// names its files, so that every name that Windows allows survives, not
// only those of the ANSI code page; elsewhere the system's bytes, as they
// are, UTF-8 or not. PathOf and TextOf are where that text meets
// <filesystem>, which on Windows would read a narrow string in another
// encoding (the ANSI code page, or libstdc++'s C locale); the launchers
// turn it into UTF-16 themselves, for CreateProcessW.
#ifndef PAR_VALEUR_CHECKER_PATHS_H
#define PAR_VALEUR_CHECKER_PATHS_H

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path PathOf(const std::string& text)
{
#ifdef _WIN32
    return std::filesystem::u8path(text);
#else
    return {text};
#endif
}

inline std::string TextOf(const std::filesystem::path& path)
{
#ifdef _WIN32
    return path.u8string();
#else
    return path.string();
#endif
}

// The value of the environment variable `name`, in the checker's text
// (on Windows read as UTF-16, as a folder of PATH may be named); false
// when it is not set.
inline bool EnvironmentValue(const char* name, std::string& value)
{
#ifdef _WIN32
    const wchar_t* wide = _wgetenv(PathOf(name).c_str());
    if (wide == nullptr) {
        return false;
    }
    value = TextOf(std::filesystem::path(wide));
#else
    const char* text = std::getenv(name);
    if (text == nullptr) {
        return false;
    }
    value = text;
#endif
    return true;
}

#endif
