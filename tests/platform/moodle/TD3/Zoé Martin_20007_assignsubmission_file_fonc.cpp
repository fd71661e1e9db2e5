#include "fonc.h"

#include <iostream>

void fonc(long j)
{
    std::cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}
