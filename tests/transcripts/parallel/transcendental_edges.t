POWER, LOGARITHM, BINOMIAL and CIRCULAR on the edge values, with the work
large enough to be split among the slots: the cube and square roots of
either sign, fractional powers of negative bases, the special bases 0 and
1, complex results that lose their imaginary part, not-a-number; the bases
0 and 1 of LOGARITHM and its complex results; negative binomial arguments
either side the scalar; CIRCULAR's codes over a scalar argument and a
code over a vector, and a nested argument (never split).  The same text on
one slot, on 16 (-c2) and on 7 (-c7 -th1).  Every case ends with the
sentence of the end of input, which shows the top value once more, and the
final newline of quiet mode.

##> case: the edge values of the four functions, one slot
##> args: -q
##> stdin
(-8 27)[17] CBRT .
(-8.0 27.0)[24] CBRT .
(4 9 0)[18] SQRT .
(-4 4)[17] SQRT .
(-1 4)[24] 1.5 POWER .
(0 1)[17] -0.5 POWER .
0 (-1 2 0)[24] POWER .
1 (-3 2.5)[17] POWER .
2 (-1 0 10)[18] POWER .
(0i1 0i2)[17] 2 POWER .
-2 (0i1)[17] POWER .
(0 1)[17] 0.5 LOGARITHM .
2 (0 -1 8 1)[24] LOGARITHM .
2 (-1i0 4i0)[17] LOGARITHM .
(1 0)[17] (1i1)[17] LOGARITHM .
(2 -1 -3 -2 -4)[24] (-3 3 -1 -1 -2)[24] BINOMIAL .
-3 (2 -1)[17] BINOMIAL .
(2 -1)[17] -3 BINOMIAL .
(0 7 5)[18] 7 BINOMIAL .
2 (5i0 7)[17] BINOMIAL .
0 (1 2 3 -1 -3 5 7 0)[17] CIRCULAR .
(0 1)[17] 6 CIRCULAR .
(1 (2 3)) 1 CIRCULAR .
##> stdout esc noeol
\n\n -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2\n\n -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3\n\n 2 3 0 2 3 0 2 3 0 2 3 0 2 3 0 2 3 0\n\n 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2\n\n 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8\n\n inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf\n\n inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1\n\n 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n\n 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024\n\n -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1\n\n naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan\n\n 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0\n\n -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0\n\n 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142\n\n naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan\n\n 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1\n\n 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0\n\n 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6\n\n 1 1 21 1 1 21 1 1 21 1 1 21 1 1 21 1 1 21\n\n 10 21 10 21 10 21 10 21 10 21 10 21 10 21 10 21 10\n\n 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 1 0\n\n 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1\n\n 0.8414709848  ( 0.9092974268 0.1411200081 ) \n\n 0.8414709848  ( 0.9092974268 0.1411200081 ) \n

##> case: the edge values of the four functions, 16 slots
##> args: -q -c2
##> stdin
(-8 27)[17] CBRT .
(-8.0 27.0)[24] CBRT .
(4 9 0)[18] SQRT .
(-4 4)[17] SQRT .
(-1 4)[24] 1.5 POWER .
(0 1)[17] -0.5 POWER .
0 (-1 2 0)[24] POWER .
1 (-3 2.5)[17] POWER .
2 (-1 0 10)[18] POWER .
(0i1 0i2)[17] 2 POWER .
-2 (0i1)[17] POWER .
(0 1)[17] 0.5 LOGARITHM .
2 (0 -1 8 1)[24] LOGARITHM .
2 (-1i0 4i0)[17] LOGARITHM .
(1 0)[17] (1i1)[17] LOGARITHM .
(2 -1 -3 -2 -4)[24] (-3 3 -1 -1 -2)[24] BINOMIAL .
-3 (2 -1)[17] BINOMIAL .
(2 -1)[17] -3 BINOMIAL .
(0 7 5)[18] 7 BINOMIAL .
2 (5i0 7)[17] BINOMIAL .
0 (1 2 3 -1 -3 5 7 0)[17] CIRCULAR .
(0 1)[17] 6 CIRCULAR .
(1 (2 3)) 1 CIRCULAR .
##> stdout esc noeol
\n\n -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2\n\n -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3\n\n 2 3 0 2 3 0 2 3 0 2 3 0 2 3 0 2 3 0\n\n 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2\n\n 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8\n\n inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf\n\n inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1\n\n 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n\n 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024\n\n -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1\n\n naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan\n\n 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0\n\n -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0\n\n 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142\n\n naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan\n\n 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1\n\n 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0\n\n 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6\n\n 1 1 21 1 1 21 1 1 21 1 1 21 1 1 21 1 1 21\n\n 10 21 10 21 10 21 10 21 10 21 10 21 10 21 10 21 10\n\n 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 1 0\n\n 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1\n\n 0.8414709848  ( 0.9092974268 0.1411200081 ) \n\n 0.8414709848  ( 0.9092974268 0.1411200081 ) \n

##> case: the edge values of the four functions, 7 slots
##> args: -q -c7 -th1
##> stdin
(-8 27)[17] CBRT .
(-8.0 27.0)[24] CBRT .
(4 9 0)[18] SQRT .
(-4 4)[17] SQRT .
(-1 4)[24] 1.5 POWER .
(0 1)[17] -0.5 POWER .
0 (-1 2 0)[24] POWER .
1 (-3 2.5)[17] POWER .
2 (-1 0 10)[18] POWER .
(0i1 0i2)[17] 2 POWER .
-2 (0i1)[17] POWER .
(0 1)[17] 0.5 LOGARITHM .
2 (0 -1 8 1)[24] LOGARITHM .
2 (-1i0 4i0)[17] LOGARITHM .
(1 0)[17] (1i1)[17] LOGARITHM .
(2 -1 -3 -2 -4)[24] (-3 3 -1 -1 -2)[24] BINOMIAL .
-3 (2 -1)[17] BINOMIAL .
(2 -1)[17] -3 BINOMIAL .
(0 7 5)[18] 7 BINOMIAL .
2 (5i0 7)[17] BINOMIAL .
0 (1 2 3 -1 -3 5 7 0)[17] CIRCULAR .
(0 1)[17] 6 CIRCULAR .
(1 (2 3)) 1 CIRCULAR .
##> stdout esc noeol
\n\n -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2\n\n -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3 -2 3\n\n 2 3 0 2 3 0 2 3 0 2 3 0 2 3 0 2 3 0\n\n 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2 2 0i2\n\n 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8 0i-1 8\n\n inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf 1 inf\n\n inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1 inf 0 1\n\n 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n\n 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024 0.5 1 1024\n\n -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1 -4 -1\n\n naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan\n\n 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0 -inf 0\n\n -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0 -inf nan 3 0\n\n 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142 2 0i4.532360142\n\n naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan naninan\n\n 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1 3 6 0 1 -1\n\n 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0\n\n 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6 0 6\n\n 1 1 21 1 1 21 1 1 21 1 1 21 1 1 21 1 1 21\n\n 10 21 10 21 10 21 10 21 10 21 10 21 10 21 10 21 10\n\n 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 1 0\n\n 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1 1.543080635 1\n\n 0.8414709848  ( 0.9092974268 0.1411200081 ) \n\n 0.8414709848  ( 0.9092974268 0.1411200081 ) \n
