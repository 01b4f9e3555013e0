FLOOR and CEILING on every cell type they take.  A real becomes an integer
while its floor (ceiling) lies within 2^62; complex numbers follow the
rule of the two fractions, quaternions and octonions the rule of the sum of
the fractions with the comparison tolerance.  Every case ends with the
sentence of the end of input, which shows the top value once more, and the
final newline of quiet mode.

##> case: reals within 2^62 become integers, others stay reals; integers are left as they are
##> args: -q
##> stdin
(2.7 -2.7 1e300 1e999) FLOOR QUOTEDIN WRITE .

4611686018427387904 0.5 ADD 9223372036854775808 CATENATE FLOOR QUOTEDIN WRITE .

(0.5 1) 0.5 SUBTRACT NEGATIVE FLOOR QUOTEDIN WRITE .

1e999 -1e999 ADD FLOOR .
(2.2 -2.7) CEILING .
(5 2.5) FLOOR .
(1 2) FLOOR CEILING .
##> stdout esc noeol
 ( 2 -3 1e+300 inf )\n\n\n 2 -3 1e+300 inf ( 4611686018427387904 9.223372036854776e+18 )\n\n\n 4611686018427387904 9.223372037e+18 ( 0 -1 )\n\n\n 0 -1\n\n nan\n\n 3 -2\n\n 5 2\n\n 1 2\n\n 1 2\n

##> case: complex floors: the part with the larger fraction is raised when the fractions add up to 1, the real part on a tie
##> args: -q
##> stdin
(1.2i3.4 1.6i2.6 1.5i2.5 1.3i2.7 -0.5i-0.5) FLOOR .
1e999 -1e999 ADD 0i2.5 ADD FLOOR .
0i1e999 0i-1e999 ADD 2.5 ADD FLOOR .
1e999 0i0 ADD FLOOR .
(1.8i3.7 1.2i3.4 1.5i2.5) CEILING .
##> stdout esc noeol
\n\n 1i3 2i2 2i2 1i3 0i-1\n\n nani3\n\n 2inan\n\n infi1\n\n 2i4 1i4 1i3\n\n 2i4 1i4 1i3\n

##> case: quaternion and octonion floors and ceilings: the first part with the largest fraction (excess) moves
##> args: -q
##> stdin
(0.3i0.3j0.2k0.2 0.1i0.4j0.4k0.1 0.2i0.2j0.2k0.2 0.1i0.1j0.5k0.3) FLOOR .
(0.2i0.2j0.2k0.39999995 0.2i0.2j0.2k0.3999998) FLOOR .
(0.7i0.7j0.8k0.8 0.9i0.6j0.6k0.9 0.9i0.9j0.5k0.7) CEILING .
0.1i0.1j0.1k0.1l0.1m0.1n0.1o0.3 FLOOR .
0.9i0.9j0.9k0.9l0.9m0.9n0.9o0.7 CEILING .
##> stdout esc noeol
\n\n 1 0i1 0 0i0j1\n\n 0i0j0k1 0\n\n 0i1j1k1 1i0j1k1 1i1j0k1\n\n 0i0j0k0l0m0n0o1\n\n 1i1j1k1l1m1n1\n\n 1i1j1k1l1m1n1\n

##> case: a shared argument and one rewritten in place give the same floors and ceilings
##> args: -q
##> stdin
(0.9i0.9j0.5k0.7 1.5i2.5 0.1i0.1j0.1k0.1l0.1m0.1n0.1o0.3) @_h SET _h CEILING .
_h 0 ADD CEILING .
_h FLOOR .
_h 0 ADD FLOOR .
_h .
##> stdout esc noeol
\n\n 1i1j0k1 1i3 0i1j1k1l1m1n1o1\n\n 1i1j0k1 1i3 0i1j1k1l1m1n1o1\n\n 1 2i2 0i0j0k0l0m0n0o1\n\n 1 2i2 0i0j0k0l0m0n0o1\n\n 0.9i0.9j0.5k0.7 1.5i2.5 0.1i0.1j0.1k0.1l0.1m0.1n0.1o0.3\n\n 0.9i0.9j0.5k0.7 1.5i2.5 0.1i0.1j0.1k0.1l0.1m0.1n0.1o0.3\n

##> case: characters are refused with 994, also inside a mixed vector
##> args: -q
##> stdin
'a' FLOOR .
CLEAR (2.5 'b') CEILING .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n 2.5 b\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: FLOOR\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CEILING\n
