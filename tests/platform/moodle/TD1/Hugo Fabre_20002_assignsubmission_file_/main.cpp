#include <iostream>

void fonc(long j);

int main()
{
    long i = 4;
    std::cout << " adresse de i : " << &i << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
}
