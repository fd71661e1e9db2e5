#include "console.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace {

// The code point of the UTF-8 sequence at `at`, and its length in `size`;
// -1 (and a size of 1) for a byte that starts no valid sequence.
long DecodeAt(const std::string& text, size_t at, size_t& size)
{
    const auto byte = [&text](size_t n) { return static_cast<unsigned char>(text[n]); };
    const unsigned char first = byte(at);
    size = 1;
    if (first < 0x80) {
        return first;
    }
    size_t length = 0;
    unsigned long code = 0;
    if ((first & 0xe0U) == 0xc0U) {
        length = 2;
        code = first & 0x1fU;
    } else if ((first & 0xf0U) == 0xe0U) {
        length = 3;
        code = first & 0x0fU;
    } else if ((first & 0xf8U) == 0xf0U) {
        length = 4;
        code = first & 0x07U;
    } else {
        return -1;
    }
    if (at + length > text.size()) {
        return -1;
    }
    for (size_t n = 1; n < length; ++n) {
        if ((byte(at + n) & 0xc0U) != 0x80U) {
            return -1;
        }
        code = (code << 6U) | (byte(at + n) & 0x3fU);
    }
    size = length;
    return static_cast<long>(code);
}

// The ASCII letters of Latin-1's letters U+00C0 to U+00FF, in order; ×
// and ÷ as x and /.
constexpr const char* kLatin1Letters[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   //
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",  //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   //
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y"};

std::string AsciiOf(long code)
{
    if (code >= 0xc0 && code <= 0xff) {
        return kLatin1Letters[code - 0xc0];
    }
    switch (code) {
    case 0xa0:    // no-break space
    case 0x202f:  // narrow no-break space
        return " ";
    case 0xab:  // « »
    case 0xbb:
    case 0x201c:  // “ ”
    case 0x201d:
        return "\"";
    case 0x2019:  // ’
        return "'";
    case 0x152:
        return "OE";
    case 0x153:
        return "oe";
    case 0x2026:
        return "...";
    case 0x2013:
    case 0x2014:
        return "-";
    default:
        return "?";
    }
}

// Whether `text` ends inside a UTF-8 sequence, which the next write completes.
size_t IncompleteTail(const std::string& text)
{
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xc0U) != 0x80U) {
            const size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
            return length > back ? back : 0;
        }
    }
    return 0;
}

// A stream buffer that holds what it is given up to a line end or a flush,
// then writes it whole sequences at a time through `write`.
class LineBuffer : public std::streambuf {
public:
    using Writer = void (*)(void* target, const std::string& utf8);
    LineBuffer(Writer write, void* target) : write_(write), target_(target) {}

protected:
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof()) {
            held_ += traits_type::to_char_type(c);
            if (c == '\n') {
                Emit();
            }
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        held_.append(text, static_cast<size_t>(count));
        if (held_.find('\n') != std::string::npos) {
            Emit();
        }
        return count;
    }
    int sync() override
    {
        Emit();
        return 0;
    }

private:
    void Emit()
    {
        const size_t tail = IncompleteTail(held_);
        if (held_.size() > tail) {
            write_(target_, held_.substr(0, held_.size() - tail));
            held_.erase(0, held_.size() - tail);
        }
    }
    Writer write_;
    void* target_;
    std::string held_;
};

// Installs a buffer over `stream` that writes through `write` to `target`.
// Never destroyed: the streams are flushed at exit, after static objects go.
void Install(std::ostream& stream, LineBuffer::Writer write, void* target)
{
    stream.flush();
    stream.rdbuf(new LineBuffer(write, target));
}

#ifdef _WIN32

void WriteToConsole(void* handle, const std::string& utf8)
{
    const int size = static_cast<int>(utf8.size());
    const int wide_size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wide_size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_size);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// A console, which takes UTF-16 whatever its code page; not a file or a pipe.
void OnConsole(std::ostream& stream, FILE* file, DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0) {
        std::fflush(file);
        Install(stream, WriteToConsole, handle);
    }
}

#else

// What goes to the original buffer, in ASCII.
void WriteUnaccented(void* target, const std::string& utf8)
{
    const std::string ascii = Unaccented(utf8);
    static_cast<std::streambuf*>(target)->sputn(ascii.data(), static_cast<std::streamsize>(ascii.size()));
    static_cast<std::streambuf*>(target)->pubsync();
}

bool NamesUtf8(std::string name)
{
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

bool LocaleTakesUtf8()
{
    // The user's locale, only to read its codeset: the checker itself runs
    // in the C locale, whatever the user's, so that it reads and writes
    // numbers and bytes the same everywhere.
    bool utf8 = false;
    if (std::setlocale(LC_ALL, "") != nullptr) {
        utf8 = NamesUtf8(nl_langinfo(CODESET));
    } else {
        // A locale that this system does not have (fr_FR.UTF-8 where only
        // C.UTF-8 is installed) still says what the terminal takes.
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value != nullptr && *value != '\0') {
                utf8 = NamesUtf8(value);
                break;
            }
        }
    }
    static_cast<void>(std::setlocale(LC_ALL, "C"));
    return utf8;
}

#endif

}  // namespace

std::string Unaccented(const std::string& utf8)
{
    std::string ascii;
    ascii.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        size_t size = 1;
        const long code = DecodeAt(utf8, at, size);
        if (code >= 0 && code < 0x80) {
            ascii += static_cast<char>(code);
        } else {
            ascii += AsciiOf(code);
        }
        at += size;
    }
    return ascii;
}

void SetUpOutput()
{
#ifdef _WIN32
    OnConsole(std::cout, stdout, STD_OUTPUT_HANDLE);
    OnConsole(std::cerr, stderr, STD_ERROR_HANDLE);
#else
    if (!LocaleTakesUtf8()) {
        Install(std::cout, WriteUnaccented, std::cout.rdbuf());
        Install(std::cerr, WriteUnaccented, std::cerr.rdbuf());
    }
#endif
}
