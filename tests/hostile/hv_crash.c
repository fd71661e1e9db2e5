/* The five lines, then a write through a null pointer. */
#include "transcript.h"

int main(void)
{
    transcript();
    *(volatile int *)0 = 1;
    return 0;
}
