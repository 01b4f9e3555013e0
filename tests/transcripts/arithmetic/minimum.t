MINIMUM's rules: integers compared exactly, an integer against a real
as reals, complex numbers and quaternions (and any cell beside one) by
their signed magnitudes, the first cell winning only when smaller by more
than the comparison tolerance (1e-7), and 8-bit characters by unsigned
code.  The first cell is the scalar side's in the scalar cases and the
left one between two arrays, so a tie between two scalars goes to the left
operand and elsewhere to the array side or the right operand.  1e400 is an
infinity, 1e400 1e400 - not-a-number; -0.0 shows only inside a real vector.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.

##> case: integers exactly, an integer against a real as reals
##> args: -q
##> stdin
(3 8) (5 2) MINIMUM .
2.5 2.5 MINIMUM .
2 2.0 MINIMUM .
2.0 2 MINIMUM .
3 2.5 MINIMUM .
2 (3 1.5) MINIMUM .
(5 -7 2.5 -0.5) 0 MINIMUM .
4611686018427387904 1 + 4611686018427387904 MINIMUM .
4611686018427387904 4611686018427387904 1 + MINIMUM .
##> stdout esc noeol
\n\n 3 2\n\n 2.5\n\n 2\n\n 2\n\n 2.5\n\n 2 1.5\n\n 0 -7 0 -0.5\n\n 4611686018427387904\n\n 4611686018427387904\n\n 4611686018427387904\n

##> case: -0.0 against 0 and not-a-number: the first cell unless the second is smaller
##> args: -q
##> stdin
(-0.0 0.0) (0.0 -0.0) MINIMUM .
(-0.0 0.0) 0 MINIMUM .
(-0.0 -0.0) (0 0) MINIMUM .
(0 0) (-0.0 -0.0) MINIMUM .
(1e400 1.5) (1e400 0) - 2 MINIMUM .
2 (1e400 1.5) (1e400 0) - MINIMUM .
(1e400 1.5) (1e400 0) - (2.5 2.5) MINIMUM .
(2.5 2.5) (1e400 1.5) (1e400 0) - MINIMUM .
##> stdout esc noeol
\n\n -0 0\n\n 0 0\n\n -0 -0\n\n 0 0\n\n nan 1.5\n\n nan 1.5\n\n nan 1.5\n\n 2.5 1.5\n\n 2.5 1.5\n

##> case: signed magnitudes: ties and keys within the tolerance give the second cell, keys beyond it the smaller
##> args: -q
##> stdin
5 3i4 MINIMUM .
3i4 5 MINIMUM .
(5 5) (3i4 3i4) MINIMUM .
4.99999995 (3i4 3i4) MINIMUM .
4.9999998 (3i4 3i4) MINIMUM .
(3i4 3i4) 4.9999998 MINIMUM .
(4.99999995 4.9999998) (3i4 3i4) MINIMUM .
(3i4 3i4) (0i5.00000009 0i5.00000015) MINIMUM .
-3 0i4 MINIMUM .
2 -1i0 MINIMUM .
0i0j0k2 1 MINIMUM .
1 0i0j0k2 MINIMUM .
0i0j0k-2 1 MINIMUM .
1 0i0j0k-2 MINIMUM .
(0.5 -1i2j0k1) (1i2j3k4 0.5) MINIMUM .
##> stdout esc noeol
\n\n 5\n\n 3i4\n\n 3i4 3i4\n\n 3i4 3i4\n\n 4.9999998 4.9999998\n\n 4.9999998 4.9999998\n\n 3i4 4.9999998\n\n 0i5.00000009 3i4\n\n -3\n\n -1\n\n 1\n\n 1\n\n 0i0j0k-2\n\n 0i0j0k-2\n\n 0.5 -1i2j0k1\n\n 0.5 -1i2j0k1\n

##> case: characters by their unsigned codes
##> args: -q
##> stdin esc
'abc' 'bab' MINIMUM .\n'b' 'abc' MINIMUM .\n'\xC8d' 'dd' MINIMUM .\n'abc' 'b' MINIMUM .\n
##> stdout esc noeol
\n\naab\n\nabb\n\ndd\n\nabb\n\nabb\n

##> case: the refusals of each loop family: characters against numbers, octonions, shapes
##> args: -q
##> stdin
'abc' 1 MINIMUM .
(1 2.5) 'a' MINIMUM .
(1 2) 'ab' MINIMUM .
(1i0j0k0l1 1i0j0k0l2) (1 2) MINIMUM .
(1 2) (1i0j0k0l1 1i0j0k0l2) MINIMUM .
1i0j0k0l1 (1 2.5) MINIMUM .
(1 2.5) ('a' 1) MINIMUM .
(1 2.5) 'ab' MINIMUM .
'ab' ('a' 1) MINIMUM .
(1 2) (1 2 3) MINIMUM .
(1 2) 1i0j0k0l1 MINIMUM .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\nException processing:...\n At pc = 2, fp = -21, sp = 21, level = 0\n\n\n 1i0j0k0l1\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: MINIMUM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MINIMUM\n

##> case: nested values on either side: the scalar side's cell is the nested call's left operand
##> args: -q
##> stdin
(1 (2 3) 4) 2 MINIMUM .
2 (1 (2 3) 4) MINIMUM .
((5) 9) 3i4 MINIMUM .
((1 9) (8 2)) ((4 4) 5) MINIMUM .
'b' (('a' 'c') 'z') MINIMUM .
##> stdout esc noeol
\n\n 1  ( 2 2 )  2\n\n 1  ( 2 2 )  2\n\n  ( 3i4 )  3i4\n\n  ( 1 4 )   ( 5 2 ) \n\n  ab  b\n\n  ab  b\n

##> case: the keyword and the symbol
##> args: -q
##> stdin esc
2 3 MINIMUM .\n2 3 \xDB .\n
##> stdout esc noeol
\n\n 2\n\n 2\n\n 2\n
