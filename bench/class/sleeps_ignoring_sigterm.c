/* Sleeps for ever, and SIGTERM does not end it. */
#include <signal.h>
#include <unistd.h>

int main(void)
{
    signal(SIGTERM, SIG_IGN);
    for (;;) {
        pause();
    }
}
