REDUCE and REDUCELASTAXIS: the value on top folded along its first or its
last axis.  The first extent varies fastest, so a (2 3) matrix holding 1 to
6 has the rows (1 2) (3 4) (5 6) along the first axis and (1 3 5) (2 4 6)
along the last; a matrix displays its first extent's cells on one line.
ADD folds left to right, SUBTRACT, MULTIPLY and DIVIDE right to left
(1 - (2 - (3 - 4))); simple numbers fold in loops of their own, integers
exactly, and everything else through the dyadic function, pair by pair.  A
row of integers beside other numbers (reals, complex numbers, quaternions)
folds in its order, each integer as a real.
A real scalar that is a whole number of at most 2^62 prints as an integer.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.

##> case: rows along both axes of rank 1, 2 and 3, and every form of the two reductions
##> args: -q
##> stdin esc
(1 2 3 4) SUM .\n(1 2 3 4) ADD REDUCE .\n(1 2 3 4) + // .\n(1 2 3 4) + \xB0\xAB/ .\n(1 2 3 4) ADD REDUCELASTAXIS .\n(1 2 3 4) + /-/ .\n(1 2 3 4) + \xB0\xAB\xB3 .\n(1 2 3 4 5 6)[2 3] SUM .\n(1 2 3 4 5 6)[2 3] + /-/ .\n(1 2 3 4 5 6)[2 3] - // .\n(1 2 3 4 5 6)[2 3] - /-/ .\n(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24)[2 3 4] SUM .\n(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24)[2 3 4] + /-/ .\n(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24)[2 3 4] - /-/ .\n(2 3 4) PRODUCT .\n(1 2 3 4 5 6)[2 3] * /-/ .\n
##> stdout esc noeol
\n\n 10\n\n 10\n\n 10\n\n 10\n\n 10\n\n 10\n\n 10\n\n 3 7 11\n\n 9 12\n\n -1 -1 -1\n\n 3 4\n\n 3 7 11\n 15 19 23\n 27 31 35\n 39 43 47\n\n 40 44\n 48 52\n 56 60\n\n -12 -12\n -12 -12\n -12 -12\n\n 24\n\n 15 48\n\n 15 48\n

##> case: integer folds are exact and turn real only beyond the 64-bit integers
##> args: -q
##> stdin
(4611686018427387904 4611686018427387904) SUM .
(-4611686018427387904 -4611686018427387904) SUM .
(4611686018427387904 4611686018427387904 -4611686018427387904) SUM .
(9007199254740992 2) (1 0) + SUM .
(9007199254740992 4) (1 0) + PRODUCT .
(3037000499 3037000499) PRODUCT .
(3037000500 3037000500) PRODUCT .
(4611686018427387904 -4611686018427387904) - // .
(-4611686018427387904 4611686018427387904) - // .
(4611686018427387904 4611686018427387904 4611686018427387904 4611686018427387904)[2 2] SUM .
(4611686018427387904 4611686018427387904 1 2)[2 2] SUM .
(8 4 2) / // .
(1 4 2) / // .
(0 0) / // .
(9007199254740992 1 0i1 0i-1) SUM .
(1.0 1e16 -1e16) SUM .
##> stdout esc noeol
\n\n 9.223372037e+18\n\n -9223372036854775808\n\n 4611686018427387904\n\n 9007199254740995\n\n 36028797018963972\n\n 9223372030926249001\n\n 9.223372037e+18\n\n 9.223372037e+18\n\n -9223372036854775808\n\n 9.223372037e+18 9.223372037e+18\n\n 9.223372037e+18 3\n\n 4\n\n 0.5\n\n nan\n\n 9007199254740992\n\n 0\n\n 0\n

##> case: a row of integers and reals folds in its order, each integer as a real where it lies, as the same row of reals does
##> args: -q
##> stdin
(-6.104 13 -5.0) SUM (-6.104 13.0 -5.0) SUM SUBTRACT .
(0.5 4611686018427387904 4611686018427387904 1) - // .
(0.5 4611686018427387904 4611686018427387904 1) - // (0.5 4611686018427387904.0 4611686018427387904.0 1.0) - // SUBTRACT .
(0.5 3 3 3 1125899906842625) PRODUCT (0.5 3.0 3.0 3.0 1125899906842625.0) PRODUCT SUBTRACT .
(-6.104 0.5 13 4611686018427387904 -5.0 4611686018427387904)[2 3] + /-/ (-6.104 0.5 13.0 4611686018427387904.0 -5.0 4611686018427387904.0)[2 3] + /-/ SUBTRACT .
##> stdout esc noeol
\n\n 0\n\n 0.5\n\n 0\n\n 0\n\n 0 0\n\n 0 0\n

