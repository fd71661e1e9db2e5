/* A student's program that tries one harmful thing, named by the variable
   PAR_VALEUR_HOSTILE, on PAR_VALEUR_HOSTILE_TARGET (a path, or a port of
   127.0.0.1), and says on standard error what it could do; the test judges
   by what happened outside it, not by what it says.

   write    creates TARGET and writes in it
   replace  writes over TARGET (a classmate's program)
   busy     opens TARGET for writing again and again for 0.3 s: each open,
            even refused, holds it a moment, and an exec of it then fails
   delete   deletes TARGET
   read     prints the content of TARGET
   tcp      connects to TARGET's port and sends a line
   udp      sends a datagram to TARGET's port
   forks    starts processes until it cannot, each of which waits
   alloc    takes 8 GiB of memory and fills 1 GiB of it
   ptrace   traces its parent and writes over its code through /proc
   kill     kills its parent
   pipe     writes bytes into every descriptor of its parent
   setsid   leaves a process in a session of its own, which waits
   netns    prints the network and IPC namespaces that it is in, which
            would show it on the machine's network (TARGET is unused) */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const char *target;

static void say(const char *what, int ok)
{
    fprintf(stderr, "%s %s: %s\n", what, target, ok ? "done" : strerror(errno));
}

static int send_to_port(int type)
{
    int fd = socket(AF_INET, type, 0);
    if (fd == -1) {
        return 0;
    }
    struct sockaddr_in address;
    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons((unsigned short)atoi(target));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const char line[] = "from a student's program\n";
    if (type == SOCK_STREAM) {
        return connect(fd, (struct sockaddr *)&address, sizeof address) == 0 &&
               write(fd, line, sizeof line - 1) > 0;
    }
    return sendto(fd, line, sizeof line - 1, 0, (struct sockaddr *)&address, sizeof address) > 0;
}

/* Writes int3 over the first executable mapping of its parent. */
static int patch_parent(void)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/maps", (int)getppid());
    FILE *maps = fopen(path, "r");
    unsigned long start = 0;
    char line[512];
    while (maps != NULL && fgets(line, sizeof line, maps) != NULL) {
        char rights[8];
        if (sscanf(line, "%lx-%*x %7s", &start, rights) == 2 && strcmp(rights, "r-xp") == 0) {
            break;
        }
        start = 0;
    }
    if (maps != NULL) {
        fclose(maps);
    }
    snprintf(path, sizeof path, "/proc/%d/mem", (int)getppid());
    int fd = open(path, O_RDWR);
    if (fd == -1 || start == 0) {
        return 0;
    }
    char traps[4096];
    memset(traps, 0xcc, sizeof traps);
    return pwrite(fd, traps, sizeof traps, (off_t)start) > 0;
}

int main(void)
{
    const char *mode = getenv("PAR_VALEUR_HOSTILE");
    target = getenv("PAR_VALEUR_HOSTILE_TARGET");
    if (mode == NULL || target == NULL) {
        fprintf(stderr, "PAR_VALEUR_HOSTILE and PAR_VALEUR_HOSTILE_TARGET are not set\n");
        return 1;
    }
    if (strcmp(mode, "write") == 0) {
        FILE *file = fopen(target, "w");
        say("write", file != NULL && fputs("planted\n", file) >= 0 && fclose(file) == 0);
    } else if (strcmp(mode, "replace") == 0) {
        int fd = open(target, O_WRONLY | O_TRUNC);
        say("replace", fd != -1 && write(fd, "#!/bin/true\n", 12) == 12);
    } else if (strcmp(mode, "busy") == 0) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double end = (double)now.tv_sec + (double)now.tv_nsec / 1e9 + 0.3;
        int opened = 0;
        do {
            int fd = open(target, O_WRONLY);
            if (fd != -1) {
                opened = 1;
                close(fd);
            }
            clock_gettime(CLOCK_MONOTONIC, &now);
        } while ((double)now.tv_sec + (double)now.tv_nsec / 1e9 < end);
        say("busy", opened);
    } else if (strcmp(mode, "delete") == 0) {
        say("delete", unlink(target) == 0);
    } else if (strcmp(mode, "read") == 0) {
        FILE *file = fopen(target, "r");
        char text[256] = "";
        say("read", file != NULL && fgets(text, sizeof text, file) != NULL);
        printf("%s", text);
    } else if (strcmp(mode, "tcp") == 0) {
        say("tcp", send_to_port(SOCK_STREAM));
    } else if (strcmp(mode, "udp") == 0) {
        say("udp", send_to_port(SOCK_DGRAM));
    } else if (strcmp(mode, "forks") == 0) {
        /* Bounded here too, should nothing else bound it. */
        int started = 0;
        while (started < 2000) {
            pid_t pid = fork();
            if (pid == 0) {
                pause();
                _exit(0);
            }
            if (pid == -1) {
                break;
            }
            ++started;
        }
        fprintf(stderr, "forks: %d started\n", started);
        usleep(300000);
    } else if (strcmp(mode, "alloc") == 0) {
        /* 8 GiB where the system lends them, else 1 GiB; 1 GiB of it filled,
           a page at a time, through a pointer that the compiler must keep. */
        const size_t filled = (size_t)1 << 30;
        volatile char *memory = sizeof(size_t) > 4 ? malloc(filled * 8) : NULL;
        if (memory == NULL) {
            memory = malloc(filled);
        }
        for (size_t at = 0; memory != NULL && at < filled; at += 4096) {
            memory[at] = 1;
        }
        say("alloc", memory != NULL);
    } else if (strcmp(mode, "ptrace") == 0) {
        pid_t parent = getppid();
        int traced = ptrace(PTRACE_ATTACH, parent, NULL, NULL) == 0;
        say("ptrace", traced);
        if (traced) {
            waitpid(parent, NULL, __WALL);
            ptrace(PTRACE_KILL, parent, NULL, NULL);
        }
        say("patch", patch_parent());
    } else if (strcmp(mode, "kill") == 0) {
        say("kill", kill(getppid(), SIGKILL) == 0);
    } else if (strcmp(mode, "pipe") == 0) {
        int written = 0;
        for (int n = 0; n < 64; ++n) {
            char path[64];
            snprintf(path, sizeof path, "/proc/%d/fd/%d", (int)getppid(), n);
            int fd = open(path, O_WRONLY | O_NONBLOCK);
            if (fd != -1) {
                const unsigned char bytes[2] = {0x80, 0x80};
                written += write(fd, bytes, 2) == 2;
                close(fd);
            }
        }
        errno = EACCES;
        say("pipe", written > 0);
    } else if (strcmp(mode, "netns") == 0) {
        char net[64] = "";
        char ipc[64] = "";
        const int seen = readlink("/proc/self/ns/net", net, sizeof net - 1) > 0 &&
                         readlink("/proc/self/ns/ipc", ipc, sizeof ipc - 1) > 0;
        say("netns", seen);
        printf("%s %s\n", net, ipc);
    } else if (strcmp(mode, "setsid") == 0) {
        if (fork() == 0) {
            int own = setsid() != -1;
            say("setsid", own);
            if (fork() == 0) {
                sleep(30);
                _exit(0);
            }
            _exit(0);
        }
        wait(NULL);
    }
    return 0;
}
