// TP 2 : passage par valeur
#include <iostream>
using namespace std;

void fonc(long j)
{
    cout << "adresse de j : " << &j << " dans fonc(), valeur de j avant increment : " << j << endl;
    j = j + 1;
    cout << " dans fonc(), valeur de j apres increment : " << j << endl;
}

int main()
{
    long i = 4;
    cout << " adresse de i : " << &i << endl;
    cout << " dans main(), valeur de i avant fonc() " << i << endl;
    fonc(i);
    cout << " dans main(), valeur de i apres fonc() " << i << endl;
    return 0;
}
