The ordering comparisons LESS, NOTLESS, GREATER and NOTGREATER: 1 where
the left cell lies below (above) the right one, and each complement 1
exactly where its function gives 0.  Two integers and two 8-bit characters
(by unsigned code) compare exactly; every other numeric pair by the
difference of the signed magnitudes, beyond the comparison tolerance 1e-7
(absolute).  A difference that is not a number makes LESS and GREATER 1.
1e400 is an infinity, 1e400 1e400 - not-a-number.  Every case ends with
the sentence of the end of input, which shows the top value once more,
and the final newline of quiet mode.

##> case: orientation in both scalar cases and between two arrays
##> args: -q
##> stdin
(1 2 3) 2 LESS .
2 (1 2 3) LESS .
(1 2 3) 2 NOTLESS .
2 (1 2 3) NOTLESS .
(1 2 3) 2 GREATER .
2 (1 2 3) GREATER .
(3 5 7 -1) 5 NOTGREATER .
5 (3 5 7 -1) NOTGREATER .
(1 2 3) (3 2 1) LESS .
(1 2 3) (3 2 1) NOTGREATER .
(1 2 3) (2) GREATER .
(1 2.5 3) 2 GREATER .
1 2 LESS .
2 2 NOTGREATER .
##> stdout esc noeol
\n\n 1 0 0\n\n 0 0 1\n\n 0 1 1\n\n 1 1 0\n\n 0 0 1\n\n 1 0 0\n\n 1 1 0 1\n\n 0 1 1 0\n\n 1 0 0\n\n 1 1 0\n\n 0 0 1\n\n 0 1 1\n\n 1\n\n 1\n\n 1\n

##> case: integers compare exactly over the whole 64-bit range, against reals by their nearest double (long literals are read as reals: 2^53 + 1 and 2^63 - 1 are made by adding)
##> args: -q
##> stdin
4611686018427387904 4611686018427387904 1 + LESS .
4611686018427387904 1 + 4611686018427387904 LESS .
4611686018427387904 4611686018427387904 1 + NOTLESS .
4611686018427387904 1 + 4611686018427387904 GREATER .
4611686018427387904 1 + 4611686018427387904 NOTGREATER .
4611686018427387904 4611686018427387904 1 - + 0 4611686018427387904 - 4611686018427387904 - GREATER .
0 4611686018427387904 - 4611686018427387904 - 4611686018427387904 4611686018427387904 1 - + NOTGREATER .
0 4611686018427387904 - 4611686018427387904 - 4611686018427387904 4611686018427387904 1 - + NOTLESS .
9007199254740992 1 + 9007199254740992.0 LESS .
9007199254740992 1 + 9007199254740992.0 NOTLESS .
9007199254740992 1 + 9007199254740992 GREATER .
9007199254740992 1 + 9007199254740992.0 GREATER .
9007199254740992 9007199254740992 1 + NOTLESS .
9007199254740992.0 9007199254740992 1 - GREATER .
9007199254740992 1 + 9007199254740992.0 NOTGREATER .
-1 -2 GREATER .
##> stdout esc noeol
\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0\n\n 1\n\n 1\n\n 0\n\n 0\n\n 1\n\n 1\n\n 0\n\n 0\n\n 1\n\n 1\n\n 1\n\n 1\n

##> case: the tolerance: at, just inside and just beyond 1e-7, never scaled
##> args: -q
##> stdin
1.0 1.00000005 LESS .
1.0 1.0000002 LESS .
1.0 1.0000001 LESS .
1.0 1.00000005 NOTLESS .
0.00000001 0.00000005 LESS .
1000000.0 1000000.0000002 LESS .
1.00000005 1 GREATER .
1.0000002 1 GREATER .
0.0000001 0 GREATER .
0.0000001000000000000001 0 GREATER .
0.0000001 0 NOTGREATER .
0 -0.0000001 GREATER .
0 -0.0000001000000000000001 NOTGREATER .
-0.0000001 0 NOTLESS .
-0.0000001000000000000001 0 NOTLESS .
0.99999995 1 NOTLESS .
0.9999998 1 NOTLESS .
4 4.0000001 NOTLESS .
5 4.9999999 NOTGREATER .
0.0000002 0.0 NOTGREATER .
##> stdout esc noeol
\n\n 0\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 0\n\n 1\n\n 0\n\n 1\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0\n\n 1\n\n 0\n\n 0\n\n 0\n\n 0\n\n 0\n

##> case: not-a-number, infinities and -0.0
##> args: -q
##> stdin
1e400 1e400 - 1.0 LESS .
1.0 1e400 1e400 - LESS .
1e400 1e400 - 1e400 1e400 - LESS .
1e400 1e400 - 1.0 NOTLESS .
1e400 1e400 - 1 GREATER .
1 1e400 1e400 - GREATER .
1 1e400 1e400 - NOTGREATER .
1e400 1e400 - 7 NOTGREATER .
(1e400 -1e400 1e400 1e308) (1e400 -1e400 -1e400 1e400) LESS .
(1e400 -1e400 1e400 1e308) (1e400 -1e400 -1e400 1e400) NOTLESS .
(1e400 -1e400 1e400 1e308) (1e400 -1e400 -1e400 1e400) GREATER .
(1e400 -1e400 1e400 1e308) (1e400 -1e400 -1e400 1e400) NOTGREATER .
1e400 1e308 GREATER .
1.0 1e400 NOTGREATER .
(-0.0 0.0) (0.0 -0.0) LESS .
(-0.0 0.0) (0.0 -0.0) NOTLESS .
(-0.0 0.0) 0 GREATER .
0 (-0.0 0.0) NOTGREATER .
##> stdout esc noeol
\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 1\n\n 0\n\n 0\n\n 1 1 0 1\n\n 0 0 1 0\n\n 1 1 1 0\n\n 0 0 0 1\n\n 1\n\n 1\n\n 0 0\n\n 1 1\n\n 0 0\n\n 1 1\n\n 1 1\n

