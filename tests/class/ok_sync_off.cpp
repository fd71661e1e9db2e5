// Streams untied from C's stdio, '\n' everywhere: one write at the end.
#include <iostream>

static void fonc(long j)
{
    std::cout << "adresse de j : " << static_cast<void*>(&j);
    std::cout << " dans fonc(), valeur de j avant increment : " << j << "\n";
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << "\n";
}

int main()
{
    std::ios::sync_with_stdio(false);
    long i = 4;
    std::cout << " adresse de i : " << static_cast<void*>(&i) << "\n";
    std::cout << " dans main(), valeur de i avant fonc() " << i << "\n";
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << "\n";
    return 0;
}
