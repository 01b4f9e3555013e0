MASK: a monadic FUNCTION runs on the neighbourhood of every data position,
the products of the mask's cells with the data cells around it (outside
cells 0, or wrapped with WRAP, or mirrored with REFLECT); its results make a
value of the data's shape.  The machine's checks before it.

##> case: the three border rules: a sum of three neighbours
##> args: -q
##> stdin
MONADIC DUPLICATE FIRST SWAP REST DUPLICATE FIRST SWAP REST FIRST ADD ADD ; @.sum3 SET .
(1 2 3 4 5) (1 1 1) .sum3 MASK .
(1 2 3 4 5) (1 1 1) .sum3 WRAP MASK .
(1 2 3 4 5) (1 1 1) .sum3 REFLECT MASK .
##> stdout esc noeol
\n-\n\n\n 3 6 9 12 9\n\n 8 6 9 12 10\n\n 5 6 9 12 13\n\n 5 6 9 12 13\n

##> case: the neighbourhoods of an odd extent, each mask cell on its own offset
##> args: -q
##> stdin
(1 2 3 4 5) (1 2 3) MONADIC ; MASK .
(1 2 3 4 5) (1 2 3) MONADIC ; WRAP MASK .
(1 2 3 4 5) (1 2 3) MONADIC ; REFLECT MASK .
##> stdout esc noeol
\n\n  ( 0 2 6 )   ( 1 4 9 )   ( 2 6 12 )   ( 3 8 15 )   ( 4 10 0 ) \n\n  ( 5 2 6 )   ( 1 4 9 )   ( 2 6 12 )   ( 3 8 15 )   ( 4 10 3 ) \n\n  ( 2 2 6 )   ( 1 4 9 )   ( 2 6 12 )   ( 3 8 15 )   ( 4 10 12 ) \n\n  ( 2 2 6 )   ( 1 4 9 )   ( 2 6 12 )   ( 3 8 15 )   ( 4 10 12 ) \n

##> case: an even extent under a mask one longer: every wrap and reflection lands inside
##> args: -q
##> stdin
(1 2 3 4) (1 1 1 1 1) MONADIC ; MASK .
(1 2 3 4) (1 1 1 1 1) MONADIC ; WRAP MASK .
(1 2 3 4) (1 1 1 1 1) MONADIC ; REFLECT MASK .
##> stdout esc noeol
\n\n  ( 0 0 1 2 3 )   ( 0 1 2 3 4 )   ( 1 2 3 4 0 )   ( 2 3 4 0 0 ) \n\n  ( 3 4 1 2 3 )   ( 4 1 2 3 4 )   ( 1 2 3 4 1 )   ( 2 3 4 1 2 ) \n\n  ( 3 2 1 2 3 )   ( 2 1 2 3 4 )   ( 1 2 3 4 3 )   ( 2 3 4 3 2 ) \n\n  ( 3 2 1 2 3 )   ( 2 1 2 3 4 )   ( 1 2 3 4 3 )   ( 2 3 4 3 2 ) \n

