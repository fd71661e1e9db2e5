// par_valeur : ce que veut dire passer un argument par valeur en C++.
// main passe i a fonc ; fonc en recoit une copie, j, et ne change que j.
#include <cstdio>
#include <iostream>

// Le parametre j est une variable de fonc, initialisee avec une copie de
// la valeur de l'argument.
void fonc(long j)
{
    // Pas de fin de ligne apres l'adresse : la suite va sur la meme ligne.
    std::cout << "adresse de j : " << &j;
    std::cout << " dans fonc(), valeur de j avant increment : " << j << std::endl;
    ++j;  // ne change que la copie
    std::cout << " dans fonc(), valeur de j apres increment : " << j << std::endl;
}

int main(int argc, char* argv[])
{
    long i = 4;
    std::cout << " adresse de i : " << &i << std::endl;
    std::cout << " dans main(), valeur de i avant fonc() " << i << std::endl;
    fonc(i);  // l'argument i : sa valeur est copiee dans j
    std::cout << " dans main(), valeur de i apres fonc() " << i << std::endl;

    // Une ecriture a echoue (sortie pleine, fermee...) : le dire, et le code 1.
    if (!std::cout) {
        std::perror("par_valeur: erreur d'ecriture sur la sortie standard");
        return 1;
    }
    static_cast<void>(argc);  // la ligne de commande ne sert pas ici
    static_cast<void>(argv);
    return 0;
}
