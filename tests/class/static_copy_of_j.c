/* j copied into a static variable, and the static's address printed as
   j's: a variable, but not on the stack. */
#include <stdio.h>

static void fonc(long j)
{
    static long copie;
    copie = j;
    printf("adresse de j : %p", (void *)&copie);
    printf(" dans fonc(), valeur de j avant increment : %ld\n", j);
    j = j + 1;
    printf(" dans fonc(), valeur de j apres increment : %ld\n", j);
}

int main(void)
{
    long i = 4;
    printf(" adresse de i : %p\n", (void *)&i);
    printf(" dans main(), valeur de i avant fonc() %ld\n", i);
    fonc(i);
    printf(" dans main(), valeur de i apres fonc() %ld\n", i);
    return 0;
}