##> case: matrices: a 3 by 3 mask over data of extents 3 and 2, by the three rules, and over 4 and 3
##> args: -q
##> stdin
(1 2 3 4 5 6)[3 2] (1 1 1 1 1 1 1 1 1)[3 3] MONADIC RAVEL ; MASK .
(1 2 3 4 5 6)[3 2] (1 1 1 1 1 1 1 1 1)[3 3] MONADIC RAVEL ; WRAP MASK .
(1 2 3 4 5 6)[3 2] (1 1 1 1 1 1 1 1 1)[3 3] MONADIC RAVEL ; REFLECT MASK .
(1 2 3 4 5 6 7 8 9 10 11 12)[4 3] (1 1 1 1 1 1 1 1 1)[3 3] MONADIC RAVEL ; MASK .
SHAPE .
(1 2 3 4 5 6)[3 2] (1 1 1 1 1 1 1 1 1)[3 3] MONADIC SHAPE ; MASK .
##> stdout esc noeol
\n\n  ( 0 0 0 0 1 2 0 4 5 )   ( 0 0 0 1 2 3 4 5 6 )   ( 0 0 0 2 3 0 5 6 0 ) \n  ( 0 1 2 0 4 5 0 0 0 )   ( 1 2 3 4 5 6 0 0 0 )   ( 2 3 0 5 6 0 0 0 0 ) \n\n  ( 6 4 5 3 1 2 6 4 5 )   ( 4 5 6 1 2 3 4 5 6 )   ( 5 6 4 2 3 1 5 6 4 ) \n  ( 3 1 2 6 4 5 3 1 2 )   ( 1 2 3 4 5 6 1 2 3 )   ( 2 3 1 5 6 4 2 3 1 ) \n\n  ( 5 4 5 2 1 2 5 4 5 )   ( 4 5 6 1 2 3 4 5 6 )   ( 5 6 5 2 3 2 5 6 5 ) \n  ( 2 1 2 5 4 5 2 1 2 )   ( 1 2 3 4 5 6 1 2 3 )   ( 2 3 2 5 6 5 2 3 2 ) \n\n  ( 0 0 0 0 1 2 0 5 6 )   ( 0 0 0 1 2 3 5 6 7 )   ( 0 0 0 2 3 4 6 7 8 )   ( 0 0 0 3 4 0 7 8 0 ) \n  ( 0 1 2 0 5 6 0 9 10 )   ( 1 2 3 5 6 7 9 10 11 )   ( 2 3 4 6 7 8 10 11 12 )   ( 3 4 0 7 8 0 11 12 0 ) \n  ( 0 5 6 0 9 10 0 0 0 )   ( 5 6 7 9 10 11 0 0 0 )   ( 6 7 8 10 11 12 0 0 0 )   ( 7 8 0 11 12 0 0 0 0 ) \n\n 4 3\n\n  ( 3 3 )   ( 3 3 )   ( 3 3 ) \n  ( 3 3 )   ( 3 3 )   ( 3 3 ) \n\n  ( 3 3 )   ( 3 3 )   ( 3 3 ) \n  ( 3 3 )   ( 3 3 )   ( 3 3 ) \n

##> case: a scalar mask over scalar data: one neighbourhood, the one product
##> args: -q
##> stdin
5 3 MONADIC ; MASK .
RANK .
5 3 MONADIC 1 ADD ; WRAP MASK .
##> stdout esc noeol
\n\n 15\n\n 0\n\n 16\n\n 16\n

##> case: character masks keep or blank the data's characters; a character mask over numbers gives its own character; a real weight of 0.5 (or a real 0.5 under a character) is no truth and gives a blank
##> args: -q
##> stdin
'abcde' '* *' MONADIC ; MASK .
'abcde' '* *' MONADIC ; WRAP MASK .
(1 0 -3) '+++' MONADIC ; MASK .
'abc' (0.4 0.6 2.5) MONADIC ; WRAP MASK .
'ab' (0 1 5) MONADIC ; REFLECT MASK .
'a' RAVEL 0.5 RAVEL MONADIC ; MASK .
0.5 RAVEL '*' RAVEL MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 0  b )   a c   b d   c e   ( d  0 ) \n\n  e b   a c   b d   c e   d a \n\n  ( 0 +  )   + +   (  + 0 ) \n\n   ab    bc    ca \n\n   ab    ba \n\n    \n\n    \n\n    \n

##> case: complex and quaternion products, the zero mask cells, and an infinity beside a quaternion of zeros
##> args: -q
##> stdin
(1i2 2 3) (0i1 1 2i1) MONADIC ; MASK .
(1i2) (0i0j1k0) MONADIC ; MASK .
(inf 2.5) (0) MONADIC ; MASK .
(inf 2.5) (0i0) MONADIC ; MASK .
(inf 2.5) (0i0j0k0) MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 0 1i2 4i2 )   ( -2i1 2 6i3 )   ( 0i2 3 0 ) \n\n  ( 0i0j1k2 ) \n\n  ( 0 )   ( 0 ) \n\n  ( 0 )   ( 0 ) \n\n  ( naninanjnanknan )   ( 0 ) \n\n  ( naninanjnanknan )   ( 0 ) \n

