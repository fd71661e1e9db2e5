// Correct, but slow: it waits 2 s before its transcript.
#include <chrono>
#include <iostream>
#include <thread>

void fonc(long j)
{
    std::cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

int main()
{
    std::this_thread::sleep_for(std::chrono::seconds(2));
    long i = 4;
    std::cout << " adresse de i : " << &i << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
    return 0;
}
