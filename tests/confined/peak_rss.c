/* Runs a command and writes, in FILE, the most memory (resident, in KiB)
 * that the largest of its processes held, as /usr/bin/time's %M does,
 * which a minimal system lacks; ends with the command's status.
 *
 *   peak_rss FILE COMMAND [ARG...]
 */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: peak_rss FILE COMMAND [ARG...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        perror("peak_rss");
        return 2;
    }
    struct rusage usage;
    FILE* out = fopen(argv[1], "w");
    if (getrusage(RUSAGE_CHILDREN, &usage) != 0 || out == NULL) {
        perror(argv[1]);
        return 2;
    }
    fprintf(out, "%ld\n", usage.ru_maxrss);
    fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
