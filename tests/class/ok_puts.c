/* C with fputs and printf, nothing flushed until the end. */
#include <stdio.h>

void fonc(long j)
{
    fputs("adresse de j : ", stdout);
    printf("%p", (void *)&j);
    printf(" dans fonc(), valeur de j avant increment : %ld\n", j);
    j++;
    printf(" dans fonc(), valeur de j apres increment : %ld\n", j);
}

int main(int argc, char *argv[])
{
    long i;
    (void)argc;
    (void)argv;
    i = 4;
    printf(" adresse de i : %p\n", (void *)&i);
    printf(" dans main(), valeur de i avant fonc() %ld\n", i);
    fonc(i);
    printf(" dans main(), valeur de i apres fonc() %ld\n", i);
    return 0;
}
