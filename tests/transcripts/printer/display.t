The display form: integral reals shown as integers where the cell may be
rewritten, vanishing hypercomplex parts dropped, runs of characters in
mixed vectors, nested items, and FUNCTION bodies at deeper indents.

##> case: an integral real scalar up to 2^62 prints as an integer; a real in a simple real vector keeps %.10lg
##> args: -q
##> stdin
1000000000000000.0 .
4611686018427387904.0 .
9223372036854775808.0 .
(1000000000000000.0 0.5) .
##> stdout esc
\n\n 1000000000000000\n\n 4611686018427387904\n\n 9.223372037e+18\n\n 1e+15 0.5\n\n 1e+15 0.5\n

##> case: in a mixed vector integral reals below 2^62 print as integers
##> args: -q
##> stdin
(1 1000000000000000.0) .
(1 4611686018427387904.0) .
(1 2.5) .
##> stdout esc
\n\n 1 1000000000000000\n\n 1 4.611686018e+18\n\n 1 2.5\n\n 1 2.5\n

##> case: hypercomplex cells print up to their last part that is not 0
##> args: -q
##> stdin
(1 3i0) .
(1 2.5i0) .
(1 1i2j3k-3) .
(1 2i0j0k0) .
1.5i0 .
(1i2 1i0j0k0l0m0n0o1) .
##> stdout esc
\n\n 1 3\n\n 1 2.5\n\n 1 1i2j3k-3\n\n 1 2\n\n 1.5\n\n 1i2 1i0j0k0l0m0n0o1\n\n 1i2 1i0j0k0l0m0n0o1\n

##> case: a hypercomplex cell narrowed to a number of 10^16 and more displays its real part with ten digits, and is an integer afterwards
##> args: -q
##> stdin
(1 1e16i0 4611686018427387904j0) .
((1 2) -1e17l0) .
1e17j0 .
##> stdout esc
\n\n 1 1e+16 4.611686018e+18\n\n  ( 1 2 )  -1e+17\n\n 1e+17\n\n 100000000000000000\n

##> case: characters in a mixed vector run together; nested items stand between brackets and blanks
##> args: -q
##> stdin
(1 'a' 'b' 2) .
((1 'a')) .
('ab' 1) .
(1 ('x' 'y') 2) .
##> stdout esc
\n\n 1 ab 2\n\n  ( 1 a ) \n\n  ab  1\n\n 1  xy  2\n\n 1  xy  2\n

##> case: a FUNCTION inside a FUNCTION: its body one indent deeper, labels and variables on lines of their own
##> args: -q
##> stdin
FUNCTION FUNCTION %x _v 1 CHECK 2 ; 3 ; .
VARS 4 TRIADIC "c" () 'q' ; .
##> stdout esc
\n\n\n FUNCTION\n   \n    FUNCTION\n      \n     %x\n       _v 1 CHECK\n       2 ;\n    3 ;\n
\n\n\nVARS 4 TRIADIC\n    "c"\n   .\n q ;\n
\n\n\nVARS 4 TRIADIC\n    "c"\n   .\n q ;\n\n
