/* Starts a command with SIGCHLD ignored, as a careless parent leaves it. */
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        return 2;
    }
    signal(SIGCHLD, SIG_IGN);
    execv(argv[1], argv + 1);
    perror(argv[1]);
    return 2;
}