##> case: integer products are exact: 2^62 stays an integer, a larger product becomes a real
##> args: -q
##> stdin
(2305843009213693952 1) (2) MONADIC ; MASK .
(2305843009213693952 1) (3) MONADIC ; MASK .
(-2305843009213693952 1) (2) MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 4611686018427387904 )   ( 2 ) \n\n  ( 6.917529028e+18 )   ( 3 ) \n\n  ( -4611686018427387904 )   ( 2 ) \n\n  ( -4611686018427387904 )   ( 2 ) \n

##> case: a complex mask cell beside an octonion goes through MULTIPLY and gives a nested item; an octonion mask cell beside a complex one is refused
##> args: -q
##> stdin
(1i2j3k4l5m6n7o8) (0i1) MONADIC ; MASK .
DEPTH .
CLEAR (1i2) (1i2j3k4l5m6n7o8) MONADIC ; MASK .
##> stdout esc noeol
\n\n  (  -2i1j4k-3l6m-5n-8o7  ) \n\n 2\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\n\n 1i2\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MASK\n

##> case: nested data cells and nested mask cells multiply through MULTIPLY; the neighbourhood is as deep as its items make it
##> args: -q
##> stdin
((1 2) 3 4) (1 10 100) MONADIC ; MASK .
((1 2) 3 4) (1 10 100) MONADIC DEPTH ; MASK .
(1 2 3) ((1 2) 1 1) MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 0  ( 10 20 )  300 )   (  ( 1 2 )  30 400 )   ( 3 40 0 ) \n\n 2 2 1\n\n  ( 0 1 2 )   (  ( 1 2 )  2 3 )   (  ( 2 4 )  3 0 ) \n\n  ( 0 1 2 )   (  ( 1 2 )  2 3 )   (  ( 2 4 )  3 0 ) \n

##> case: neighbourhoods of nested data giving scalars make a simple value, the value its literal makes
##> args: -q
##> stdin
((1 2) 3 4) (1 10 100) MONADIC DEPTH ; MASK DEPTH .
((1 2) 3 4) (1 10 100) MONADIC DEPTH ; MASK (2 2 1) MATCH .
##> stdout esc noeol
\n\n 1\n\n 1\n\n 1\n

##> case: errors of the products abandon MASK and leave the data: a character mask beside a nested cell, a character times 2
##> args: -q
##> stdin
((1 2) 3 4) '***' MONADIC ; MASK .
CLEAR 'abc' ((2 2) 1 1) MONADIC ; MASK .
##> stdout esc noeol
\nException processing:...\n At pc = 3, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\n\nabc\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MASK\n\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MASK\n

##> case: runs that leave nothing give empty vectors; runs that leave two keep the extras, and the one below the result goes
##> args: -q
##> stdin
9 (1 2 3) (1 1 1) MONADIC DISCARD ; MASK .
DISCARD .
(1 2 3) (1 1 1) MONADIC DUPLICATE ; MASK .
DISCARD .
DISCARD .
DISCARD .
DISCARD .
##> stdout esc noeol
\n\n    .\n     .\n     .\n \n\n 9\n\n  ( 0 1 2 )   ( 1 2 3 )   ( 2 3 0 ) \n\n 1 2 3\n\n 0 1 2\n\n 1 2 3\n\n 9\n\n 9\n

##> case: a FUNCTION with a local; a machine error ends only its run; a scalar function's error abandons MASK
##> args: -q
##> stdin
(1 2 3) (1 1 1) VARS 1 MONADIC @L1 SET L1 SHAPE ; MASK .
CLEAR (1 2) (1 1 1) MONADIC DISCARD ADD ; MASK .
CLEAR 9 (1 2) (1 1 1) MONADIC 'a' ADD ; MASK .
##> stdout esc noeol
\n\n  ( 3 )   ( 3 )   ( 3 ) \n At pc = 1, fp = 1, sp = -1, level = 2\n\n At pc = 1, fp = 1, sp = -1, level = 2\n\n\n    .\n     .\n \nException processing:...\n At pc = 5, fp = -1, sp = 1, level = 0\n\n\n 1 2\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n

