#!/bin/sh
# A compiler that never ends, nor what it starts: two sleeps of
# PAR_VALEUR_HANG_SECONDS, a number that no other process sleeps, by which
# the test finds them (a confined compiler may write only its output). It
# leaves a temporary file in TMPDIR first, as cc1plus leaves its cc*.s.
: >"${TMPDIR:-/tmp}/cc-hanging-$$.s"
sleep "$PAR_VALEUR_HANG_SECONDS" &
sleep "$PAR_VALEUR_HANG_SECONDS"
