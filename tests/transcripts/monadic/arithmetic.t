CONJUGATE, NEGATIVE, RECIPROCAL and PITIMES on every cell type they take.
The listing form (WRITE to standard output, an empty file name) shows the
cell types: a real that is a whole number is written with ".0".  Integral
real literals compile to integers, so real zeros are made by SUBTRACT.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.

##> case: CONJUGATE negates every imaginary part and keeps integers and reals as they are
##> args: -q
##> stdin esc
(5 -5 2.5 3i4 1i2j3k4 1i2j3k4l5m6n7o8) CONJUGATE .\n(5 2.5) CONJUGATE QUOTEDIN WRITE .\n\n3i0 CONJUGATE QUOTEDIN WRITE .\n\n
##> stdout esc noeol
\n\n 5 -5 2.5 3i-4 1i-2j-3k-4 1i-2j-3k-4l-5m-6n-7o-8 ( 5 2.5 )\n\n\n 5 2.5 3i-0\n\n\n 3\n\n 3\n

##> case: NEGATIVE negates every part; integers wrap, a real zero gets its sign
##> args: -q
##> stdin esc
(0 7 -3 2.5 1i-2 1i2j3k4 1i2j3k4l5m6n7o8) NEGATIVE .\n4611686018427387904 4611686018427387904 ADD NEGATIVE .\n(0.5 1) 0.5 SUBTRACT NEGATIVE QUOTEDIN WRITE .\n\n
##> stdout esc noeol
\n\n 0 -7 3 -2.5 -1i2 -1i-2j-3k-4 -1i-2j-3k-4l-5m-6n-7o-8\n\n -9223372036854775808 ( -0.0 -0.5 )\n\n\n -0 -0.5\n\n -0 -0.5\n

##> case: RECIPROCAL gives reals for integers and the conjugate over the squared norm for the hypercomplex kinds
##> args: -q
##> stdin esc
(4 0 2.5 -0.25) RECIPROCAL .\n(1 2.5) RECIPROCAL QUOTEDIN WRITE .\n\n0.5 0.5 SUBTRACT NEGATIVE RECIPROCAL .\n(3i4 1i1j1k1 1i1j1k1l1m1n1o1 0i0 1e200i0) RECIPROCAL .\n
##> stdout esc noeol
\n\n 0.25 inf 0.4 -4 ( 1.0 0.4 )\n\n\n 1 0.4\n\n -inf\n\n 0.12i-0.16 0.25i-0.25j-0.25k-0.25 0.125i-0.125j-0.125k-0.125l-0.125m-0.125n-0.125o-0.125 naninan 0\n\n 0.12i-0.16 0.25i-0.25j-0.25k-0.25 0.125i-0.125j-0.125k-0.125l-0.125m-0.125n-0.125o-0.125 naninan 0\n

##> case: PITIMES multiplies every part by pi, as a real for integers
##> args: -q
##> stdin esc
(2 -1 0.5) PITIMES .\n1i1 PI* .\n2 PITIMES QUOTEDIN WRITE .\n\n
##> stdout esc noeol
\n\n 6.283185307 -3.141592654 1.570796327\n\n 3.141592654i3.141592654 6.283185307179586\n\n\n 6.283185307\n\n 6.283185307\n

##> case: characters are refused with 994; in place, the cells before the refused one keep their results
##> args: -q
##> stdin
'abc' PITIMES .
CLEAR (1 2) 'a' CATENATE RECIPROCAL .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\n\n 1 0.5 a\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: PITIMES\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RECIPROCAL\n
