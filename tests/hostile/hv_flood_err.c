/* The five lines, then standard error without end. */
#include "transcript.h"

int main(void)
{
    transcript();
    for (;;) {
        fputs("debug: still here\n", stderr);
    }
}
