The coprocessor pool has the -c count times the -th count slots, each
count taken as given.  With -c1, or without -c, the -th count is checked
and sizes nothing.  A slot count that does not fit 32 bits, or passes
SLOT_LIMIT (16777216 slots), is refused after the banner and before any
slot is made: one line on standard error that names the count asked for
(and the bound, past it), exact however wide the product, and status 1.
A count of digits 0 alone, none or a minus sign is a missing count.
The 1200-slot pool runs here rather than among the parallel cases, which
also run under the thread sanitizer: there each thread costs tens of
milliseconds to start, whatever the pool does with it.

##> case: the sentences of the 1200-slot pool below, serially
##> args: -q
##> stdin
17 INTERVAL 1 ADD .
2000 INTERVAL 1 ADD SUM .
2000 INTERVAL DUP MULTIPLY SUM .
2000 INTERVAL 2 MULTIPLY 1 SUBTRACT SUM .
##> stdout esc
\n\n 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n\n 2003000\n\n 2668667000\n\n 4000000\n\n 4000000\n

##> case: -c3 -th400 (1200 slots) gives the serial results: 17 elements stay serial, 2000 go two to each of the first 1000 slots
##> args: -q -c3 -th400
##> stdin
17 INTERVAL 1 ADD .
2000 INTERVAL 1 ADD SUM .
2000 INTERVAL DUP MULTIPLY SUM .
2000 INTERVAL 2 MULTIPLY 1 SUBTRACT SUM .
##> stdout esc
\n\n 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n\n 2003000\n\n 2668667000\n\n 4000000\n\n 4000000\n

##> case: -c1 with far more threads per processor than any pool runs serially
##> args: -q -c1 -th100000
##> stdin
17 INTERVAL 1 ADD .
##> stdout esc
Warning: -c1 does not allow vector coprocessing!\n\n\n 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n\n 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n

##> case: -c1 with a -th count too wide for 32 bits runs serially
##> args: -q -c1 -th99999999999999999999
##> stdin
1 2 ADD .
##> stdout esc
Warning: -c1 does not allow vector coprocessing!\n\n\n 3\n\n 3\n

##> case: -th without -c sizes nothing, whatever its count
##> args: -q -th4294967296
##> stdin
1 2 ADD .
##> stdout esc
\n\n 3\n\n 3\n

##> case: 2 processors of 2147483648 threads: 4294967296 slots do not fit 32 bits, so they pass the bound
##> args: -q -c2 -th2147483648
##> stderr
Cannot start 4294967296 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: 2 processors of 9223372036854775808 threads: the product passes 64 bits and is named exactly
##> args: -q -c2 -th9223372036854775808
##> stderr
Cannot start 18446744073709551616 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: counts of 30 digits each: their product, of 60, is named exactly
##> args: -q -c123456789012345678901234567890 -th987654321098765432109876543210
##> stderr
Cannot start 121932631137021795226185032733622923332237463801111263526900 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: a plus sign and leading zeros are read as the count they write
##> args: -q -c+007 -th00000000000000000000004294967296
##> stderr
Cannot start 30064771072 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: 4294967295 slots fit 32 bits but pass the bound
##> args: -q -c3 -th1431655765
##> stderr
Cannot start 4294967295 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: two slots past the bound
##> args: -q -c2 -th8388609
##> stderr
Cannot start 16777218 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: the default of 8 threads per processor counts; the line comes after the banner
##> args: -c10000000
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\n
##> stderr
Cannot start 80000000 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: -c1 checks -th all the same: -th0 is refused
##> args: -q -c1 -th0
##> stdout
The number of threads must be given for -th option
##> status 1

##> case: -th without a count is refused, with -c1 or without -c
##> args: -q -c1 -th
##> stdout
The number of threads must be given for -th option
##> status 1

##> case: a negative -th count is no count
##> args: -q -th-5
##> stdout
The number of threads must be given for -th option
##> status 1

##> case: -c000 is a count of 0
##> args: -q -c000
##> stdout
Number of processors shall be given for -c option
##> status 1
