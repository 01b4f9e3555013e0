EQUIVALENT and NOTEQUIVALENT: two integers and two 8-bit characters are
compared exactly and give an integer; every other pair gives a real, the
degree 1 - d (NOTEQUIVALENT: the distance d itself) when the distance d of
the two cells is below the comparison tolerance 1e-7, else 0 (1).  The
first cell is the scalar side's (the right operand's for two scalars) and
the left one between two arrays: it decides where infinities of opposite
signs meet (+inf first against -inf is distance 0) and the not-a-number
rules of complex cells.  1e400 is an infinity, 1e400 1e400 - not-a-number.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.

##> case: exact pairs, graded degrees at and around the tolerance
##> args: -q
##> stdin esc
(1 2 3) 2 EQUAL .\n5 5 = .\n9007199254740992 1 + 9007199254740992 = .\n9007199254740992 1 + 9007199254740992.0 = .\n9007199254740992 1 + 9007199254740992.0 # .\n0.0 5e-8 = .\n0.0 5e-8 # .\n5 5.0000002 = .\n5 5.0000002 # .\n0.0 1e-7 = .\n0.0 1e-7 # .\n0.0 0.99e-7 = .\n0.0 0.99e-7 # .\n0.0 -0.0 # .\n5 5.0 # .\n(1 2.5) 1 # .\n'A' 'A' = .\n'AB' 'AC' # .\n
##> stdout esc noeol
\n\n 0 1 0\n\n 1\n\n 0\n\n 1\n\n 0\n\n 0.99999995\n\n 5e-08\n\n 0\n\n 1\n\n 0\n\n 1\n\n 0.999999901\n\n 9.9e-08\n\n 0\n\n 0\n\n 0 1\n\n 1\n\n 0 1\n\n 0 1\n

##> case: infinities and not-a-number: the first cell decides
##> args: -q
##> stdin esc
1e400 1e400 - 1e400 1e400 - = .\n1e400 1e400 - 1e400 1e400 - # .\n1e400 1e400 - 1.0 = .\n5 1e400 1e400 - # .\n1e400 -1e400 = .\n1e400 -1e400 # .\n-1e400 1e400 = .\n-1e400 1e400 # .\n(1e400 1e400) (-1e400 -1e400) = .\n(-1e400 -1e400) (1e400 1e400) = .\n(1e400 1e400) (-1e400 -1e400) # .\n-1e400 (1e400 1e400) = .\n(1e400 1e400) -1e400 = .\n1e400 (-1e400 -1e400) = .\n(-1e400 -1e400) 1e400 = .\n1e400 1e308 = .\n
##> stdout esc noeol
\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0\n\n 1\n\n 1\n\n 0\n\n 1 1\n\n 0 0\n\n 0 0\n\n 0 0\n\n 0 0\n\n 1 1\n\n 1 1\n\n 0\n\n 0\n

##> case: signed magnitudes of hypercomplex cells, flat cells by their first part
##> args: -q
##> stdin esc
3i4 4i3 = .\n3i4 5 = .\n3i4 -5 = .\n3i-4 5 # .\n-3i4 5 = .\n0i-5 -5 = .\n0i-5 -3i4 = .\n1i2j2k4 5 = .\n0i0j0k-5 -5.0 # .\n3i4 4i3j0k0 = .\n5 -5i0j0k0 = .\n5 0i0j0k5 = .\n1e400i0 1e400i0 = .\n1e400i0 1e400i0 # .\n1e400 1e400i0 = .\n1e400i2 1e400i0 - 1e400i2 1e400i0 - = .\n1e400i1e400 1e400i1e400 - 1e400i7 1e400i0 - = .\n1e400i7 1e400i0 - 1e400i1e400 1e400i1e400 - = .\n1e400i7 1e400i0 - 1e400i1e400 1e400i1e400 - # .\n1e400i0j0k0 1e400i0j0k0 - 1e400i0j0k0 1e400i0j0k0 - = .\n1e400i4 1e400i0 - 1e400i4j0k0 1e400i0j0k0 - = .\n1i2j3k4 1i2j3k4l0 = .\n5 5i0j0k0l0 = .\n
##> stdout esc noeol
\n\n 1\n\n 1\n\n 0\n\n 0\n\n 0\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 0\n\n 1\n\n 0\n\n 1\n\n 1\n\n 1\n\n 0\n\n 1\n\n 0\n\n 0\n\n 1\n\n 1\n\n 1\n\n 1\n

##> case: nested items: the scalar side's item is the nested call's left operand
##> args: -q
##> stdin esc
(1 (2 3) 4) 2 = .\n2 (1 (2 3) 4) # .\n(1e400 -1e400) ENCLOSE (-1e400 1e400) ENCLOSE = .\n((1e400 -1e400) 1) ((-1e400 1e400) 1) = .\n
##> stdout esc noeol
\n\n 0  ( 1 0 )  0\n\n 1  ( 0 1 )  1\n\n  ( 0 1 ) \n\n  ( 1 0 )  1\n\n  ( 1 0 )  1\n

##> case: the refusals of each loop family: characters against numbers, octonions, shapes
##> args: -q
##> stdin esc
'abc' 1 = .\n(1 2.5) 'a' # .\n(1 2) 'ab' = .\n(1 2) (1 2 3) = .\n1i0j0k0l1 (1 2.5) # .\n(1 2) (1i0j0k0l1 1i0j0k0l2) # .\n(1i0j0k0l1 1i0j0k0l2) (1 2) # .\n(1i0j0k0l1 1i0j0k0l2) (1.5 2.5) # .\n(1i0j0k0l1 2.5) (1 2.5) # .\n(1 2.5) ('a' 1) = .\n
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\n\n a 1\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: EQUIVALENT\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: EQUIVALENT\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: EQUIVALENT\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: EQUIVALENT\n

##> case: octonions are compared by EQUIVALENT
##> args: -q
##> stdin esc
1i0j0k0l1 (1 2.5) = .\n(1i0j0k0l1 2i0j0k0l0) (1 2) = .\n
##> stdout esc noeol
\n\n 0 0\n\n 0 1\n\n 0 1\n

##> case: the keywords and the symbols
##> args: -q
##> stdin esc
2 2 EQUIVALENT .\n2 2 EQUAL .\n2 2 = .\n2 3 NOTEQUIVALENT .\n2 3 NOTEQUAL .\n2 3 # .\n2 3 ~= .\n2 3 \xBD .\n
##> stdout esc noeol
\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n

