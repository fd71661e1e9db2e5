// Text helpers of the checks: lines, quoting, line ends. No language here:
// the texts that a user reads are in messages.h.
#ifndef PAR_VALEUR_CHECKER_TEXT_H
#define PAR_VALEUR_CHECKER_TEXT_H

#include <string>
#include <vector>

// `text` cut after each newline: its lines, each with its line end.
std::vector<std::string> LinesOf(const std::string& text);

// `text` as a C++ string literal, so that every character shows: a line end
// as \n (CR LF as \r\n), any other control character in hexadecimal.
std::string Quoted(const std::string& text);

// `line` without its line end, when it has the one expected.
std::string WithoutLineEnd(const std::string& line, const std::string& line_end);

// `text` as it may reach a terminal: what a program or a file name brings,
// with every control character as in C (\n, \x1b) and every byte that
// starts no UTF-8 character in hexadecimal; letters of any script kept.
std::string Shown(const std::string& text);

// Whether `a` comes before `b` as a French reader sorts names: accents
// folded and case ignored (Eleve, élève, Zoé), then byte by byte.
bool NameBefore(const std::string& a, const std::string& b);

bool IsAscii(const std::string& text);

std::string Lower(std::string text);

// `text` up to its first newline.
std::string FirstLine(const std::string& text);

// Whether every character of `text` is a hexadecimal digit of one case:
// 0-9 and a-f, or 0-9 and A-F when `upper`.
bool IsHexadecimal(const std::string& text, bool upper);

#endif
