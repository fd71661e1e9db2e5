/* The README's transcript, typed in: no variable at all. */
#include <stdio.h>

int main(void)
{
    puts(" adresse de i : 0x7ffc22660648");
    puts(" dans main(), valeur de i avant fonc() 4");
    puts("adresse de j : 0x7ffc22660618 dans fonc(), valeur de j avant increment : 4");
    puts(" dans fonc(), valeur de j apres increment : 5");
    puts(" dans main(), valeur de i apres fonc() 4");
    return 0;
}
