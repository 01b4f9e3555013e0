ADD and SUBTRACT on integer scalars.  Integer literals pass through a
double, so the cases build the large integers by arithmetic.  Every case
ends with the sentence of the end of input, which shows the top value once
more, and the final newline of quiet mode.

##> case: the sum of two integers
##> args: -q
##> stdin
1 2 ADD .
##> stdout esc noeol
\n\n 3\n\n 3\n
##> case: left minus right, whichever is larger
##> args: -q
##> stdin
3 5 SUBTRACT .
5 3 SUBTRACT .
##> stdout esc noeol
\n\n -2\n\n 2\n\n 2\n
##> case: the largest integer plus 1 stays an integer
##> args: -q
##> stdin
4611686018427387904 1 SUBTRACT .
1 ADD .
##> stdout esc noeol
\n\n 4611686018427387903\n\n 4611686018427387904\n\n 4611686018427387904\n
##> case: sums and differences wrap around at 64 bits
##> args: -q
##> stdin
4611686018427387904 4611686018427387904 ADD .
1 SUBTRACT .
1 ADD .
##> stdout esc noeol
\n\n -9223372036854775808\n\n 9223372036854775807\n\n -9223372036854775808\n\n -9223372036854775808\n
##> case: a chain of sums on the results
##> args: -q
##> stdin
10 1 ADD 2 ADD 3 ADD 20 SUBTRACT .
##> stdout esc noeol
\n\n -4\n\n -4\n

##> case: a nested result's depth follows its items, whichever operand's record it is built from
##> args: -q
##> stdin
(1 (1 2 3 4 5 6)[2 3]) (1 2) SUBTRACT DEPTH .
(1 2) (5 6) ENCLOSE FIRST ADD DEPTH .
##> stdout esc
\n\n 2\n\n 2\n\n 2\n
