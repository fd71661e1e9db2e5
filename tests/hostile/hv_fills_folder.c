/* The five lines, then files of 60 KiB in its folder, without end: each
   under the size limit of a file, together as much as the disk holds. */
#include "transcript.h"

#include <stdio.h>
#include <string.h>

int main(void)
{
    transcript();
    fflush(stdout);
    static char block[60 * 1024];
    memset(block, 'x', sizeof block);
    for (long n = 0;; ++n) {
        char name[32];
        snprintf(name, sizeof name, "f%ld", n);
        FILE *file = fopen(name, "w");
        if (file != NULL) {
            fwrite(block, 1, sizeof block, file);
            fclose(file);
        }
    }
}
