/* Writes its argument on both streams, and ends with its length as status. */
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        return 100;
    }
    printf("%s\n", argv[1]);
    fprintf(stderr, "err %s\n", argv[1]);
    return (int)strlen(argv[1]);
}
