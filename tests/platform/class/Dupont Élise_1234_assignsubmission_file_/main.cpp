#include <iostream>
using namespace std;

void fonc(long nombre)
{
    long* adresse = &nombre;
    cout << "adresse de j : " << adresse << " dans fonc(), valeur de j avant increment : " << nombre << endl;
    nombre++;
    cout << " dans fonc(), valeur de j apres increment : " << nombre << endl;
}

int main(void)
{
    long valeur = 4;
    cout << " adresse de i : " << &valeur << endl;
    cout << " dans main(), valeur de i avant fonc() " << valeur << endl;
    fonc(valeur);
    cout << " dans main(), valeur de i apres fonc() " << valeur << endl;
    return 0;
}
