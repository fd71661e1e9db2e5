#ifndef FONC_H
#define FONC_H

void fonc(long j);

#endif
