EACH: a monadic FUNCTION runs once on every cell of its argument, in
storage order, two levels above the run that executes EACH; its results
make a value of the argument's shape.  The machine's checks before it.

##> case: a FUNCTION that leaves a scalar, over a vector, a matrix and a scalar
##> args: -q
##> stdin
(1 2 3) MONADIC 2 MULTIPLY ; EACH .
DEPTH .
(1 2 3 4 5 6)[2 3] MONADIC 10 ADD ; EACH .
SHAPE .
7 MONADIC 2 MULTIPLY ; EACH .
RANK .
##> stdout esc noeol
\n\n 2 4 6\n\n 1\n\n 11 12\n 13 14\n 15 16\n\n 2 3\n\n 14\n\n 0\n\n 0\n

##> case: every item is a scalar of its own cell's type: FLOOR floors the reals beside integers
##> args: -q
##> stdin
(1 2.5 -0.5) MONADIC FLOOR ; EACH .
(1 2.5 1i2 1i2j3k4 1i2j3k4l5m6n7o8 'a') MONADIC ; EACH .
##> stdout esc noeol
\n\n 1 2 -1\n\n 1 2.5 1i2 1i2j3k4 1i2j3k4l5m6n7o8 a\n\n 1 2.5 1i2 1i2j3k4 1i2j3k4l5m6n7o8 a\n

##> case: a FUNCTION that leaves an array makes every result cell a nested item
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] MONADIC DUPLICATE CATENATE ; EACH .
DUPLICATE SHAPE .
DISCARD DEPTH .
5 MONADIC DUPLICATE CATENATE ; EACH .
DUPLICATE RANK .
DISCARD DEPTH .
'abc' MONADIC DUPLICATE CATENATE ; EACH .
##> stdout esc noeol
\n\n  ( 1 1 )   ( 2 2 ) \n  ( 3 3 )   ( 4 4 ) \n  ( 5 5 )   ( 6 6 ) \n\n 2 3\n\n 2\n\n  ( 5 5 ) \n\n 0\n\n 2\n\n  aa   bb   cc \n\n  aa   bb   cc \n

##> case: nested items are handed over as their values; scalar results make a simple value, as deep as the literal of its cells
##> args: -q
##> stdin
((1 2) (3 4 5)) MONADIC SHAPE ; EACH .
((1 2) (3 4 5)) MONADIC FIRST ; EACH .
DEPTH .
('ab' 3) MONADIC ; EACH .
((1 2) (3 4 5)) MONADIC FIRST ; EACH (1 3) MATCH .
((1 (2 (3))) (4 5)) MONADIC SHAPE ; EACH DEPTH .
##> stdout esc noeol
\n\n  ( 2 )   ( 3 ) \n\n 1 3\n\n 1\n\n  ab  3\n\n 1\n\n 2\n\n 2\n

##> case: a nested matrix: every item, simple or nested, doubled in length
##> args: -q
##> stdin
((1 2) 'ab' 3.5 (4 5 6))[2 2] MONADIC DUPLICATE CATENATE ; EACH .
DUPLICATE SHAPE .
DISCARD DEPTH .
##> stdout esc noeol
\n\n  ( 1 2 1 2 )   abab \n  ( 3.5 3.5 )   ( 4 5 6 4 5 6 ) \n\n 2 2\n\n 2\n\n 2\n

##> case: a run that leaves nothing gives the empty vector; a run that leaves two keeps the lower one below the result
##> args: -q
##> stdin
7 (1 2) MONADIC DISCARD ; EACH .
DEPTH .
DISCARD .
(1 2 3) MONADIC DUPLICATE 10 ADD ; EACH .
DISCARD .
DISCARD .
DISCARD .
DISCARD .
##> stdout esc noeol
\n\n    .\n     .\n \n\n 1\n\n 7\n\n 11 12 13\n\n 3\n\n 2\n\n 1\n\n 7\n\n 7\n

##> case: a FUNCTION with locals finds them unset below its argument
##> args: -q
##> stdin
(1 2 3) VARS 1 MONADIC @L1 SET 5 L1 ADD ; EACH .
CLEAR (1 2) VARS 2 MONADIC L2 ; EACH .
CLEAR .
##> stdout esc noeol
\n\n 6 7 8\n At pc = 0, fp = -2, sp = 0, level = 2\n\n At pc = 0, fp = -2, sp = 0, level = 2\n\n\n 1 2\n-\n\n-\n\n
##> stderr esc noeol
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . LOCAL VARIABLE: L2\n\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . LOCAL VARIABLE: L2\n

