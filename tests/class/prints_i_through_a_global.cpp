// &i kept in a global pointer, and printed in fonc as j's address.
#include <iostream>

long* adresse;

void fonc(long j)
{
    std::cout << "adresse de j : " << adresse;
    std::cout << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

int main()
{
    long i = 4;
    adresse = &i;
    std::cout << " adresse de i : " << adresse << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
    return 0;
}
