IDENTICAL and NOTIDENTICAL: 1 (0) where two cells hold the same number
or character, else 0 (1), with no tolerance.  Integers are compared by
their 64 bits, an integer against any other number by its nearest double;
doubles are identical when equal, both not-a-number, or both infinite with
the leading one not less than the other; components only one cell has must
be 0.  The first cell leads, except that a complex cell leads against any
other number and a quaternion or octonion against a real.  The first cell
is the scalar side's (the right operand's for two scalars) and the left one
between two arrays.  1e400 is an infinity, 1e400 1e400 - not-a-number.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.

##> case: integers, reals and components exactly
##> args: -q
##> stdin esc
3 3.0 == .\n3 3.5 == .\n3 3.5 ## .\n9007199254740992 1 + 9007199254740992.0 == .\n9007199254740992 1 + 9007199254740992 == .\n-1 4294967295 == .\n4294967296 0 ## .\n1e400 1e400 - 1e400 1e400 - == .\n1e400 1e400 - 1.0 ## .\n0.0 -0.0 == .\n5 5i0 == .\n5 5i1e400 0i1e400 - == .\n5 5i1e400 0i1e400 - = .\n5.0 5i0j0k0l0 == .\n5.0 5i0j0k0l1e-300 == .\n(1i2j3k4 1i2j3k4 1i2j3k4) (1i2j3k4 2i2j3k4 1i2j3k4) == .\n(1i2j3k4 1.0) (1i2j3k4 1i0j0k0) ## .\n(1i2j3k4 1.0) (1i2j3k4 2i0j0k0) ## .\n1i2j3k4 1i2j3k4l0 == .\n'A' 'A' == .\n'A' 'B' ## .\n
##> stdout esc noeol
\n\n 1\n\n 0\n\n 1\n\n 1\n\n 0\n\n 0\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0\n\n 1 0 1\n\n 0 0\n\n 0 1\n\n 1\n\n 1\n\n 1\n\n 1\n

##> case: infinities: the leading cell decides
##> args: -q
##> stdin esc
(1e400 1) (-1e400 1) == .\n(-1e400 1) (1e400 1) == .\n(1e400 1) (-1e400 1) ## .\n(-1e400 1) (1e400 1) ## .\n-1e400 (1e400 1e400) == .\n(1e400 1e400) -1e400 == .\n-1e400 (1e400 1e400) ## .\n(1e400 1e400) -1e400 ## .\n-1e400i0 1e400 == .\n1e400i0 -1e400 == .\n1e400 -1e400i0 == .\n-1e400 1e400i0 == .\n(1e400i0 1e400i0) -1e400 == .\n-1e400 (1e400i0 1e400i0) ## .\n
##> stdout esc noeol
\n\n 1 1\n\n 0 1\n\n 0 0\n\n 1 0\n\n 0 0\n\n 0 0\n\n 1 1\n\n 1 1\n\n 0\n\n 1\n\n 0\n\n 1\n\n 1 1\n\n 0 0\n\n 0 0\n

##> case: nested items: the scalar side's item is the nested call's left operand
##> args: -q
##> stdin esc
5 (5 6) ENCLOSE == .\n5 (5 6) ENCLOSE ## .\n(1e400 -1e400) ENCLOSE (-1e400 1e400) ENCLOSE ## .\n((1e400 -1e400) 1) ((-1e400 1e400) 1) ## .\n
##> stdout esc noeol
\n\n  ( 1 0 ) \n\n  ( 0 1 ) \n\n  ( 1 0 ) \n\n  ( 0 1 )  0\n\n  ( 0 1 )  0\n

##> case: the refusals of each loop family
##> args: -q
##> stdin esc
'A' 65 == .\n(1 2.5) 'a' ## .\n(1 2) 'ab' == .\n(1 2) (1 2 3) ## .\n(1 2.5) ('a' 1) == .\n
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\n\n a 1\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: IDENTICAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTIDENTICAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: IDENTICAL\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: NOTIDENTICAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: IDENTICAL\n

##> case: the keywords and the symbols
##> args: -q
##> stdin esc
2 2 IDENTICAL .\n2 2 == .\n2 3 NOTIDENTICAL .\n2 3 ## .\n2 3 ~== .\n
##> stdout esc noeol
\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n

