#include "text.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            const char* const hex = "0123456789abcdef";
            quoted += "\\x";
            quoted += hex[byte >> 4U];
            quoted += hex[byte & 0xfU];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string WithoutLineEnd(const std::string& line, const std::string& line_end)
{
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
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

bool IsHexadecimal(const std::string& text, bool upper)
{
    const char first = upper ? 'A' : 'a';
    return std::all_of(text.begin(), text.end(),
                       [first](char c) { return (c >= '0' && c <= '9') || (c >= first && c <= first + 5); });
}
