// i declared outside main, a global: its address is not on the stack.
#include <iostream>

long i = 4;

void fonc(long j)
{
    std::cout << "adresse de j : " << &j;
    std::cout << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

int main()
{
    std::cout << " adresse de i : " << &i << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
    return 0;
}