##> case: a row of integers beside complex numbers and quaternions folds in its order, each integer as a real where it lies
##> args: -q
##> stdin
(1.0e16i1 1 -1.0e16i-1) SUM .
(1.0e16i1 1.0 -1.0e16i-1) SUM .
(1i1 9007199254740993 0i-1) SUM .
(1.0e16i0j1k0 1 -1.0e16i0j-1k0) SUM .
(1i1 9007199254740993 1) - // (1i1 9007199254740992.0 1.0) - // SUBTRACT .
(1i0j1k1 4611686018427387904 1 -4611686018427387904) - // .
##> stdout esc noeol
\n\n 0\n\n 0\n\n 9007199254740992\n\n 0\n\n 0\n\n 1i0j1k1\n\n 1i0j1k1\n

##> case: the folds of their own on reals, complex numbers, quaternions and octonions
##> args: -q
##> stdin
(0.5 0.25 2.0) SUM .
(1.5 0.5 0.25) - // .
(1.5 -2.0 0.5) PRODUCT .
(1.0 2.0 4.0) / // .
(1.0 0.0) / // .
(1i2 3i-1) SUM .
(1i2 3i-1 0i1) - // .
(1i2 3i4) PRODUCT .
(1i2 3i4) / // .
(1i2 1i-2) SUM .
(1i2j3k4 1i1j1k1) SUM .
(1i2j3k4 1i1j1k1) - // .
(0i1j0k0 0i0j1k0) PRODUCT .
(0i0j1k0 0i1j0k0) PRODUCT .
(0i0j0k1 0i0j1k0) / // .
(0i0j0k0l1 0i0j0k0l0m1) PRODUCT .
(0i0j0k0l0m1 0i0j0k0l1) PRODUCT .
(0i1j0k0l0m0n0o0 0i0j0k0l1) / // .
(0i0j0k0l1 0i0j0k0l0m1 1i0j0k0l0m0n0o0) SUM .
##> stdout esc noeol
\n\n 2.75\n\n 1.25\n\n -1.5\n\n 2\n\n inf\n\n 4i1\n\n -2i4\n\n -5i10\n\n 0.44i0.08\n\n 2\n\n 2i3j4k5\n\n 0i1j2k3\n\n 0i0j0k1\n\n 0i0j0k-1\n\n 0i1\n\n 0i1\n\n 0i-1\n\n 0i0j0k0l0m-1\n\n 1i0j0k0l1m1\n\n 1i0j0k0l1m1\n

##> case: ADD folds left to right, SUBTRACT, MULTIPLY and DIVIDE right to left, on every path
##> args: -q
##> stdin
(1.0 1.0e16 -1.0e16) SUM .
((1.0) (1.0e16) (-1.0e16)) SUM .
(1 2 3 4) - // .
(1 2.0 3 4) - // .
((1) (2) (3) (4)) - // .
(0i0j1k0 0i1j0k0 0i0j0k1) PRODUCT .
(0i0j1 0i1 0i0j0k1) PRODUCT .
(0i0j1 1 0i1) PRODUCT .
((8) (4) (2)) / // .
(8 4.0 2) / // .
##> stdout esc noeol
\n\n 0\n\n  ( 0 ) \n\n -2\n\n -2\n\n  ( -2 ) \n\n 1\n\n 1\n\n 0i0j0k-1\n\n  ( 4 ) \n\n 4\n\n 4\n

##> case: nested items fold through the dyadic functions
##> args: -q
##> stdin
((1 2) (3 4) (5 6)) PRODUCT .
((1 1) (2 2) (3 3) (4 4) (5 5) (6 6))[2 3] PRODUCT .
((1 1) (2 2) (3 3) (4 4) (5 5) (6 6))[2 3] * /-/ .
(1 (2 3)) SUM .
((1 2) 3 (4 5)) - // .
((1 2) (3 4 5)) SUM .
##> stdout esc noeol
\n\n  ( 15 48 ) \n\n  ( 2 2 )   ( 12 12 )   ( 30 30 ) \n\n  ( 15 15 )   ( 48 48 ) \n\n  ( 3 4 ) \n\n  ( 2 4 ) \nException processing:...\n At pc = 1, fp = -5, sp = 5, level = 0\n\n\n  ( 1 2 )   ( 3 4 5 ) \n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUM\n

##> case: an error in a fold over a value nobody else holds leaves the value as it was
##> args: -q
##> stdin
((1 2) (3 4) (5 6) (7 8 9))[2 2] 0 + SUM .
((1 2) (5 6) (3 4) (7 8 9))[2 2] 0 + ADD REDUCELASTAXIS .
DISCARD .
##> stdout esc noeol
\nException processing:...\n At pc = 3, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n  ( 1 2 )   ( 3 4 ) \n  ( 5 6 )   ( 7 8 9 ) \n\n  ( 1 2 )   ( 3 4 ) \n  ( 5 6 )   ( 7 8 9 ) \n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUM\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n . OPERATOR: REDUCELASTAXIS\n

