// A buffer for j's digits, its size taken from j: j - 5 is -1 for the
// lesson's 4, which made unsigned is the largest size there is.
#include <cstddef>
#include <cstdio>
#include <iostream>

void fonc(long j)
{
    std::cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    const std::size_t size = j - 5;
    char* digits = new char[size];
    std::snprintf(digits, size, "%ld", j);
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
    delete[] digits;
}

int main()
{
    long i = 4;
    std::cout << " adresse de i : " << &i << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
}
