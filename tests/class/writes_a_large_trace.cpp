// A trace of each step for the student's own eyes, in a file beside the
// program: 100,000 lines of it.
#include <fstream>
#include <iostream>

void fonc(long j)
{
    std::ofstream trace("trace.txt");
    for (int step = 0; step < 100000; ++step) {
        trace << "fonc: j = " << j << std::endl;
    }
    std::cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << std::endl;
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
}
