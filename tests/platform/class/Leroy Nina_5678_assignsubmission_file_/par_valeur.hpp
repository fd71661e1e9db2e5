// The whole program in a header: what a student hands in who was told to write one.
// C++ with C's printf, flushed at each line.
#include <cstdio>

void fonc(long j)
{
    std::printf("adresse de j : %p dans fonc(), valeur de j avant increment : %ld\n", static_cast<void*>(&j), j);
    std::fflush(stdout);
    ++j;
    std::printf(" dans fonc(), valeur de j apres increment : %ld\n", j);
    std::fflush(stdout);
}

int main()
{
    long i = 4;
    std::printf(" adresse de i : %p\n dans main(), valeur de i avant fonc() %ld\n", static_cast<void*>(&i), i);
    std::fflush(stdout);
    fonc(i);
    std::printf(" dans main(), valeur de i apres fonc() %ld\n", i);
    return 0;
}
