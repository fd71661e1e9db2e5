/*
 * Cuts program output into lines, compares and folds strings, and renders text so that hidden
 * bytes show. Quoted and Shown share Escaped, whose empty result tells the caller to copy the byte
 * itself; Shown also asks Utf8Printable how many bytes to keep whole. Nothing is stored between
 * calls.
 */
#include "text.h"

#include "console.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Text that ends without a newline still gives its last piece: "a\nb" yields "a\n" and
        // "b", "a\n" yields one line, empty text none.
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

namespace {

// A control character, or any byte when `all`, as C writes it in a string
// literal; "" for a character that shows as it is.
std::string Escaped(unsigned char byte, bool all)
{
    switch (byte) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    if (!all && byte >= 0x20 && byte != 0x7f) {
        return "";
    }
    const char* const hex = "0123456789abcdef";
    // The high four bits pick the first digit, the low four the second: 0x1b gives \x1b.
    return std::string("\\x") + hex[byte >> 4U] + hex[byte & 0xfU];
}

// The length of the UTF-8 character that starts at `at`, which must be a
// printable one (a C1 control character is not); 0 for anything else.
size_t Utf8Printable(const std::string& text, size_t at)
{
    const auto byte = [&text](size_t n) { return static_cast<unsigned char>(text[n]); };
    const unsigned char first = byte(at);
    // 0xc0 and 0xc1 could only begin overlong forms, and 0xf5 upwards would pass U+10FFFF;
    // continuation bytes start nothing either.
    const size_t length = first >= 0xc2 && first < 0xe0   ? 2
                          : first >= 0xe0 && first < 0xf0 ? 3
                          : first >= 0xf0 && first < 0xf5 ? 4
                                                          : 0;
    // Tested before the loop, so that a character cut off by the end of the text is not read past
    // it.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (size_t n = 1; n < length; ++n) {
        if ((byte(at + n) & 0xc0U) != 0x80U) {
            return 0;
        }
    }
    // C1 controls, U+0080 to U+009F, are 0xc2 0x80 to 0xc2 0x9f.
    if (first == 0xc2 && byte(at + 1) < 0xa0) {
        return 0;
    }
    return length;
}

}  // namespace

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else {
            // From 0x7f up every byte goes to hexadecimal, so é becomes \xc3\xa9 here, where Shown
            // keeps the letter.
            const std::string escaped = Escaped(byte, byte >= 0x7f);
            quoted += escaped.empty() ? std::string(1, c) : escaped;
        }
    }
    return quoted + "\"";
}

std::string Shown(const std::string& text)
{
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            const std::string escaped = Escaped(byte, false);
            shown += escaped.empty() ? std::string(1, text[at]) : escaped;
            ++at;
        } else if (const size_t length = Utf8Printable(text, at); length > 0) {
            shown.append(text, at, length);
            at += length;
        } else {
            // Only one byte is consumed, so a whole character right after a stray byte is still
            // recognised.
            shown += Escaped(byte, true);
            ++at;
        }
    }
    return shown;
}

bool NameBefore(const std::string& a, const std::string& b)
{
    const std::string folded_a = Lower(Unaccented(a));
    const std::string folded_b = Lower(Unaccented(b));
    // Names equal once folded fall back to their raw bytes, so that two different names never tie,
    // as a sort needs.
    return folded_a != folded_b ? folded_a < folded_b : a < b;
}

std::string WithoutLineEnd(const std::string& line, const std::string& line_end)
{
    // The size test comes first because the unsigned subtraction would wrap on a line shorter than
    // its ending.
    if (line.size() >= line_end.size() &&
        line.compare(line.size() - line_end.size(), line_end.size(), line_end) == 0) {
        return line.substr(0, line.size() - line_end.size());
    }
    return line;
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80U) == 0; });
}

std::string Lower(std::string text)
{
    // tolower is undefined for negative values other than EOF, which a signed char from 0x80 up
    // would give.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

bool IsHexadecimal(const std::string& text, bool upper)
{
    const char first = upper ? 'A' : 'a';
    // Empty text passes, so a caller that needs digits must check the length too.
    return std::all_of(text.begin(), text.end(),
                       [first](char c) { return (c >= '0' && c <= '9') || (c >= first && c <= first + 5); });
}
