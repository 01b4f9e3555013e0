DIVIDE's rules: integer quotients that are whole and not negative stay
integers, negative ones and fractions are reals (an integer plus -2^63
wraps, a real does not: that tells them apart); zero divisors give
infinities and not-a-number without a message; two real not-a-numbers
divide to 1; hypercomplex dividends over reals part by part, divisors of
every kind by the conjugate over the squared norm, with the quaternion's
zero k parts left out; nested values item by item; the refusals.  1e400 is
an infinity, 1e400 1e400 - not-a-number.  Every case ends with the sentence
of the end of input, which shows the top value once more, and the final
newline of quiet mode.

##> case: whole quotients that are not negative are integers, the others reals
##> args: -q
##> stdin
7 2 / .
6 3 / .
-6 3 / .
9 -3 / .
-7 7 / .
0 -5 / .
1 3 / .
6 3 / 4611686018427387904 4611686018427387904 + + .
-6 3 / 4611686018427387904 4611686018427387904 + + .
0 -5 / 4611686018427387904 4611686018427387904 + + .
-7 7 / 4611686018427387904 4611686018427387904 + + .
7 2 / 4611686018427387904 4611686018427387904 + + .
(7 6 -6) 2 / .
(7 6 -6) 2 / 4611686018427387904 4611686018427387904 + + .
##> stdout esc noeol
\n\n 3.5\n\n 2\n\n -2\n\n -3\n\n -1\n\n 0\n\n 0.3333333333\n\n -9223372036854775806\n\n -9.223372037e+18\n\n -9223372036854775808\n\n -9.223372037e+18\n\n -9.223372037e+18\n\n 3.5 3 -3\n\n -9.223372037e+18 -9223372036854775805 -9.223372037e+18\n\n -9.223372037e+18 -9223372036854775805 -9.223372037e+18\n

##> case: whole integer quotients are exact
##> args: -q
##> stdin
4611686018427387904 1 + 1 / .
9007199254740992 1 + 1 / .
9007199254740992 1 + 9007199254740992 1 + / .
4611686018427387904 4611686018427387904 + 1 - 1 / .
4611686018427387904 4611686018427387904 + 1 - -1 / 4611686018427387904 4611686018427387904 + + .
4611686018427387904 4611686018427387904 + -1 / .
4611686018427387904 4611686018427387904 + 1 / .
4611686018427387904 4611686018427387904 + 2 / .
##> stdout esc noeol
\n\n 4611686018427387905\n\n 9007199254740993\n\n 1\n\n 9223372036854775807\n\n -1.844674407e+19\n\n 9.223372037e+18\n\n -9.223372037e+18\n\n -4611686018427387904\n\n -4611686018427387904\n

##> case: zero divisors give infinities and not-a-number, without a message
##> args: -q
##> stdin
5 0 / .
-5 0 / .
0 0 / .
0 0.0 / .
(-0.0 1.0) 5 / .
1.0 -0.0 / .
1e400 1e400 / .
0.0 1e400 / .
##> stdout esc noeol
\n\n inf\n\n -inf\n\n nan\n\n nan\n\n -0 0.2\n\n -inf\n\n nan\n\n 0\n\n 0\n

##> case: two real not-a-numbers divide to 1 in every family, either side the scalar
##> args: -q
##> stdin
1e400 1e400 - 1e400 1e400 - / .
(1e400 1e400) (1e400 1e400) - 1e400 1e400 - / .
1e400 1e400 - (1e400 1e400) (1e400 1e400) - / .
(1e400 1e400 1.5) (1e400 1e400 1.5) - (1e400 1e400 1.5) (1e400 1e400 1.5) - / .
(1e400 2) (1e400 1e400) - 1e400 1e400 - / .
1e400 1e400 - (1e400 2) (1e400 1e400) - / .
1e400 1e400 - 1.0 / .
1.0 1e400 1e400 - / .
1e400 1e400 - 2 / .
##> stdout esc noeol
\n\n 1\n\n 1 1\n\n 1 1\n\n 1 1 nan\n\n 1 nan\n\n 1 nan\n\n nan\n\n nan\n\n nan\n\n nan\n

##> case: hypercomplex quotients, fresh and in place
##> args: -q
##> stdin
1.5i-2 0.5i1.5 / .
1.5i-2 0 + 0.5i1.5 / .
(1.5i-2 1.5i-2) 0 + (0.5i1.5 0.5i1.5) 0 + / .
(1.5i-2 1.5i-2) (0.5i1.5 0.5i1.5) 0 + / .
1.5i-2 0.5i3 / .
1i2j-0.5k3 2i-1j0.5k1 / .
1i2j-0.5k3 0 + 2i-1j0.5k1 / .
1i2j-0.5k3 2i-1j0.5k1 0i0j0k0l1 + 0i0j0k0l1 - / .
##> stdout esc noeol
\n\n -0.9i-1.3\n\n -0.9i-1.3\n\n -0.9i-1.3 -0.9i-1.3\n\n -0.9i-1.3 -0.9i-1.3\n\n -0.5675675676i-0.5945945946\n\n 0.44i1.12j0.56k0.72\n\n 0.44i1.12j0.56k0.72\n\n 0.44i1.12j0.56k0.72\n\n 0.44i1.12j0.56k0.72\n

##> case: zero and infinite divisors of the hypercomplex kinds
##> args: -q
##> stdin
1.5i-2 0 / .
3 1i1 1i1 - / .
1i-2j0k4 0 / .
1i2j3k4 1i1j1k1 1i1j1k1 - / .
1i2j3k4l5m6n7o8 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 - / .
1i2j3k4 0i0j0k4 - 1e400 0i0j1 + 0i0j1 - / 0i0j0k1 + .
1i2j3k1 1e400 0i0j1 + 0i0j1 - / .
1e400 0i1 + 1e400 / 0i1 + .
##> stdout esc noeol
\n\n infi-inf\n\n naninan\n\n infi-infjnankinf\n\n naninanjnanknan\n\n naninanjnanknanlnanmnannnanonan\n\n naninanjnank1\n\n naninanjnanknan\n\n nani1\n\n nani1\n

##> case: nested values item by item, the dividend always on the left
##> args: -q
##> stdin
((6 9) 12) 3 / .
12 ((2 3) 4) / .
(12 6) (2 3) ENCLOSE / .
(12 6) 0 + (2 3) ENCLOSE / .
(2 3) ENCLOSE (4 8) / .
##> stdout esc noeol
\n\n  ( 2 3 )  4\n\n  ( 6 4 )  3\n\n  ( 6 4 )   ( 3 2 ) \n\n  ( 6 4 )   ( 3 2 ) \n\n  ( 0.5 0.75 )   ( 0.25 0.375 ) \n\n  ( 0.5 0.75 )   ( 0.25 0.375 ) \n

##> case: characters and shapes that do not conform are refused
##> args: -q
##> stdin
'ab' 2 / .
2 'ab' / .
(1 2) (1 2 3) / .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\n\n 1 2 3\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: DIVIDE\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: DIVIDE\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: DIVIDE\n

