/* Writes a line, and ends with status 1 when the write failed, 0 when not. */
#include <stdio.h>

int main(void)
{
    return fputs("a line\n", stdout) == EOF || fflush(stdout) != 0 ? 1 : 0;
}