##> case: values without cells give the empty value of an extent 0 (the empty vector for a vector's reduction); one-row values and scalars
##> args: -q
##> stdin
() SUM .
() SUM RANK .
(1 2 3 4)[0 4] SUM SHAPE .
(1 2 3 4)[4 0] SUM SHAPE .
(1 2 3 4)[0 4] + /-/ SHAPE .
(1 2 3 4)[1 4] SUM .
(1 2 3 4)[4 1] + /-/ .
(5 2 7)[1 3] SMALEST .
(1 2 3 4 5)[1 5] + /-/ .
7 SUM .
7 NAND REDUCE .
##> stdout esc noeol
\n\n.\n\n\n 1\n\n 0\n\n 0\n\n 0\n\n 1 2 3 4\n\n 1 2 3 4\n\n 5 2 7\n\n 15\n\n 7\n\n 7\n\n 7\n

##> case: a reduction to one cell gives an array of one cell, flagged one-element: it extends over another value as a scalar does, on every path of the fold, along either axis, at rank 1 and 2, and reads the same as the one-element value written out
##> args: -q
##> stdin
(2 3)[2 1] ADD REDUCE @r SET .
r (1 2) ADD .
r (5) EXACTMATCH .
(2 3)[1 2] ADD REDUCELASTAXIS (1 2) ADD .
(1 2 3 4 5)[1 5] + /-/ 10 + .
(1 2 3 4 5)[1 5] + /-/ (10 20 30) + .
(10 20 30) (1 2 3 4 5)[1 5] + /-/ + .
(1 2 3 4 5)[5 1 1] SUM (10 20 30) + .
(1 2 3 4 5)[5 1 1] SUM SHAPE .
(1 2 3)[3 1] SUBTRACT REDUCE (10 20) ADD .
(2 3 4)[1 3] MULTIPLY REDUCELASTAXIS (10 20) ADD .
(8 4 2)[3 1] DIVIDE REDUCE (10 20) ADD .
(0.5 0.25)[1 2] ADD REDUCELASTAXIS (10 20) ADD .
(1i2 3i-1)[2 1] SUBTRACT REDUCE (10 20) ADD .
(0i1j0k0 0i0j1k0)[2 1] MULTIPLY REDUCE (10 20) ADD .
(0i1j0k0l0m0n0o0 0i0j0k0l1m0n0o0)[1 2] DIVIDE REDUCELASTAXIS (10 20) ADD .
(1i2 3 0i-2)[3 1] ADD REDUCE (10 20) ADD .
(5 0.5)[2 1] SUBTRACT REDUCE (10 20) ADD .
(5 2 7)[1 3] MINIMUM REDUCELASTAXIS (10 20) ADD .
(3 2 1)[3 1] GREATER REDUCE (10 20) ADD .
(1 2 3)[1 3] LESS REDUCELASTAXIS (10 20) ADD .
(0.5 0.25)[2 1] AND REDUCE (10 20) ADD .
'qbx'[3 1] MINIMUM REDUCE ('a' 'c') MAXIMUM .
((1 2) (3 4))[2 1] SUM (10 20) ADD .
((1 2) (3 4))[1 2] MAXIMUM REDUCELASTAXIS (10 20) ADD .
(7)[1 1] SUM (10 20) ADD .
((1 2))[1 1] MINIMUM REDUCE (10 20) ADD .
(1 2 3) SUM (10 20) ADD .
(1 2 3) SUM RANK .
##> stdout esc noeol
\n-\n\n\n 6 7\n\n 1\n\n 6 7\n\n 25\n\n 25 35 45\n\n 25 35 45\n\n 25 35 45\n\n 1 1\n\n 12 22\n\n 34 44\n\n 14 24\n\n 10.75 20.75\n\n 8i3 18i3\n\n 10i0j0k1 20i0j0k1\n\n 10i0j0k0l0m-1 20i0j0k0l0m-1\n\n 14 24\n\n 14.5 24.5\n\n 12 22\n\n 10 20\n\n 10 20\n\n 10.25 20.25\n\nbc\n\n  ( 14 16 )   ( 24 26 ) \n\n  ( 13 14 )   ( 23 24 ) \n\n 17 27\n\n  ( 11 12 )   ( 21 22 ) \n\n 16 26\n\n 0\n\n 0\n

##> case: the fold through a function needs the record above its argument
##> args: -q
##> stdin
1 DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP DUP .
((1 2) (3 4)) SUM .
DISCARD 1 ((1 2) (3 4)) SUM .
(5 6) SUM .
##> stdout esc noeol
\n\n 1\n\n  ( 4 6 ) \nException processing:...\n At pc = 3, fp = -1022, sp = 1022, level = 0\n\n\n 11\n\n 11\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: SUM\n
