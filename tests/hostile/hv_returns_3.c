/* The five lines, and status 3. */
#include "transcript.h"

int main(void)
{
    transcript();
    return 3;
}
