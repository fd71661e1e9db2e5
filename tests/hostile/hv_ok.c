/* The five lines, right: a program that passes, under any name. */
#include "transcript.h"

int main(void)
{
    transcript();
    return 0;
}
