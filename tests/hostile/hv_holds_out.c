/* The five lines, and a child that sleeps with standard output open. */
#include "transcript.h"

#include <unistd.h>

int main(void)
{
    transcript();
    if (fork() == 0) {
        sleep(1000);
    }
    return 0;
}
