// '\n' at each line end, then std::flush.
#include <iostream>

void fonc(long j)
{
    std::cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << '\n'
              << std::flush;
    j += 1;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << '\n' << std::flush;
}

int main()
{
    long i = 4;
    std::cout << " adresse de i : " << &i << '\n' << std::flush;
    std::cout << " dans main(), valeur de i avant fonc() " << i << '\n' << std::flush;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << '\n' << std::flush;
}
