// j's value made a pointer, where its address was asked for: 0x4.
#include <iostream>

void fonc(long j)
{
    std::cout << "adresse de j : " << (int*)j;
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
