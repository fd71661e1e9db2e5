/* Sends SIGTERM to its whole process group. */
#include <signal.h>

int main(void)
{
    kill(0, SIGTERM);
    return 0;
}
