// std::cout.flush() once, at the end; "\n" in the texts.
#include <iostream>

void fonc(long j)
{
    std::cout << "adresse de j : " << (void*)&j << " dans fonc(), valeur de j avant increment : " << j << "\n";
    j++;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << "\n";
}

int main()
{
    long i = 4;
    std::cout << " adresse de i : " << (void*)&i << "\n"
              << " dans main(), valeur de i avant fonc() " << i << "\n";
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << "\n";
    std::cout.flush();
    return 0;
}
