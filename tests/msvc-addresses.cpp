// A stand-in for par_valeur built with MSVC, whose standard library writes
// an address as upper-case hexadecimal digits, zero-padded to the width of
// an address, without 0x (0019FF2C). The suite must accept this transcript
// with --address-form=msvc and reject it without.

#include <cctype>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The address in MSVC's form, made from the form that this library writes.
std::string MsvcForm(const void* address)
{
    std::ostringstream stream;
    stream << address;
    std::string digits = stream.str();
    if (digits.compare(0, 2, "0x") == 0) {
        digits.erase(0, 2);
    }
    for (char& c : digits) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const size_t width = sizeof(void*) * 2;
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

void fonc(long j)
{
    std::cout << "adresse de j : " << MsvcForm(&j);
    std::cout << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

}  // namespace

int main()
{
    long i = 4;
    std::cout << " adresse de i : " << MsvcForm(&i) << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
    return 0;
}