##> case: an error of the machine ends only that run, two levels up; EACH goes on with what it left
##> args: -q
##> stdin
(1 2.5 0) MONADIC 5 SWAP COMPRESS ; EACH .
DISCARD .
MONADIC 5 SWAP COMPRESS ; @.c SET .
MONADIC .c EACH ; @.e SET .
(2.5) .e EXECUTE .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 2\n\n\n 5 2.5    .\n \n\n 5\n\n 5\n\n 5\n At pc = 2, fp = -1, sp = 1, level = 3\n\n\n 2.5\n\n 2.5\n
##> stderr esc noeol
\n4 - invalid left argument to compress/expand derived function.\n\nInstruction:\n . OPERATOR: COMPRESS\n\n4 - invalid left argument to compress/expand derived function.\n\nInstruction:\n . OPERATOR: COMPRESS\n

##> case: an error of a scalar function in the body abandons EACH; the records below stay
##> args: -q
##> stdin
9 (1 2) MONADIC 'a' ADD ; EACH .
##> stdout esc noeol
\nException processing:...\n At pc = 3, fp = 0, sp = 0, level = 0\n\n\n 9\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n

##> case: a FUNCTION left as a run's result is refused
##> args: -q
##> stdin
MONADIC ; @.g SET .
(1 2) MONADIC DISCARD .g ; EACH .
##> stdout esc noeol
\n-\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n\n MONADIC\n    ;\n\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: EACH\n

##> case: an argument without cells gives an empty value of its shape, and the FUNCTION never runs
##> args: -q
##> stdin
(1 2) 0 COMPRESS MONADIC 99 ; EACH .
SHAPE .
DISCARD .
(1 2) (0 3) RESHAPE MONADIC 99 ; EACH SHAPE .
DISCARD .
##> stdout esc noeol
\n\n.\n\n\n 0\n-\n\n\n 0 3\n-\n\n-\n\n

##> case: the machine's checks: 800, 990, 989 for niladic, triadic and NEADIC FUNCTIONs, 994 for a dyadic one and for an argument that is no array
##> args: -q
##> stdin
(1 2) 3 EACH .
CLEAR (1 2) NILADIC ; EACH .
CLEAR (1 2) TRIADIC ; EACH .
CLEAR (1 2) FUNCTION ; EACH .
CLEAR (1 2) DYADIC ADD ; EACH .
CLEAR MONADIC ; MONADIC ; EACH .
CLEAR MONADIC ; EACH .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n\n MONADIC\n    ;\n\n
##> stderr esc noeol
\n990 - only FUNCTIONs can be EACHed for now - implementation restriction.\n\nInstruction:\n . OPERATOR: EACH\n\n989 - only monadic or dyadic FUNCTIONs can be EACHed.\n\nInstruction:\n . OPERATOR: EACH\n\n989 - only monadic or dyadic FUNCTIONs can be EACHed.\n\nInstruction:\n . OPERATOR: EACH\n\n989 - only monadic or dyadic FUNCTIONs can be EACHed.\n\nInstruction:\n . OPERATOR: EACH\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: EACH\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: EACH\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: EACH\n

##> case: no room for the local slots: 806 abandons EACH
##> args: -q
##> stdin
9 (1 2) VARS 65535 MONADIC ; EACH .
##> stdout esc noeol
\nException processing:...\n At pc = 3, fp = 0, sp = 0, level = 0\n\n\n 9\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: EACH\n

##> case: a FUNCTION that EACHes itself for ever ends with 806 at the depth limit, and every level goes on
##> args: -q
##> stdin
MONADIC .r EACH ; @.r SET .
1 .r EACH .
##> stdout esc noeol
\n-\n\n At pc = 1, fp = 0, sp = 0, level = 1000\n\n\n 1\n\n 1\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: EACH\n

##> case: an argument held by nobody else takes the results in its own cells, also when a later item fails
##> args: -q
##> stdin
(1 2 3) 1 ADD MONADIC 2 MULTIPLY ; EACH .
(1 2) ENCLOSE (3 4) ENCLOSE CATENATE MONADIC 1 ADD ; EACH .
CLEAR (1 2) ENCLOSE 'xy' ENCLOSE CATENATE MONADIC 1 ADD ; EACH .
##> stdout esc noeol
\n\n 4 6 8\n\n  ( 2 3 )   ( 4 5 ) \nException processing:...\n At pc = 7, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n

##> case: the level between EACH and its runs is a frame of its own: an address taken in an earlier call at that level stays stale
##> args: -q
##> stdin
VARS 1 MONADIC DISCARD @L1 ; @.a SET .
5 .a EXECUTE @_adr SET .
(1 2) MONADIC _adr GET ; EACH .
CLEAR .
##> stdout esc noeol
\n-\n\n-\n\n At pc = 1, fp = -1, sp = 1, level = 2\n\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . OPERATOR: GET\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: EACH\n
