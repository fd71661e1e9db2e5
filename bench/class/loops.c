/* An endless loop. */
int main(void)
{
    for (volatile int n = 0;; n = n + 1) {
    }
}
