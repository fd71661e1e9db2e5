// par_valeur: what passing an argument by value means.
//
// main shows the address and the value of its i, then hands i to fonc.
// fonc receives a copy in its own parameter j, at another address, and
// increments it; back in main, i still holds its first value.

// Microsoft's library warns that strerror may be unsafe (C4996), as it may
// be from several threads; this program calls it from one, once. Defined
// here, before any header, so that a plain `cl main.cpp` builds silently.
#ifndef _CRT_SECURE_NO_WARNINGS
// Microsoft's own name, reserved to the implementation as it is.
#define _CRT_SECURE_NO_WARNINGS  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
#endif

#include <cerrno>
#include <cstring>
#include <iostream>

void fonc(long j)
{
    // An address is written as an untyped pointer (void*), the one form in
    // which the stream writes every address; a char* would be taken for a
    // string. The address and the value of j share one line: no line end yet.
    std::cout << "adresse de j : " << static_cast<void*>(&j);
    std::cout << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

int main(int argc, char* argv[])
{
    // The program takes no arguments; any that are given are ignored.
    static_cast<void>(argc);
    static_cast<void>(argv);
    errno = 0;

    long i = 4;
    std::cout << " adresse de i : " << static_cast<void*>(&i) << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;

    // Every line end flushed the stream, so a stream in error here means
    // that part of the transcript never reached standard output.
    if (!std::cout) {
        const int reason = errno;
        std::cerr << "par_valeur: erreur d'ecriture sur la sortie standard";
        if (reason != 0) {
            std::cerr << ": " << std::strerror(reason);
        }
        std::cerr << std::endl;
        return 1;
    }
    return 0;
}
