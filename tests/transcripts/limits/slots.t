The coprocessor pool has at most 1024 slots (SLOT_LIMIT): processors
times threads per processor, each count also at most 1024.
##> case: -th1024 is accepted
##> args: -q -th1024
##> stdin
1 2 ADD .
##> stdout esc
\n\n 3\n\n 3\n

##> case: -th1025 is refused
##> args: -th1025
##> stdout
The number of threads must be given for -th option
##> status 1

##> case: 2 processors of 512 threads make 1024 slots and add in parallel
##> args: -q -c2 -th512
##> stdin
(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20) 1 ADD .
##> stdout esc
\n\n 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n\n 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n

##> case: 2 processors of 513 threads (1026 slots) are refused with the -c message
##> args: -c2 -th513
##> stdout
Number of processors shall be given for -c option
##> status 1

##> case: -c1025 is refused
##> args: -c1025 -th1
##> stdout
Number of processors shall be given for -c option
##> status 1
