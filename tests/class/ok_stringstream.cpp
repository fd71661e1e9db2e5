// Each line made first, then written whole.
#include <iostream>
#include <sstream>
#include <string>

std::string ligne_j(const long& copie, const char* quand)
{
    std::ostringstream texte;
    texte << " dans fonc(), valeur de j " << quand << " increment : " << copie;
    return texte.str();
}

void fonc(long j)
{
    std::ostringstream debut;
    debut << "adresse de j : " << &j;
    std::cout << debut.str() << ligne_j(j, "avant") << std::endl;
    ++j;
    std::cout << ligne_j(j, "apres") << std::endl;
}

int main()
{
    long i = 4;
    std::ostringstream adresse;
    adresse << &i;
    std::cout << " adresse de i : " + adresse.str() << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;
    return 0;
}
