POWER: the base on the left, the exponent on the right; every result a
real or a complex number, also for two integers (WRITE with the empty name
shows the listing form, where the reals of a vector of one type keep their
fraction); square and cube roots by the exponents 0.5 and the double
nearest 1/3; complex results of negative bases with fractional exponents
and of complex operands, a complex result with a zero imaginary part a
real; the special bases 0 and 1; nested values item by item, the base on
the left at every level; the keyword forms.  1e400 is an infinity, 1e400
1e400 - not-a-number.  Every case ends with the sentence of the end of
input, which shows the top value once more, and the final newline of quiet
mode.  The dump of a POWER instruction is " POWER" without a line end.

##> case: the base is on the left; two integers give reals, either side the scalar
##> args: -q
##> stdin
2 3 POWER .
3 2 POWER .
(2 3 2 2 2) (3 2 0 10 -1) POWER '' WRITE .
2 (3 10 -1) POWER '' WRITE .
(2 3) 2 POWER '' WRITE .
0 -1 POWER .
2 3 POWER 4611686018427387904 4611686018427387904 + + .
##> stdout esc noeol
\n\n 8\n\n 9 ( 8.0 9.0 1.0 1024.0 0.5 )\n\n\n 8 9 1 1024 0.5 ( 8.0 1024.0 0.5 )\n\n\n 8 1024 0.5 ( 4.0 9.0 )\n\n\n 4 9\n\n inf\n\n -9.223372037e+18\n\n -9.223372037e+18\n

##> case: every pair of integer, real and complex operands
##> args: -q
##> stdin
(2 4) (3 2) POWER '' WRITE .
(2 2) (1.5 0.5) POWER .
2 3i0 POWER '' WRITE .
(1.5 3.0) (2 2) POWER '' WRITE .
2.25 0.5 POWER .
2.0 0i1 POWER .
0i1 2 POWER '' WRITE .
1i1 2 POWER .
1i1 0.5 POWER .
1i1 1i1 POWER .
##> stdout esc noeol
 ( 8.0 16.0 )\n\n\n 8 16\n\n 2.828427125 1.414213562 7.999999999999998\n\n\n 8 ( 2.25 9.0 )\n\n\n 2.25 9\n\n 1.5\n\n 0.7692389014i0.6389612763 -1\n\n\n -1\n\n 0i2\n\n 1.098684113i0.4550898606\n\n 0.2739572538i0.5837007588\n\n 0.2739572538i0.5837007588\n

##> case: the roots: 0.5 and the double nearest 1/3 exactly, of either sign for the cube root
##> args: -q
##> stdin
4 SQRT .
2 SQRT .
-8 CBRT .
27 CBRT .
-8.0 CBRT '' WRITE .
-8 0.333 POWER .
-8 0.3333333333 POWER .
-4 SQRT .
(4 9) SQRT '' WRITE .
##> stdout esc noeol
\n\n 2\n\n 1.414213562\n\n -2\n\n 3 -2\n\n\n -2\n\n 1.001119087i1.729803237\n\n 1i1.732050807\n\n 0i2 ( 2.0 3.0 )\n\n\n 2 3\n\n 2 3\n

##> case: negative bases: integral exponents give reals, fractional ones complex numbers
##> args: -q
##> stdin
-2 SQUARE .
-2 CUBE .
-2 3 POWER .
-2 -2 POWER .
(-2 -3) 2.0 POWER '' WRITE .
-1 1.5 POWER .
-1 0.5 POWER .
-2 1e400 POWER .
-0.5 1e400 POWER .
-2 1e400 1e400 - POWER .
2 1e400 1e400 - POWER .
##> stdout esc noeol
\n\n 4\n\n -8\n\n -8\n\n 0.25 ( 4.0 9.0 )\n\n\n 4 9\n\n 0i-1\n\n 0i1\n\n inf\n\n 0\n\n naninan\n\n nan\n\n nan\n

##> case: -0.0 and not-a-number are no negative bases
##> args: -q
##> stdin
-0.0 1.5 POWER .
-0.0 0.5 POWER 1 SWAP / .
1e400 1e400 - 0.5 POWER .
1e400 1e400 - 1.5 POWER .
##> stdout esc noeol
\n\n 0\n\n -inf\n\n nan\n\n nan\n\n nan\n

##> case: the special bases 0 and 1
##> args: -q
##> stdin
0 0 POWER .
0 2 POWER .
0 0.5 POWER .
0 -0.5 POWER .
1 1e400 POWER .
1 1e400 1e400 - POWER .
1 1i1 POWER '' WRITE .
0 1i1 POWER .
0i0 2 POWER '' WRITE .
0i0 0 POWER .
##> stdout esc noeol
\n\n 1\n\n 0\n\n 0\n\n inf\n\n 1\n\n 1 1\n\n\n 1\n\n naninan 0\n\n\n 0\n\n naninan\n\n naninan\n

##> case: complex operands whose results all lose the imaginary part give reals only
##> args: -q
##> stdin
(0i1 0i2) 2 POWER '' WRITE .
(0i1 1i1) 2 POWER .
2 -2i0 POWER .
-2 0i1 POWER .
##> stdout esc noeol
 ( -1.0 -4.0 )\n\n\n -1 -4\n\n -1 0i2\n\n 0.25\n\n naninan\n\n naninan\n

##> case: nested values item by item, the base on the left at every level
##> args: -q
##> stdin
(2 3) ENCLOSE 2 POWER .
2 (2 3) ENCLOSE POWER .
(4 9.0) (0.5 2) ENCLOSE POWER .
(4 9.0) 0 + (0.5 2) ENCLOSE POWER .
((2 3) 4) (2 (1 2)) POWER .
((2 3) 4) 0 + (2 (1 2)) 0 + POWER .
(2 (2 3)) 3 POWER DEPTH .
##> stdout esc noeol
\n\n  ( 4 9 ) \n\n  ( 4 8 ) \n\n  ( 2 16 )   ( 3 81 ) \n\n  ( 2 16 )   ( 3 81 ) \n\n  ( 4 9 )   ( 4 16 ) \n\n  ( 4 9 )   ( 4 16 ) \n\n 2\n\n 2\n

##> case: a shared base and a shared exponent stay as they were
##> args: -q
##> stdin
(2 3) @_b SET (2 2) ENCLOSE @_e SET _b _e POWER .
_b .
_e .
_b _b POWER .
_b .
##> stdout esc noeol
\n\n  ( 4 4 )   ( 9 9 ) \n\n 2 3\n\n  ( 2 2 ) \n\n 4 27\n\n 2 3\n\n 2 3\n

##> case: characters and addresses are refused at entry, shapes that do not conform too
##> args: -q
##> stdin
'ab' 2 POWER .
2 'a' POWER .
(1 2) (1 2 3) POWER .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\n\n 1 2 3\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n POWER\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n POWER\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n POWER

##> case: every keyword of POWER and its compound forms
##> args: -q
##> stdin
3 SQR .
3 SQUARE .
2 CBR .
2 CUBE .
16 SQRT .
64 CBRT .
2 5 POWER .
##> stdout esc noeol
\n\n 9\n\n 9\n\n 8\n\n 8\n\n 4\n\n 4\n\n 32\n\n 32\n
