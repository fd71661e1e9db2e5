/* Ends at once; its child writes the five lines a little later. */
#include "transcript.h"

#include <unistd.h>

int main(void)
{
    if (fork() == 0) {
        usleep(30000);
        transcript();
    }
    return 0;
}
