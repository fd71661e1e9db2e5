/* Tells, by its status, what it inherited that it should not have: a bit
   for each. 1: a descriptor beyond the three streams; 2: not the leader of
   its own session; 4: SIGPIPE or SIGCHLD not at their defaults; 8: a
   working folder that is not empty; 16: a controlling terminal. */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

int main(void)
{
    int status = 0;
    for (int fd = 3; fd < 1024; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) {
            fprintf(stderr, "descriptor %d is open\n", fd);
            status |= 1;
        }
    }
    if (getsid(0) != getpid() || getpgrp() != getpid()) {
        status |= 2;
    }
    const int signals[] = {SIGPIPE, SIGCHLD};
    for (int n = 0; n < 2; ++n) {
        struct sigaction action;
        if (sigaction(signals[n], NULL, &action) != 0 || action.sa_handler != SIG_DFL) {
            status |= 4;
        }
    }
    DIR *folder = opendir(".");
    for (struct dirent *entry; folder != NULL && (entry = readdir(folder)) != NULL;) {
        if (entry->d_name[0] != '.') {
            fprintf(stderr, "the folder holds %s\n", entry->d_name);
            status |= 8;
        }
    }
    if (open("/dev/tty", O_RDWR) != -1) {
        status |= 16;
    }
    return status;
}
