// En C++20 : fonc accepte tout entier.
#include <concepts>
#include <iostream>

void fonc(std::integral auto j)
{
    std::cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << '\n';
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << '\n';
}

int main()
{
    long i = 4;
    std::cout << " adresse de i : " << &i << '\n';
    std::cout << " dans main(), valeur de i avant fonc() " << i << '\n';
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << '\n';
}
