break fonc
run
backtrace
print &j
print j
up
print &i
down
next
next
next
print j
up
print i
continue
