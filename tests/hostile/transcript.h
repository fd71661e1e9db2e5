/* The five lines, right, for the fixtures that must pass but for what they
   do around them. */
#include <stdio.h>

static void fonc(long j)
{
    printf("adresse de j : %p", (void *)&j);
    printf(" dans fonc(), valeur de j avant increment : %ld\n", j);
    fflush(stdout);
    j = j + 1;
    printf(" dans fonc(), valeur de j apres increment : %ld\n", j);
    fflush(stdout);
}

static void transcript(void)
{
    long i = 4;
    printf(" adresse de i : %p\n", (void *)&i);
    fflush(stdout);
    printf(" dans main(), valeur de i avant fonc() %ld\n", i);
    fflush(stdout);
    fonc(i);
    printf(" dans main(), valeur de i apres fonc() %ld\n", i);
    fflush(stdout);
}
