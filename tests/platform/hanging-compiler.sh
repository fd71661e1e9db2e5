#!/bin/sh
# A compiler that never ends, nor what it starts; the process that it
# starts writes its ID in the file PAR_VALEUR_HANG_PIDS names.
sleep 600 &
echo $! >>"$PAR_VALEUR_HANG_PIDS"
sleep 600
