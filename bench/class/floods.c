/* Writes without end. */
#include <stdio.h>

int main(void)
{
    for (;;) {
        fputs(" adresse de i : 0x7ffc22660648\n", stdout);
    }
}
