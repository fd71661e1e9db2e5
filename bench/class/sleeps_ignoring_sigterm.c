/* Sleeps for ever, and SIGTERM does not end it. */
#ifdef _WIN32
#include <windows.h>

int main(void)
{
    for (;;) {
        Sleep(INFINITE);
    }
}
#else
#include <signal.h>
#include <unistd.h>

int main(void)
{
    signal(SIGTERM, SIG_IGN);
    for (;;) {
        pause();
    }
}
#endif
