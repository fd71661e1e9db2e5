#!/bin/sh
# A compiler that writes about 100 kB of warnings on standard error before
# it builds, with the compiler PAR_VALEUR_REAL_CXX names.
i=0
while [ "$i" -lt 1200 ]; do
  echo "main.cpp:1:1: warning: line $i of a compiler that has much to say about nothing at all" >&2
  i=$((i + 1))
done
exec "$PAR_VALEUR_REAL_CXX" "$@"
