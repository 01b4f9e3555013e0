NOT, LOGICAL, ISBOOLEAN, ISLOGICAL, CONTRADICTION, and BOOLEAN and
PROBABLY where no degree needs a draw.  A character is true from code 33
on (ENASCII makes the other codes), an integer above 0; a real and every
part of a hypercomplex number is a degree brought into the unit interval
(not a number passes).  Not a number is made as the sum of the two
infinities, a real -0.0 as a negated difference; integral real literals
compile to integers, so real zeros and ones are made by SUBTRACT.  The
display leaves out the trailing zero parts of a hypercomplex number; the
listing form (WRITE to standard output, an empty file name) shows the real
cells.  Every case ends with the sentence of the end of input, which shows
the top value once more, and the final newline of quiet mode.

##> case: LOGICAL and NOT of characters and integers: characters true from code 33, integers above 0
##> args: -q
##> stdin
('!' ' ' 0 -5 7) LOGICAL .
('!' ' ' 0 -5 7) NOT .
(0 32 33 128 200 255) ENASCII LOGICAL .
(0 32 33 128 200 255) ENASCII NOT .
##> stdout esc noeol
\n\n 1 0 0 0 1\n\n 0 1 1 1 0\n\n 0 0 1 1 1 1\n\n 1 1 0 0 0 0\n\n 1 1 0 0 0 0\n

##> case: LOGICAL and NOT of reals: clamped into the unit interval; -0.0 and not a number pass
##> args: -q
##> stdin
(1.5 0.25 -0.25) LOGICAL .
(1.5 0.25 -0.25) NOT QUOTEDIN WRITE .

0.5 0.5 SUBTRACT NEGATIVE DUP LOGICAL SWAP NOT CATENATE QUOTEDIN WRITE .

(1e999 -1e999) DUP LOGICAL SWAP NOT CATENATE .
1e999 -1e999 ADD DUP LOGICAL SWAP NOT CATENATE .
##> stdout esc noeol
\n\n 1 0.25 0 ( 0.0 0.75 1.0 )\n\n\n 0 0.75 1 ( -0.0 1.0 )\n\n\n -0 1\n\n 1 0 0 1\n\n nan nan\n\n nan nan\n

##> case: every part of a hypercomplex number is a degree of its own; the type stays
##> args: -q
##> stdin
0.3i1.7 LOGICAL .
0.3i1.7 NOT .
(0.25i1.75 0.5i-3) NOT QUOTEDIN WRITE .

2i-1j0.5k0.125 LOGICAL .
2i-1j0.5k0.125 NOT .
1.5i-2j0.25k0l1m0.5n3o-0.5 LOGICAL .
1.5i-2j0.25k0l1m0.5n3o-0.5 NOT .
##> stdout esc noeol
\n\n 0.3i1\n\n 0.7 ( 0.75i0 0.5i1 )\n\n\n 0.75 0.5i1\n\n 1i0j0.5k0.125\n\n 0i1j0.5k0.875\n\n 1i0j0.25k0l1m0.5n1\n\n 0i1j0.75k1l0m0.5n0o1\n\n 0i1j0.75k1l0m0.5n0o1\n

##> case: mixed values: a character beside an integer or a real; a nested character vector
##> args: -q
##> stdin
('a' 0) NOT .
('a' 0.25) NOT .
('a b' 0.75) LOGICAL .
##> stdout esc noeol
\n\n 0 1\n\n 0 0.75\n\n  ( 1 0 1 )  0.75\n\n  ( 1 0 1 )  0.75\n

##> case: ISBOOLEAN and ISLOGICAL of integers, reals, infinities and not a number
##> args: -q
##> stdin
(0 1 2 -1) DUP ISBOOLEAN SWAP ISLOGICAL CATENATE .
(0.5 1.5 1) 0.5 SUBTRACT 0.5 0.5 SUBTRACT NEGATIVE CATENATE DUP ISBOOLEAN SWAP ISLOGICAL CATENATE .
(1.0000001 -0.5) ISLOGICAL .
(1e999 -1e999) 1e999 -1e999 ADD CATENATE DUP ISBOOLEAN SWAP ISLOGICAL CATENATE .
##> stdout esc noeol
\n\n 1 1 0 0 1 1 0 0\n\n 1 1 0 1 1 1 1 1\n\n 0 0\n\n 0 0 0 0 0 0\n\n 0 0 0 0 0 0\n

