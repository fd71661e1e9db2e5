// fonc in a file of its own, as some students hand it in.
#ifndef FONC_H
#define FONC_H
void fonc(long j);
#endif
