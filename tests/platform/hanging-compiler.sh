#!/bin/sh
# A compiler that never ends, nor what it starts.
sleep 600 &
sleep 600
