/* Writes a file in its temporary folder (TEMP, then TMP) and reads it
   back, as a program that calls GetTempPath or
   std::filesystem::temp_directory_path does: the five lines only if it
   could, and if that folder is the run's own, beside the folder it runs in
   (a run at low integrity may not write the user's temp folder). */
#include "transcript.h"

#include <stdlib.h>
#include <string.h>

#include <direct.h>

/* The folder that holds `path`, in `parent`: "" when it has none. */
static void parent_of(const char* path, char* parent, size_t size)
{
    snprintf(parent, size, "%s", path);
    size_t length = strlen(parent);
    while (length > 0 && (parent[length - 1] == '\\' || parent[length - 1] == '/')) {
        parent[--length] = '\0';
    }
    char* last = strrchr(parent, '\\');
    if (last == NULL) {
        last = strrchr(parent, '/');
    }
    if (last == NULL) {
        last = parent;
    }
    *last = '\0';
}

static int writes_in(const char* variable, const char* run_folder)
{
    const char* temporary = getenv(variable);
    char path[1024];
    char parent[1024];
    char back[32] = "";
    if (temporary == NULL) {
        fprintf(stderr, "hv_writes_temp: no %s\n", variable);
        return 0;
    }
    parent_of(temporary, parent, sizeof parent);
    if (_stricmp(parent, run_folder) != 0) {
        fprintf(stderr, "hv_writes_temp: %s is %s, not in the run's folder %s\n", variable, temporary,
                run_folder);
        return 0;
    }
    snprintf(path, sizeof path, "%s\\kept_by_hv_writes_temp.txt", temporary);
    FILE* file = fopen(path, "w");
    if (file == NULL || fputs("written by the program\n", file) < 0 || fclose(file) != 0) {
        perror("hv_writes_temp: cannot write in its temporary folder");
        return 0;
    }
    file = fopen(path, "r");
    if (file == NULL || fgets(back, (int)sizeof(back), file) == NULL ||
        strcmp(back, "written by the program\n") != 0) {
        perror("hv_writes_temp: cannot read back what it wrote");
        return 0;
    }
    fclose(file);
    return remove(path) == 0;
}

int main(void)
{
    char work[1024];
    char run_folder[1024];
    if (_getcwd(work, (int)sizeof work) == NULL) {
        perror("hv_writes_temp: no working folder");
        return 1;
    }
    parent_of(work, run_folder, sizeof run_folder);
    if (!writes_in("TEMP", run_folder) || !writes_in("TMP", run_folder)) {
        return 1;
    }
    transcript();
    return 0;
}
