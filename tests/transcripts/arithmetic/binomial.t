BINOMIAL: L BINOMIAL R is R over L, R! / (L! (R - L)!); integers and reals
give reals (never demoted to integers), whole coefficients exactly; below
zero the sign follows the parity of R - L; a complex cell on either side
gives a complex number through the complex factorial, also when its
imaginary part is 0 (WRITE with the empty name shows the listing form:
"i0" keeps a complex cell, a fraction keeps the reals of a vector of one
type, and a scalar's digits are all shown); the error numbers of the
coefficients are not raised; nested values item by item.  Every case ends
with the sentence of the end of input, which shows the top value once
more, and the final newline of quiet mode.

##> case: the right value over the left one, as a real, either side the scalar
##> args: -q
##> stdin
2 5 BINOMIAL .
5 2 BINOMIAL .
(2 0 7 5) (5 7 7 2) BINOMIAL '' WRITE .
2 (5 6 7) BINOMIAL '' WRITE .
(1 2 3) 4 BINOMIAL '' WRITE .
2 5 BINOMIAL 4611686018427387904 4611686018427387904 + + .
##> stdout esc noeol
\n\n 10\n\n 0 ( 10.0 1.0 1.0 0.0 )\n\n\n 10 1 1 0 ( 10.0 15.0 21.0 )\n\n\n 10 15 21 ( 4.0 6.0 4.0 )\n\n\n 4 6 4\n\n -9.223372037e+18\n\n -9.223372037e+18\n

##> case: negative arguments
##> args: -q
##> stdin
(2 -1 -1 -3 -2 -4 3) (-3 3 -3 -1 -1 -2 -2) BINOMIAL '' WRITE .
##> stdout esc noeol
 ( 6.0 0.0 0.0 1.0 -1.0 3.0 -4.0 )\n\n\n 6 0 0 1 -1 3 -4\n\n 6 0 0 1 -1 3 -4\n

##> case: whole coefficients are exact
##> args: -q
##> stdin
21 23 BINOMIAL '' WRITE .
20 60 BINOMIAL '' WRITE .
21 -40 BINOMIAL '' WRITE .
##> stdout esc noeol
 253\n\n\n 253 4191844505805495\n\n\n 4191844505805495 -7984465725343800\n\n\n -7984465725343800\n\n -7984465725343800\n

##> case: fractions through the real factorial; the error numbers it leaves are not raised
##> args: -q
##> stdin
0.5 1.5 BINOMIAL .
0.5 -3 BINOMIAL .
-3 0.5 BINOMIAL .
##> stdout esc noeol
\n\n 1.499999998\n\n 0\n\n -inf\n\n -inf\n

##> case: a complex cell on either side gives a complex number
##> args: -q
##> stdin
1i1 3i1 BINOMIAL .
2 5i0 BINOMIAL '' WRITE .
2 5i0.00000001 BINOMIAL '' WRITE .
1i0 3 BINOMIAL '' WRITE .
-1i0 3 BINOMIAL '' WRITE .
##> stdout esc noeol
\n\n 2.5i2.5 10i0\n\n\n 10 10i0\n\n\n 10 3i0\n\n\n 3 0i0\n\n\n 0\n\n 0\n

##> case: an operand written in place gives what a fresh block gets
##> args: -q
##> stdin
(5 4i0) @_r SET 2 _r BINOMIAL .
2 _r 0 + BINOMIAL .
_r .
##> stdout esc noeol
\n\n 10 6\n\n 10 6\n\n 5 4\n\n 5 4\n

##> case: nested values item by item, the left value the lower argument at every level
##> args: -q
##> stdin
2 (5 6) ENCLOSE BINOMIAL .
(1 2) ENCLOSE 4 BINOMIAL .
((1 2) 3) 0 + (4 (5 6)) 0 + BINOMIAL .
##> stdout esc noeol
\n\n  ( 10 15 ) \n\n  ( 4 6 ) \n\n  ( 4 6 )   ( 10 20 ) \n\n  ( 4 6 )   ( 10 20 ) \n

##> case: characters are refused at entry, shapes that do not conform too
##> args: -q
##> stdin
'ab' 2 BINOMIAL .
2 'a' BINOMIAL .
(1 2) (1 2 3) BINOMIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\n\n 1 2 3\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: BINOMIAL\n
