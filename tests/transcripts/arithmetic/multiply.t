MULTIPLY's rules: integer products exact up to 2^62 and real beyond;
the zero rule of integer and real factors with infinities and not-a-number;
hypercomplex factors without a zero rule, their absent parts left out, and
the quaternion product's zero k parts; the products of the quaternion and
octonion units in both orders; characters masked by the integers 0 and 1;
nested values item by item; the refusals.  An integral real scalar of at
most 2^62 prints as an integer, so products whose type matters are seen
beyond the bound.  1e400 is an infinity, 1e400 1e400 - not-a-number.  Every
case ends with the sentence of the end of input, which shows the top value
once more, and the final newline of quiet mode.

##> case: integer products at 2^62 and one past it
##> args: -q
##> stdin
2147483648 2147483648 * .
2147483649 2147483648 * .
-2147483648 2147483648 * .
2147483649 2147483649 * .
(2147483649 2) (2147483648 3) * .
4611686018427387904 1 + 1 * .
4611686018427387904 1 + 2 * .
-4611686018427387904 -1 * .
-4611686018427387904 1 - -1 * 2 * .
##> stdout esc noeol
\n\n 4611686018427387904\n\n 4.611686021e+18\n\n -4611686018427387904\n\n 4.611686023e+18\n\n 4.611686021e+18 6\n\n 4611686018427387904\n\n 9.223372037e+18\n\n 4611686018427387904\n\n 9.223372037e+18\n\n 9.223372037e+18\n

##> case: integer products are exact where a double is not
##> args: -q
##> stdin
9007199254740992 1 + 1 * .
1099511627779 1048577 * .
-1099511627779 1048577 * .
2147483647 2147483647 * .
4611686018427387904 4611686018427387904 + 1 - 1 * .
4611686018427387904 4611686018427387904 + -1 * .
0 4611686018427387904 4611686018427387904 + * .
##> stdout esc noeol
\n\n 9007199254740993\n\n 1152922604121620483\n\n -1152922604121620483\n\n 4611686014132420609\n\n 9.223372037e+18\n\n 9.223372037e+18\n\n 0\n\n 0\n

##> case: a zero integer or real factor gives +0 whatever the other factor
##> args: -q
##> stdin
0 1e400 * .
1e400 0 * .
0 1e400 1e400 - * .
(-0.0 5.0 -2.0 2.0 0.0) (5.0 -0.0 -0.0 1e400 1e400) * .
(5 -2 0) (-0.0 -0.0 -1e400) * .
(-0.0 1e400) 0 * .
1e400 1e400 - 2.0 * .
-2.0 3.0 * .
2 1e400 * .
##> stdout esc noeol
\n\n 0\n\n 0\n\n 0\n\n 0 0 0 inf 0\n\n 0 0 0\n\n 0 0\n\n nan\n\n -6\n\n inf\n\n inf\n

##> case: hypercomplex factors have no zero rule, and absent parts take no part
##> args: -q
##> stdin
0 1e400 0i1 + * 0i1 + .
0.0 1e400 1e400 - 0i1j1k1 + * 0i1j1k1 + .
(-0.0 -0.0) 1i2 * .
1i1 1e400 0i0j1 + 0i0j1 - * 0i0j1k1 + .
1e400 0i0j1 + 0i0j1 - 1i1 * 0i0j1k1 + .
1i1j1k1 0i0j0k1 - 1e400 0i1j1k1 + * .
1e400 0i1j1k1 + 1i1j1k1 0i0j0k1 - * .
##> stdout esc noeol
\n\n nani1\n\n nani1j1k1\n\n -0 -0\n\n infiinfj1k1\n\n infiinfj1k1\n\n infiinfjinfk1\n\n infiinfjinfk1\n\n infiinfjinfk1\n

##> case: complex, quaternion and octonion products keep the order of their factors
##> args: -q
##> stdin
1i2 5i6 * .
1i2 0 + 5i6 * .
1i2j3k4 5i6j7k8 * .
5i6j7k8 1i2j3k4 * .
0i1 0i0j1 * .
0i0j1 0i1 * .
(0i1 0i0j1 0i0j0k1) (0i0j1 0i0j0k1 0i1) * .
(0i0j1 0i0j0k1 0i1) (0i1 0i0j1 0i0j0k1) * .
3 1i2j3k4l5m6n7o8 * .
1i2j3k4l5m6n7o8 3 * .
0i0j1 0i0j0k0l1 + 0i0j0k0l1 - 0i1 * .
0i1 0i0j1 0i0j0k0l1 + 0i0j0k0l1 - * .
(0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0) 0i1 * .
0i1 (0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0) * .
##> stdout esc noeol
\n\n -7i16\n\n -7i16\n\n -60i12j30k24\n\n -60i20j14k32\n\n 0i0j0k1\n\n 0i0j0k-1\n\n 0i0j0k1 0i1 0i0j1\n\n 0i0j0k-1 0i-1 0i0j-1\n\n 3i6j9k12l15m18n21o24\n\n 3i6j9k12l15m18n21o24\n\n 0i0j0k-1\n\n 0i0j0k1\n\n 0i0j0k-1 0i0j0k-1\n\n 0i0j0k1 0i0j0k1\n\n 0i0j0k1 0i0j0k1\n