##> case: data without cells gives an empty value of its shape, and the FUNCTION never runs
##> args: -q
##> stdin
(1 2) 0 COMPRESS (1) MONADIC 99 ; MASK .
SHAPE .
DISCARD .
##> stdout esc noeol
\n\n.\n\n\n 0\n-\n\n-\n\n

##> case: the machine's checks: 800, 986, 987, 985, 994, and with the FUNCTION popped 984 and 983
##> args: -q
##> stdin
(1 1 1) MONADIC ; MASK .
CLEAR (1 2 3) (1 1 1) 5 MASK .
CLEAR (1 2 3) (1 1 1) DYADIC ADD ; MASK .
CLEAR (1 2 3) (1 1 1) NILADIC ; MASK .
CLEAR (1 2 3) (1 1 1 1 1 1 1 1 1)[3 3] MONADIC ; MASK .
CLEAR MONADIC ; MONADIC ; MONADIC ; MASK .
CLEAR (1 2 3) (1 1) MONADIC ; MASK .
CLEAR (1 2 3) (1 1 1 1 1) MONADIC ; MASK .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 4, fp = -2, sp = 2, level = 0\n\n At pc = 4, fp = -2, sp = 2, level = 0\n\n At pc = 4, fp = -2, sp = 2, level = 0\n\n At pc = 4, fp = -2, sp = 2, level = 0\n\n At pc = 4, fp = -2, sp = 2, level = 0\n\n At pc = 4, fp = -1, sp = 1, level = 0\n\n At pc = 4, fp = -1, sp = 1, level = 0\n\n\n 1 1 1 1 1\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: MASK\n\n986 - only FUNCTIONs can be MASKed for now - implementation restriction.\n\nInstruction:\n . OPERATOR: MASK\n\n987 - only monadic FUNCTIONs can be MASKed.\n\nInstruction:\n . OPERATOR: MASK\n\n987 - only monadic FUNCTIONs can be MASKed.\n\nInstruction:\n . OPERATOR: MASK\n\n985 - the ranks of the mask and the data must be the same.\n\nInstruction:\n . OPERATOR: MASK\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MASK\n\n984 - the length of each mask dimension must be odd.\n\nInstruction:\n . OPERATOR: MASK\n\n983 - the length of the mask in each dimension may not be bigger than the appropriate data dimension + 1.\n\nInstruction:\n . OPERATOR: MASK\n

##> case: no room for the local slots: 806 abandons MASK and leaves the data
##> args: -q
##> stdin
(1 2) (1 1 1) VARS 65535 MONADIC ; MASK .
##> stdout esc noeol
\nException processing:...\n At pc = 3, fp = 0, sp = 0, level = 0\n\n\n 1 2\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: MASK\n

##> case: the rest of the product table: octonions scaled on either side, quaternion products, the pairs refused with 994
##> args: -q
##> stdin
(1i2j3k4l5m6n7o8) (2) MONADIC ; MASK .
(2) (1i2j3k4l5m6n7o8) MONADIC ; MASK .
(1i2j3k4) (0.5) MONADIC ; MASK .
(1i2j3k4) (0i0j1k0) MONADIC ; MASK .
(1i2j3k4l5m6n7o8) (0i0j1k0) MONADIC ; MASK .
CLEAR (1i2j3k4l5m6n7o8) (1i2j3k4l5m6n7o8) MONADIC ; MASK .
CLEAR (1i2) ('*') MONADIC ; MASK .
CLEAR ('a') (1i1) MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 2i4j6k8l10m12n14o16 ) \n\n  ( 2i4j6k8l10m12n14o16 ) \n\n  ( 0.5i1j1.5k2 ) \n\n  ( -3i-4j1k2 ) \n\n  (  -3i-4j1k2l7m8n-5o-6  ) \nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\n\na\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MASK\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MASK\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MASK\n
