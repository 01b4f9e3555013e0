RESIDUE: the right value modulo the left one.  Two integers: the
remainder of truncating division for a positive modulus, the value in
(M, 0] for a negative modulus M, exact over all 64 bits; reals and an
integer beside a real: floored; a complex cell on either side: the value
less the modulus times the complex floor of their quotient; a zero modulus
beside an integer or a real leaves the value as it is, in a complex pair it
gives not-a-number in both parts.  Characters are refused at entry,
quaternions and octonions by the loops.  -2^63 is made as -2^62 + -2^62,
2^63 - 1 as -2^63 - 1 (integer sums wrap).
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.

##> case: integers: the signs of every combination, a zero modulus, exact at the limits
##> args: -q
##> stdin
(3 3 -3 -3) (7 -7 7 -7) | .
(3 -3) 7 | .
3 (7 -7) | .
0 7 | .
0 -7 | .
(5 -5) 0 | .
-3 4611686018427387904 1 + | .
3 4611686018427387904 1 + | .
-1 -4611686018427387904 -4611686018427387904 + | .
1 -4611686018427387904 -4611686018427387904 + | .
-7 -4611686018427387904 -4611686018427387904 + | .
-4611686018427387904 -4611686018427387904 + 5 | .
-4611686018427387904 -4611686018427387904 + 1 - -4611686018427387904 -4611686018427387904 + | .
-4611686018427387904 -4611686018427387904 + -4611686018427387904 -4611686018427387904 + 1 - | .
##> stdout esc noeol
\n\n 1 -1 -2 -1\n\n 1 -2\n\n 1 -1\n\n 7\n\n -7\n\n 0 0\n\n -1\n\n 2\n\n 0\n\n 0\n\n -1\n\n -9223372036854775803\n\n -1\n\n -1\n\n -1\n

##> case: reals and an integer beside a real: floored
##> args: -q
##> stdin
3.0 -7 | .
3 -7.0 | .
-3.0 7 | .
3 7.5 | .
(2.5 -2.5 2.5 -2.5) (7.25 7.25 -7.25 -7.25) | .
1e400 1e400 - 5 | .
3 1e400 | .
1e400 5 | .
##> stdout esc noeol
\n\n 2\n\n 2\n\n -2\n\n 1.5\n\n 2.25 -0.25 0.25 -2.25\n\n nan\n\n nan\n\n nan\n\n nan\n

##> case: zero moduli of every type
##> args: -q
##> stdin
(0 0.0 -0.0) 5 | .
0 2.5 | .
(0.0 -0.0) -2.5 | .
-0.0 (5.5 -0.0) | .
0i0 3 | .
(0 0.0 -0.0 0i0) 1i1 | .
##> stdout esc noeol
\n\n 5 5 5\n\n 2.5\n\n -2.5 -2.5\n\n 5.5 -0\n\n naninan\n\n naninan naninan naninan naninan\n\n naninan naninan naninan naninan\n

##> case: complex cells: the value less the modulus times the floor of the quotient
##> args: -q
##> stdin
3 7i5 | .
3.0 7i5 | .
1i1 3 | .
2 1.5i1.5 | .
2i1 5i3 | .
(3 3.0) 7i0 | .
3i0 7 | .
1i1 (0 1i1) | .
##> stdout esc noeol
\n\n 1i-1\n\n 1i-1\n\n -1\n\n -0.5i1.5\n\n 1i1\n\n 1 1\n\n 1\n\n 0 0\n\n 0 0\n

##> case: mixed results, and nested values: the modulus is the left operand at every depth
##> args: -q
##> stdin
(0.0 2.0) 5 | .
3 (7 (-7 8)) | .
((3 -3) 4) 7 | .
((4) 1) 7 | .
(7 (3 -3)) ((9 -9) 4) | .
##> stdout esc noeol
\n\n 5 1\n\n 1  ( -1 2 ) \n\n  ( 1 -2 )  3\n\n  ( 3 )  0\n\n  ( 2 -2 )   ( 1 -2 ) \n\n  ( 2 -2 )   ( 1 -2 ) \n

##> case: the refusals: characters at entry and in a nested item, quaternions and octonions in each family, shapes
##> args: -q
##> stdin
'a' 3 | .
3 'a' | .
(1i2j3k4 1i2j3k4) (1 2) | .
(1i2j3k4 1i2j3k4) (1.5 2.5) | .
1i2j3k4 (1.5 2.5) | .
(1 2) (1i2j3k4 1i2j3k4) | .
(1 2.5) 0i0j1 | .
(1 0i0j1) (1 2.5) | .
3 (7 ('a' 'b')) | .
(1 2) 1i0j0k0l1 | .
(1 2 3) (1 2) | .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\nException processing:...\n At pc = 2, fp = -21, sp = 21, level = 0\n\n\n 1 2\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RESIDUE\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: RESIDUE\n

##> case: the keywords and the symbol
##> args: -q
##> stdin
7 3 RESIDUE .
7 3 MODULO .
7 3 | .
##> stdout esc noeol
\n\n 3\n\n 3\n\n 3\n\n 3\n