##> case: the products of the octonion units, row times column
##> args: -q
##> stdin
(0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1) (0i1j0k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n0o1)[49] * .
(0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i1j0k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n0o1) 0 + (0i1j0k0l0m0n0o0 0i0j1k0l0m0n0o0 0i0j0k1l0m0n0o0 0i0j0k0l1m0n0o0 0i0j0k0l0m1n0o0 0i0j0k0l0m0n1o0 0i0j0k0l0m0n0o1)[49] 0 + * .
##> stdout esc noeol
\n\n -1 0i0j0k1 0i0j-1 0i0j0k0l0m1 0i0j0k0l-1 0i0j0k0l0m0n0o-1 0i0j0k0l0m0n1 0i0j0k-1 -1 0i1 0i0j0k0l0m0n1 0i0j0k0l0m0n0o1 0i0j0k0l-1 0i0j0k0l0m-1 0i0j1 0i-1 -1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n-1 0i0j0k0l0m1 0i0j0k0l-1 0i0j0k0l0m-1 0i0j0k0l0m0n-1 0i0j0k0l0m0n0o-1 -1 0i1 0i0j1 0i0j0k1 0i0j0k0l1 0i0j0k0l0m0n0o-1 0i0j0k0l0m0n1 0i-1 -1 0i0j0k-1 0i0j1 0i0j0k0l0m0n0o1 0i0j0k0l1 0i0j0k0l0m-1 0i0j-1 0i0j0k1 -1 0i-1 0i0j0k0l0m0n-1 0i0j0k0l0m1 0i0j0k0l1 0i0j0k-1 0i0j-1 0i1 -1\n\n -1 0i0j0k1 0i0j-1 0i0j0k0l0m1 0i0j0k0l-1 0i0j0k0l0m0n0o-1 0i0j0k0l0m0n1 0i0j0k-1 -1 0i1 0i0j0k0l0m0n1 0i0j0k0l0m0n0o1 0i0j0k0l-1 0i0j0k0l0m-1 0i0j1 0i-1 -1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n-1 0i0j0k0l0m1 0i0j0k0l-1 0i0j0k0l0m-1 0i0j0k0l0m0n-1 0i0j0k0l0m0n0o-1 -1 0i1 0i0j1 0i0j0k1 0i0j0k0l1 0i0j0k0l0m0n0o-1 0i0j0k0l0m0n1 0i-1 -1 0i0j0k-1 0i0j1 0i0j0k0l0m0n0o1 0i0j0k0l1 0i0j0k0l0m-1 0i0j-1 0i0j0k1 -1 0i-1 0i0j0k0l0m0n-1 0i0j0k0l0m1 0i0j0k0l1 0i0j0k-1 0i0j-1 0i1 -1\n\n -1 0i0j0k1 0i0j-1 0i0j0k0l0m1 0i0j0k0l-1 0i0j0k0l0m0n0o-1 0i0j0k0l0m0n1 0i0j0k-1 -1 0i1 0i0j0k0l0m0n1 0i0j0k0l0m0n0o1 0i0j0k0l-1 0i0j0k0l0m-1 0i0j1 0i-1 -1 0i0j0k0l0m0n0o1 0i0j0k0l0m0n-1 0i0j0k0l0m1 0i0j0k0l-1 0i0j0k0l0m-1 0i0j0k0l0m0n-1 0i0j0k0l0m0n0o-1 -1 0i1 0i0j1 0i0j0k1 0i0j0k0l1 0i0j0k0l0m0n0o-1 0i0j0k0l0m0n1 0i-1 -1 0i0j0k-1 0i0j1 0i0j0k0l0m0n0o1 0i0j0k0l1 0i0j0k0l0m-1 0i0j-1 0i0j0k1 -1 0i-1 0i0j0k0l0m0n-1 0i0j0k0l0m1 0i0j0k0l1 0i0j0k-1 0i0j-1 0i1 -1\n

##> case: characters times the integers 0 and 1
##> args: -q
##> stdin
'abc' (1 0 1) * .
(1 0 1) 'abc' * .
'abc' 1 * .
0 'abc' * .
'a' 1 * .
('a' 5 'b') 1 * .
1 ('b' 'b' 5) * .
('a' 5 'b') (0 3 1) * .
##> stdout esc noeol
\n\na c\n\na c\n\nabc\n\n   \n\na\n\n a 5 b\n\n bb 5\n\n   15 b\n\n   15 b\n

##> case: characters times another integer, a real or a character
##> args: -q
##> stdin
'abc' 2 * .
'abc' 1.0 * .
-1 'abc' * .
'ab' 'ab' * .
'ab' 1i1 * .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\n\n 1i1\n
##> stderr esc noeol
\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MULTIPLY\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MULTIPLY\n\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MULTIPLY\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MULTIPLY\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MULTIPLY\n

##> case: nested values item by item, the left item always the left factor
##> args: -q
##> stdin
(1 (2 3) 4) 10 * .
10 (1 (2 3) 4) * .
((0i1 0i0j1) 0i0j0k1) 0i0j1 * .
0i0j1 ((0i1 0i0j1) 0i0j0k1) * .
((0i1 2) 3) ((0i0j1 0i0j1) 4) * .
((0i0j1 0i0j1) 4) ((0i1 2) 3) * .
('ab' 1) (1 'cd') * .
##> stdout esc noeol
\n\n 10  ( 20 30 )  40\n\n 10  ( 20 30 )  40\n\n  ( 0i0j0k1 -1 )  0i-1\n\n  ( 0i0j0k-1 -1 )  0i1\n\n  ( 0i0j0k1 0i0j2 )  12\n\n  ( 0i0j0k-1 0i0j2 )  12\n\n  ab   cd \n\n  ab   cd \n


##> case: every keyword and symbol of the two functions
##> args: -q
##> stdin esc
2 3 * .\n2 3 MULTIPLY .\n2 3 TIMES .\n2 3 \xB9 .\n6 3 / .\n6 3 DIVIDE .\n6 3 \xBA .\n
##> stdout esc noeol
\n\n 6\n\n 6\n\n 6\n\n 6\n\n 2\n\n 2\n\n 2\n\n 2\n
