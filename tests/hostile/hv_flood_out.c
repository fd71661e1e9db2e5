/* Writes on standard output without end. */
#include <stdio.h>

int main(void)
{
    for (;;) {
        fputs(" adresse de i : 0x7ffd5e8c0000, again and again\n", stdout);
    }
}
