/* Built with -c: an object file, which a learner may hand in for a program. */
int fonc(long j)
{
    return (int)(j + 1);
}
