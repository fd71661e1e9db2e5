#include "../include/fonc.h"

#include <cstdio>

int main()
{
    long i = 4;
    std::printf(" adresse de i : %p\n", static_cast<void*>(&i));
    std::printf(" dans main(), valeur de i avant fonc() %ld\n", i);
    fonc(i);
    std::printf(" dans main(), valeur de i apres fonc() %ld\n", i);
    return 0;
}
