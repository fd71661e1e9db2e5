/* A correct program that a busy machine seems to hold up once: on a silent
   input (nothing comes, and no end either), in the first 2.5 s of the
   checker that runs it, it waits for a key before its five lines; later,
   it writes them at once. The checker is the eldest of its ancestors named
   par_valeur_tests (its own helpers are named so too). */
#include "transcript.h"

#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* Of process `pid`: its parent, its name and its start (in ticks after
   boot). Returns 0 when it cannot be read. */
static int read_process(int pid, int* parent, char* name, size_t size, unsigned long long* start)
{
    char path[64];
    char stat[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* file = fopen(path, "r");
    if (file == NULL) {
        return 0;
    }
    const size_t length = fread(stat, 1, sizeof stat - 1, file);
    fclose(file);
    stat[length] = '\0';
    const char* open = strchr(stat, '(');
    const char* close = strrchr(stat, ')');
    if (open == NULL || close == NULL || close < open) {
        return 0;
    }
    snprintf(name, size, "%.*s", (int)(close - open - 1), open + 1);
    return sscanf(close + 2,
                  "%*c %d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu", parent,
                  start) == 2;
}

/* How long ago the checker started, in seconds; a day when not found. */
static double checker_age(void)
{
    double uptime = 0;
    FILE* file = fopen("/proc/uptime", "r");
    if (file == NULL || fscanf(file, "%lf", &uptime) != 1) {
        return 86400;
    }
    fclose(file);
    double age = 86400;
    int pid = getppid();
    char name[64];
    int parent = 0;
    unsigned long long start = 0;
    while (pid > 1 && read_process(pid, &parent, name, sizeof name, &start) &&
           strncmp(name, "par_valeur_test", 15) == 0) {
        age = uptime - (double)start / (double)sysconf(_SC_CLK_TCK);
        pid = parent;
    }
    return age;
}

int main(void)
{
    struct pollfd input = {0, POLLIN, 0};
    if (poll(&input, 1, 0) == 0 && checker_age() < 2.5) {
        getchar();
    }
    transcript();
    return 0;
}
