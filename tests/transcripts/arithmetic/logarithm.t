LOGARITHM: the logarithm of the right value to the base on the left,
log(r) / log(l); integers and reals give reals (never rounded to a whole
number), a complex cell on either side a complex number, also when its
imaginary part is 0 (WRITE with the empty name shows the listing form,
where a complex cell keeps its "i0" and the reals of a vector of one type
their fraction); bases 0 and 1 and arguments outside the domain give
infinities and not-a-number without a message; nested values item by item.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.

##> case: the base is on the left; two integers give reals, either side the scalar
##> args: -q
##> stdin
2 8 LOGARITHM .
8 2 LOGARITHM .
(2 10 2) (8 100 1) LOGARITHM '' WRITE .
10 1000 LOGARITHM '' WRITE .
2 (8 16 0.5) LOGARITHM '' WRITE .
(2 4 16) 16 LOGARITHM '' WRITE .
##> stdout esc noeol
\n\n 3\n\n 0.3333333333 ( 3.0 2.0 0.0 )\n\n\n 3 2 0 2.9999999999999996\n\n\n 3 ( 3.0 4.0 -1.0 )\n\n\n 3 4 -1 ( 4.0 2.0 1.0 )\n\n\n 4 2 1\n\n 4 2 1\n

##> case: every pair of integer, real and complex operands; complex results stay complex
##> args: -q
##> stdin
(2.0 4.0) (8 2) LOGARITHM '' WRITE .
2 2.5 LOGARITHM .
2.5 8 LOGARITHM .
2 -1i0 LOGARITHM .
2 4i0 LOGARITHM '' WRITE .
2 3i4 LOGARITHM .
1i2 8 LOGARITHM .
-1i0 8 LOGARITHM .
2i0 8 LOGARITHM '' WRITE .
1i2 3i4 LOGARITHM .
0i1 -1i0 LOGARITHM '' WRITE .
##> stdout esc noeol
 ( 3.0 0.5 )\n\n\n 3 0.5\n\n 1.321928095\n\n 2.269412392\n\n 0i4.532360142 2i0\n\n\n 2\n\n 2.321928095i1.337804212\n\n 0.8932475188i-1.228948116\n\n 0i-0.6619068005 2.9999999999999996i-0\n\n\n 3\n\n 1.239382825i-0.552846288 2i0\n\n\n 2\n\n 2\n

##> case: the bases 0 and 1, the argument 0 and negative numbers give infinities and not-a-number
##> args: -q
##> stdin
1 8 LOGARITHM .
1 0.5 LOGARITHM .
1 1 LOGARITHM .
0 8 LOGARITHM 1 SWAP / .
0 0.5 LOGARITHM 1 SWAP / .
0 0 LOGARITHM .
2 0 LOGARITHM .
0.5 0 LOGARITHM .
-2 8 LOGARITHM .
2 -8 LOGARITHM .
1 3i4 LOGARITHM .
0 3i4 LOGARITHM .
##> stdout esc noeol
\n\n inf\n\n -inf\n\n nan\n\n -inf\n\n inf\n\n nan\n\n -inf\n\n inf\n\n nan\n\n nan\n\n naninan\n\n naninan\n\n naninan\n

##> case: nested values item by item, the base on the left at every level
##> args: -q
##> stdin
2 (8 16) ENCLOSE LOGARITHM .
(2 4) ENCLOSE 16 LOGARITHM .
((2 4) 2) 0 + (16 (8 0.5)) 0 + LOGARITHM .
##> stdout esc noeol
\n\n  ( 3 4 ) \n\n  ( 4 2 ) \n\n  ( 4 2 )   ( 3 -1 ) \n\n  ( 4 2 )   ( 3 -1 ) \n

##> case: complex arguments written in place give what a fresh block gets
##> args: -q
##> stdin
(3i4 -1i0) @_z SET 2 _z LOGARITHM .
2 _z 0 + LOGARITHM .
_z .
##> stdout esc noeol
\n\n 2.321928095i1.337804212 0i4.532360142\n\n 2.321928095i1.337804212 0i4.532360142\n\n 3i4 -1\n\n 3i4 -1\n

##> case: the keyword and the symbol, and the refusals at entry
##> args: -q
##> stdin esc
2 8 LOGARITHM .\n2 16 \xA9 .\n'ab' 2 \xA9 .\n2 'a' LOGARITHM .\n(1 2) (1 2 3) LOGARITHM .\n
##> stdout esc noeol
\n\n 3\n\n 4\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\n\n 1 2 3\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: LOGARITHM\n