##> case: ISBOOLEAN and ISLOGICAL of hypercomplex numbers, characters, matrices and nested values
##> args: -q
##> stdin
(1i0 0.5i1 0.5i2) DUP ISBOOLEAN SWAP ISLOGICAL CATENATE .
('a' ' ' '1') DUP ISBOOLEAN SWAP ISLOGICAL CATENATE .
(1 2 0 1)[2 2] ISBOOLEAN .
0.5 ISLOGICAL .
(1 0.5 1i1j0k0l0m0n0o0 2) DUP ISBOOLEAN SWAP ISLOGICAL CATENATE .
((0 1 2) 0.5 ('a' 1)) ISBOOLEAN .
##> stdout esc noeol
\n\n 1 0 0 1 1 0\n\n 0 0 0 0 0 0\n\n 1 0\n 1 1\n\n 1\n\n 1 0 1 0 1 1 1 0\n\n  ( 1 1 0 )  0  ( 0 1 ) \n\n  ( 1 1 0 )  0  ( 0 1 ) \n

##> case: CONTRADICTION of characters, integers, reals and complex numbers
##> args: -q
##> stdin
(5 'a' 0.7) CONTRADICTION .
(1i0 1i1 0i0 0.5i0.5 0.75i0.75 2i-1 3i3) CONTRADICTION .
(1i0j1k0 1i1j1k1 1i0j0k0 1i1j1k1l1m1n1o1 1i0j1k0l1m0n1o0) CONTRADICTION .
##> stdout esc noeol
\n\n 0 0 0\n\n 0 1 1 0 0.5 0 1\n\n 0 1 0.5 1 0\n\n 0 1 0.5 1 0\n

##> case: CONTRADICTION drops trailing parts that are not numbers: one of a quaternion, up to three of an octonion
##> args: -q
##> stdin
1e999 -1e999 ADD @_n SET (1 1 1) _n CATENATE ENCAPSULATE CONTRADICTION .
(0.5 0.5 0.5) _n CATENATE ENCAPSULATE CONTRADICTION .
(1 1) _n CATENATE _n CATENATE ENCAPSULATE CONTRADICTION .
(1 1 1 1 1) _n CATENATE _n CATENATE _n CATENATE ENCAPSULATE CONTRADICTION .
(1 1 1 1 1 1 1) _n CATENATE ENCAPSULATE CONTRADICTION .
(1 0 1 0 1 0) _n CATENATE _n CATENATE ENCAPSULATE CONTRADICTION .
(1 1 1 1 1 1) _n CATENATE 1 CATENATE ENCAPSULATE CONTRADICTION .
(1 1 1 1) _n CATENATE _n CATENATE _n CATENATE _n CATENATE ENCAPSULATE CONTRADICTION .
_n 0 CATENATE ENCAPSULATE CONTRADICTION .
##> stdout esc noeol
\n\n 1\n\n 0\n\n nan\n\n 1\n\n 1\n\n 0\n\n nan\n\n nan\n\n nan\n\n nan\n

##> case: BOOLEAN and PROBABLY without a draw: degrees clear of one half, crisp degrees, characters and integers
##> args: -q
##> stdin
(0.2 0.5000001 2.5 -1) BOOLEAN .
(7 0 -3 '!' ' ') BOOLEAN .
(0.9i0.2 0.75i1.5j-1k0.25) BOOLEAN .
(0.5 1.5 3.5) 0.5 SUBTRACT -2.5 CATENATE PROBABLY QUOTEDIN WRITE .

('A' ' ' 5 -5) PROBABLY .
(1.5i-2 0i1j1k-1) PROBABLY .
##> stdout esc noeol
\n\n 0 1 1 0\n\n 1 0 0 1 0\n\n 1 1i1 ( 0 1 1 0 )\n\n\n 0 1 1 0\n\n 1 0 1 0\n\n 1 0i1j1\n\n 1 0i1j1\n

##> case: every keyword and symbol form of the eight functions
##> args: -q
##> stdin esc
3 ~ .\n0 \xB0~ .\n0 NOT .\n'!' LOGICAL .\n2 ISBOOLEAN .\n0.5 ISLOGICAL .\n0.75 BOOLEAN .\n1 PROBABLY .\n1i1 CONTRADICTION .\n1 ? .\n1 \xB0? .\n0 ROLL .\n
##> stdout esc noeol
\n\n 0\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n

##> case: records that are not arrays are refused with 994
##> args: -q
##> stdin
MONADIC 1 ; NOT .
CLEAR @_x CONTRADICTION .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n . ADDRESS: _x\n\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: NOT\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CONTRADICTION\n