##> case: signed magnitudes of complex numbers and quaternions
##> args: -q
##> stdin
3i4 4i3 LESS .
4i3 3i4 LESS .
3i4 5 LESS .
5 3i4 LESS .
3i4 5.0 NOTLESS .
0i-3 0 LESS .
-3i4 4.9 LESS .
0i0j-1k0 0 LESS .
3i4 5 GREATER .
3i4 4.9 GREATER .
-3i4 0 GREATER .
0 -3i4 GREATER .
0i-5 0 GREATER .
0i0j0k-5 0 GREATER .
0 0i0j0k-5 GREATER .
3i4 0i3j4k0 GREATER .
3i4 0i-3j4k0 GREATER .
0i-3j4k0 -5.0 NOTGREATER .
1e200i0 1e300 GREATER .
-1e200i0 -1e300 GREATER .
1e200i0 1e300 NOTLESS .
(6i0j0k0 0i3j4k0 1i0j0k0) 3i4 NOTLESS .
3i4 (6i0j0k0 0i3j4k0 1i0j0k0) NOTLESS .
(6i0j0k0 0i3j4k0) 3i4 GREATER .
(6i0j0k0 0i3j4k0) (3i4 3i4) GREATER .
(3 2.5 1i0 7) (3 3 3 3) NOTLESS .
(1i0j0k0 9i0j0k0 2i0j0k0) 5i0 NOTGREATER .
(1 9i0j0k0 2.0) 5i0 NOTGREATER .
(1 2.5i0) (2i0j0k0 2i0j0k0) NOTGREATER .
##> stdout esc noeol
\n\n 0\n\n 0\n\n 0\n\n 0\n\n 1\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 0\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 1 1 0\n\n 0 1 1\n\n 1 0\n\n 1 0\n\n 1 0 0 1\n\n 1 0 1\n\n 1 0 1\n\n 1 0\n\n 1 0\n

##> case: 8-bit characters by their unsigned codes
##> args: -q
##> stdin esc
'd' '\xC8' LESS .\n'\xC8' 'd' LESS .\n'a' 'a' LESS .\n'a' 'a' NOTLESS .\n'ab' 'a' GREATER .\n'a' 'ab' GREATER .\n'\xC8' 'A' GREATER .\n'A' '\xC8' NOTGREATER .\n'\xC8' 'A' NOTGREATER .\n'BA' ('A' 'A') GREATER .\n'ab' 'ba' NOTLESS .\n
##> stdout esc noeol
\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0 1\n\n 0 0\n\n 1\n\n 1\n\n 0\n\n 1 0\n\n 0 1\n\n 0 1\n

##> case: nested items: the left item stays on the left
##> args: -q
##> stdin
((5 1) 3) (2 2) GREATER .
(2 2) ((5 1) 3) GREATER .
((1 5) 3) 2 NOTGREATER .
2 ((1 5) 3) NOTGREATER .
((1 5) 3) 2 LESS .
2 ((1 5) 3) LESS .
((1 5) 3) 2 NOTLESS .
('a' 1) (('a' 'b') 2) LESS .
('a' 1) (('a' 'b') 2) NOTLESS .
(('a' 'b') 'c') 'bb' LESS .
'bb' (('a' 'c') 'a') LESS .
'b' (('a' 'c') 'z') LESS .
'b' (('a' 'c') 'z') GREATER .
(('a' 'c') 'z') 'b' NOTGREATER .
##> stdout esc noeol
\n\n  ( 1 0 )  1\n\n  ( 0 1 )  0\n\n  ( 1 0 )  0\n\n  ( 0 1 )  1\n\n  ( 1 0 )  0\n\n  ( 0 1 )  1\n\n  ( 0 1 )  1\n\n  ( 0 1 )  1\n\n  ( 1 0 )  0\n\n  ( 1 0 )  0\n\n  ( 0 1 )  0\n\n  ( 0 1 )  1\n\n  ( 1 0 )  0\n\n  ( 1 0 )  0\n\n  ( 1 0 )  0\n

##> case: refusals: characters against numbers in every family, characters beside nested cells, shapes
##> args: -q
##> stdin
'abc' 1 LESS .
(1 2.5) 'a' GREATER .
(1 2) 'ab' NOTLESS .
(1 2.5) ('a' 1) NOTGREATER .
('a' 1) (1 2) LESS .
(1 2) ('a' 1) GREATER .
('a' 1) (('a' 'b') 2) GREATER .
('a' 1) (('a' 'b') 2) NOTGREATER .
(('a' 'b') 'c') 'bb' GREATER .
'bb' (('a' 'c') 'a') NOTGREATER .
(1 2) (1 2 3) LESS .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\nException processing:...\n At pc = 2, fp = -21, sp = 21, level = 0\n\n\n 1 2 3\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LESS\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: GREATER\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTLESS\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTGREATER\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LESS\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: GREATER\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: GREATER\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTGREATER\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: GREATER\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTGREATER\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: LESS\n

##> case: the keywords and the symbols
##> args: -q
##> stdin esc
1 2 < .\n1 2 >= .\n1 2 => .\n1 2 ~< .\n1 2 > .\n1 2 <= .\n1 2 =< .\n1 2 ~> .\n1 2 \xC8 .\n1 2 \xC9 .\n2 1 NOTLESS .\n2 1 LESS .\n
##> stdout esc noeol
\n\n 1\n\n 0\n\n 0\n\n 0\n\n 0\n\n 1\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 0\n\n 0\n
