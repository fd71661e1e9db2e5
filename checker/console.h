// Where the checker's text meets the user's screen. Every text is written
// in UTF-8, French with its accents; this layer gives each stream what it
// can show:
// - POSIX: UTF-8 as it is where the locale's codeset is UTF-8, otherwise
//   the same text in ASCII (é as e, « » as ");
// - Windows: on a console, UTF-16 through WriteConsoleW, whatever its code
//   page; into a file or a pipe, UTF-8.
// The CSV report is a file of its own and keeps UTF-8 (report.cpp).
#ifndef PAR_VALEUR_CHECKER_CONSOLE_H
#define PAR_VALEUR_CHECKER_CONSOLE_H

#include <string>

// Sets std::cout and std::cerr up as above; once, before anything is printed.
void SetUpOutput();

// `utf8` in ASCII: each Latin-1 letter without its accent, French quotation
// marks and the no-break spaces as their plain forms, any other character
// that is not ASCII as '?'.
std::string Unaccented(const std::string& utf8);

#endif
