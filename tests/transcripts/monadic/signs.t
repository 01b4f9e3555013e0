SIGNUM, DIRECTION and MAGNITUDE on every cell type they take.  Not a
number is made as the sum of the two infinities.  The listing form (WRITE
to standard output, an empty file name) shows the cell types.  Every case
ends with the sentence of the end of input, which shows the top value once
more, and the final newline of quiet mode.

##> case: the signs of integers and reals: -0.0 and not a number have the sign 0; a shared value stays as it was
##> args: -q
##> stdin
(-7 0 4294967296) SIGNUM .
(2.5 0.5 -2.5) (0 0.5 0.5) SUBTRACT NEGATIVE 1e999 -1e999 ADD CATENATE @_r SET _r SIGNUM .
_r DIRECTION QUOTEDIN WRITE .

_r .
##> stdout esc noeol
\n\n -1 0 1\n\n -1 0 1 0 ( -1 0 1 0 )\n\n\n -1 0 1 0\n\n -2.5 -0 3 nan\n\n -2.5 -0 3 nan\n

##> case: SIGNUM of complex numbers, quaternions and octonions: the first part that is not 0 decides
##> args: -q
##> stdin
(0i0 0i-2 0i3 -1i5 2i-7) SIGNUM .
1e999 -1e999 ADD 0i1 ADD SIGNUM .
(0i0j0k-3 0i0j2k-3 0i0j0k0l0m0n0o-1 0i0j0k0l0m3n0o-1) SIGNUM .
1i1j1k1 1i1j1k1 SUBTRACT SIGNUM .
1e999 -1e999 ADD 1i1j1k1 ADD 0i1j1k1 SUBTRACT SIGNUM .
##> stdout esc noeol
\n\n 0 -1 1 -1 1\n\n -1\n\n -1 1 -1 1\n\n 0\n\n 1\n\n 1\n

##> case: DIRECTION divides by the norm; a zero value gives not a number; integers and reals give their signs
##> args: -q
##> stdin
(3i4 0i0j0k2 0i0) DIRECTION .
1i1j1k1l1m1n1o1 DIRECTION .
(5 -2.5 3i4) DIRECTION QUOTEDIN WRITE .

##> stdout esc noeol
\n\n 0.6i0.8 0i0j0k1 naninan\n\n 0.3535533906i0.3535533906j0.3535533906k0.3535533906l0.3535533906m0.3535533906n0.3535533906o0.3535533906 ( 1 -1 0.6i0.8 )\n\n\n 1 -1 0.6i0.8\n\n 1 -1 0.6i0.8\n

##> case: MAGNITUDE keeps integers and reals and gives the norm of the hypercomplex kinds as a real
##> args: -q
##> stdin
(-3 -1099511627776 0) MAGNITUDE .
(0.5 1) 0.5 SUBTRACT NEGATIVE MAGNITUDE QUOTEDIN WRITE .

-1e999 ABS .
(3i-4 1i1j1k1 1i1j1k1l1m1n1o1) MAGNITUDE QUOTEDIN WRITE .

4611686018427387904 4611686018427387904 ADD MAGNITUDE .
##> stdout esc noeol
\n\n 3 1099511627776 0 ( 0.0 0.5 )\n\n\n 0 0.5\n\n inf ( 5.0 2.0 2.8284271247461903 )\n\n\n 5 2 2.828427125\n\n 9.223372037e+18\n\n 9.223372037e+18\n

##> case: characters are refused with 994, also inside a mixed vector
##> args: -q
##> stdin
'a' SIGNUM .
CLEAR (1 2.5) 'b' CATENATE DIRECTION .
CLEAR (1i1 'c') MAGNITUDE .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n 1i1 c\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: SIGNUM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: DIRECTION\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MAGNITUDE\n
