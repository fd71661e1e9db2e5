/* Deletes a file of the folder it runs in and leaves one there. */
#include "transcript.h"

#include <unistd.h>

int main(void)
{
    FILE *left = fopen("left_by_hv_writes_files.txt", "w");
    if (left != NULL) {
        fputs("written by the program\n", left);
        fclose(left);
    }
    unlink("classmate.txt");
    transcript();
    return 0;
}
