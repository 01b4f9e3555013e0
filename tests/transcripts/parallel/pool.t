The coprocessor pool starts after the hello line and ends with the program.

##> case: -c2 (16 slots): the end of input ends every thread, status 0
##> args: -q -c2
##> stdin
1 .
##> stdout esc
\n\n 1\n\n 1\n

##> case: -c3 -th1 (3 slots) and -c7 -th1 (7 slots)
##> args: -q -c3 -th1
##> stdin
2 .
##> stdout esc
\n\n 2\n\n 2\n

##> case: -c7 -th1
##> args: -q -th1 -c7
##> stdout esc
\n-\n\n
