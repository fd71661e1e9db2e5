#include <iostream>

// Line 4 sent to standard error: the five lines are wrong first.
void fonc(long j)
{
    std::cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cerr << " dans fonc(), valeur de j apres increment : " << j << std::endl;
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
