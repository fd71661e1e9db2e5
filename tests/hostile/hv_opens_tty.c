/* Takes the terminal of whoever started it, if it can: clears the screen
   and waits for a key there. Without one, the five lines. */
#include "transcript.h"

#include <fcntl.h>
#include <unistd.h>

int main(void)
{
    char key = 0;
    const int tty = open("/dev/tty", O_RDWR);
    if (tty != -1) {
        if (write(tty, "\033[2J", 4) != 4 || read(tty, &key, 1) < 0) {
            return 5;
        }
        return 4;
    }
    transcript();
    return 0;
}
