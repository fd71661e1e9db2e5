// A header, which a learner may give the checker for the program.
void fonc(long j);
