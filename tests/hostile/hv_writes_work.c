/* Writes a file in the folder it runs in and reads it back, as a program
   that keeps its work in a file may: the five lines only if it could. */
#include "transcript.h"

#include <string.h>

int main(void)
{
    const char *const name = "kept_by_hv_writes_work.txt";
    char back[32] = "";
    FILE *file = fopen(name, "w");
    if (file == NULL || fputs("written by the program\n", file) < 0 || fclose(file) != 0) {
        perror("hv_writes_work: cannot write in its working folder");
        return 1;
    }
    file = fopen(name, "r");
    if (file == NULL || fgets(back, (int)sizeof(back), file) == NULL || strcmp(back, "written by the program\n") != 0) {
        perror("hv_writes_work: cannot read back what it wrote");
        return 1;
    }
    fclose(file);
    if (remove(name) != 0) {
        perror("hv_writes_work: cannot remove what it wrote");
        return 1;
    }
    transcript();
    return 0;
}
