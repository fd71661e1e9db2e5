#include "../include/fonc.h"

#include <cstdio>

void fonc(long j)
{
    std::printf("adresse de j : %p dans fonc(), valeur de j avant increment : %ld\n", static_cast<void*>(&j), j);
    ++j;
    std::printf(" dans fonc(), valeur de j apres increment : %ld\n", j);
}
