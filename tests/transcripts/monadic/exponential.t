EXPONENTIAL and NATURALLOG on every cell type they take.  Quaternions and
octonions whose imaginary parts are all zero are made by SUBTRACT (such
literals compile to narrower numbers).  Every case ends with the sentence
of the end of input, which shows the top value once more, and the final
newline of quiet mode.

##> case: EXPONENTIAL of integers and reals gives reals; sines and cosines below 1e-15 count as 0
##> args: -q
##> stdin
(0 1) EXP QUOTEDIN WRITE .

(-1 0.5) EXPONENTIAL .
0i3.141592653589793 eX .
0i1.5707963267948966 EXPONENTIAL .
(2i0j0k1 1i3.141592653589793j0k1 0i1.5707963267948966j0k1) 0i0j0k1 SUBTRACT EXP .
1i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 SUBTRACT EXP .
0i0j0k0l0m0n3.141592653589793o0 EXP .
##> stdout esc noeol
 ( 1.0 2.718281828459045 )\n\n\n 1 2.718281828\n\n 0.3678794412 1.648721271\n\n -1\n\n 0i1\n\n 7.389056099 -2.718281828 0i1\n\n 2.718281828\n\n -1\n\n -1\n

##> case: NATURALLOG: a negative real has no real logarithm; a negative quaternion with no imaginary parts gives a complex number
##> args: -q
##> stdin
(-1 -1.5 1 0) LOGE .
(0i0 -1i0) NATURALLOG .
-1i0 @_c SET _c LOGe 0 ADD _c 0 ADD LOGE SUBTRACT _c CATENATE .
-1i0j0k1 0i0j0k1 SUBTRACT NATURALLOG .
1i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 SUBTRACT NATURALLOG .
0i1j0k1 0i0j0k1 SUBTRACT NATURALLOG .
1i1e-16j0k1 0i0j0k1 SUBTRACT NATURALLOG .
##> stdout esc noeol
\n\n nan nan 0 -inf\n\n -inf 0i3.141592654\n\n 0 -1\n\n 0i3.141592654\n\n 0\n\n 0i1.570796327\n\n 0iinfjnanknan\n\n 0iinfjnanknan\n

##> case: characters are refused with 994, also inside a mixed vector
##> args: -q
##> stdin
'a' EXP .
CLEAR (2.5 'b') NATURALLOG .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n 2.5 b\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: EXPONENTIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: NATURALLOG\n
