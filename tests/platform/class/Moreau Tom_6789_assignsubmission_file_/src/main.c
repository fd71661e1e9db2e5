/* Plain C, with a name that C++ keeps for itself: built as C++, it would not compile. */
#include <stdio.h>

static void fonc(long j)
{
    printf("adresse de j : %p", (void *)&j);
    printf(" dans fonc(), valeur de j avant increment : %ld\n", j);
    fflush(stdout);
    j = j + 1;
    const char *template = " dans fonc(), valeur de j apres increment : %ld\n";
    printf(template, j);
    fflush(stdout);
}

int main(void)
{
    long i = 4;
    printf(" adresse de i : %p\n", (void *)&i);
    fflush(stdout);
    printf(" dans main(), valeur de i avant fonc() %ld\n", i);
    fflush(stdout);
    fonc(i);
    printf(" dans main(), valeur de i apres fonc() %ld\n", i);
    return 0;
}
