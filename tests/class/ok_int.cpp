// int instead of long: 4 and 5 all the same.
#include <iostream>

void fonc(int j)
{
    std::cout << "adresse de j : " << &j;
    std::cout << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    j = j + 1;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

int main()
{
    int i = 4;
    std::cout << " adresse de i : " << &i << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
}
