MAXIMUM's rules: integers compared exactly, an integer against a real
as reals (the result is always a real), complex numbers (and any cell
beside one) by their signed magnitudes, the first cell winning only when
larger by more than the comparison tolerance (1e-7), and 8-bit characters
by unsigned code; quaternions and octonions are refused.  The first cell is
the scalar side's in the scalar cases and the left one between two arrays.
1e400 is an infinity, 1e400 1e400 - not-a-number; -0.0 shows only inside a
real vector.  Every case ends with the sentence of the end of input, which
shows the top value once more, and the final newline of quiet mode.

##> case: integers exactly, an integer against a real as reals
##> args: -q
##> stdin
(3 8) (5 2) MAXIMUM .
3 5.0 MAXIMUM .
5 2.5 MAXIMUM .
5 2 MAXIMUM .
(1 7.5 9 -1.0) 4 MAXIMUM .
4611686018427387904 4611686018427387904 1 + MAXIMUM .
4611686018427387904 1 + 4611686018427387904 MAXIMUM .
##> stdout esc noeol
\n\n 5 8\n\n 5\n\n 5\n\n 5\n\n 4 7.5 9 4\n\n 4611686018427387905\n\n 4611686018427387905\n\n 4611686018427387905\n

##> case: -0.0 against 0 and not-a-number: the first value unless it is below the second
##> args: -q
##> stdin
(0 0) (-0.0 -0.0) MAXIMUM .
(-0.0 -0.0) (0 0) MAXIMUM .
0 (-0.0 -0.0) MAXIMUM .
(0 0) -0.0 MAXIMUM .
(-0.0 -0.0) 0 MAXIMUM .
(7 7) (1e400 1.5) (1e400 0) - MAXIMUM .
(1e400 1.5) (1e400 0) - (7 7) MAXIMUM .
(7 7) 1e400 1e400 - MAXIMUM .
##> stdout esc noeol
\n\n 0 0\n\n -0 -0\n\n 0 0\n\n -0 -0\n\n 0 0\n\n 7 7\n\n nan 7\n\n nan nan\n\n nan nan\n

##> case: signed magnitudes: ties and keys within the tolerance give the second cell, keys beyond it the larger
##> args: -q
##> stdin
3 0i3 MAXIMUM .
0i3 3 MAXIMUM .
-3 0i-2 MAXIMUM .
(5 4 6) 0i5.00000005 MAXIMUM .
(5 4 6) 0i5.00000015 MAXIMUM .
(3i4 3i4) (4i3 0i5.00000005) MAXIMUM .
(0i5.00000005 0i5.00000015) (3i4 3i4) MAXIMUM .
(-1i0 2.5) 2.5 MAXIMUM .
##> stdout esc noeol
\n\n 3\n\n 0i3\n\n 0i-2\n\n 5 0i5.00000005 6\n\n 0i5.00000015 0i5.00000015 6\n\n 4i3 0i5.00000005\n\n 3i4 0i5.00000015\n\n 2.5 2.5\n\n 2.5 2.5\n

##> case: characters by their unsigned codes
##> args: -q
##> stdin esc
'a' 'b' MAXIMUM .\n'b' 'a' MAXIMUM .\n'abc' 'bab' MAXIMUM .\n'\xC8d' 'dd' MAXIMUM .\n
##> stdout esc noeol
\n\nb\n\nb\n\nbbc\n\n\xC8d\n\n\xC8d\n

##> case: the refusals of each loop family: quaternions, characters against numbers, shapes
##> args: -q
##> stdin
(1 2) 0i0j0k1 MAXIMUM .
(1i2j3k4 1i2j3k4) (1 2) MAXIMUM .
(1 2) (1i2j3k4 1i2j3k4) MAXIMUM .
(1i2j3k4 1i2j3k4) (1.5 2.5) MAXIMUM .
1i2j3k4 ((1) 2) MAXIMUM .
'ab' 1 MAXIMUM .
(1 2.5) 'a' MAXIMUM .
(1 0i1) (1i2j3k4 1) MAXIMUM .
'ab' ('a' 1) MAXIMUM .
(1 2) (1 2 3) MAXIMUM .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\n\n 1 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MAXIMUM\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: MAXIMUM\n

##> case: nested values on either side: the scalar side's cell is the nested call's left operand
##> args: -q
##> stdin
((1 9) 4) 5 MAXIMUM .
5 ((1 9) 4) MAXIMUM .
((3) 1) 0i3 MAXIMUM .
##> stdout esc noeol
\n\n  ( 5 9 )  5\n\n  ( 5 9 )  5\n\n  ( 0i3 )  0i3\n\n  ( 0i3 )  0i3\n

##> case: the keyword and the symbol
##> args: -q
##> stdin esc
2 3 MAXIMUM .\n2 3 \xDA .\n
##> stdout esc noeol
\n\n 3\n\n 3\n\n 3\n
