/* A program that never ends: the checker must stop it, and a class with it. */
int main(void)
{
    for (volatile int n = 0;; n = n + 1) {
    }
}
