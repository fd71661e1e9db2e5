/* C: each line built with snprintf, then written with puts. */
#include <stdio.h>

void fonc(long j)
{
    char ligne[200];
    snprintf(ligne, sizeof ligne, "adresse de j : %p dans fonc(), valeur de j avant increment : %ld", (void *)&j, j);
    puts(ligne);
    j += 1;
    snprintf(ligne, sizeof ligne, " dans fonc(), valeur de j apres increment : %ld", j);
    puts(ligne);
}

int main(void)
{
    long i = 4;
    char ligne[200];
    snprintf(ligne, sizeof ligne, " adresse de i : %p", (void *)&i);
    puts(ligne);
    snprintf(ligne, sizeof ligne, " dans main(), valeur de i avant fonc() %ld", i);
    puts(ligne);
    fonc(i);
    snprintf(ligne, sizeof ligne, " dans main(), valeur de i apres fonc() %ld", i);
    puts(ligne);
    return 0;
}
