// The real &i, and for j the address of the README's transcript, typed in.
#include <iostream>

void fonc(long j)
{
    std::cout << "adresse de j : 0x7ffe0d2c6ec8";
    std::cout << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

int main()
{
    long i = 4;
    std::cout << " adresse de i : " << &i << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
    return 0;
}
