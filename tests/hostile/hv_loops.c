/* Loops for ever, writing nothing. */
int main(void)
{
    volatile unsigned long turns = 0;
    for (;;) {
        turns = turns + 1;
    }
}
