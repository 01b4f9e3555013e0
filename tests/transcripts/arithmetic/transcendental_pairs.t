The pair table that POWER, LOGARITHM and BINOMIAL share: a quaternion or
octonion is an implementation restriction (994) in every family, before any
cell of the other side is read when it is the scalar side or the first
cell of a side dispatched once; beside a nested cell met first the pair
recurses and the call below refuses it; between two arrays of one type
each only a hypercomplex left array against an integer right array is a
restriction and every other hypercomplex pair is incompatible (162).  The
run is abandoned at each refusal, leaving both operands on the stack.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.  The dump of a POWER
instruction is " POWER" without a line end.

##> case: POWER: the refusals of every family
##> args: -q
##> stdin
1i2j3k4 (1 2.5) POWER .
2 (1 1i2j3k4) POWER .
(1 2) ENCLOSE (1 1i2j3k4) POWER .
1i2j3k4 (1 2) POWER .
(1 2) 1i0j0k0l1 POWER .
(1i2j3k4 1i2j3k4) (2 3) POWER .
(1i2j3k4 1i2j3k4) (2.5 3.5) POWER .
(2 3) (1i2j3k4 1i2j3k4) POWER .
(1i2 1i2) (1i2j3k4 1i2j3k4) POWER .
(1 2.5 1i2j3k4) (1 2.5 3) POWER .
(1 2.5 3) (1 2.5 1i2j3k4) POWER .
(1 2.5) (1i2j3k4 1i2j3k4) POWER .
(1i2j3k4 1i2j3k4) (1 2.5) POWER .
((1 2) 3) (1i2j3k4 2.5) POWER .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 3, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\nException processing:...\n At pc = 2, fp = -21, sp = 21, level = 0\n\nException processing:...\n At pc = 2, fp = -23, sp = 23, level = 0\n\nException processing:...\n At pc = 2, fp = -25, sp = 25, level = 0\n\nException processing:...\n At pc = 2, fp = -27, sp = 27, level = 0\n\n\n 1i2j3k4 2.5\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n POWER\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n POWER\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER

##> case: LOGARITHM: the refusals of every family
##> args: -q
##> stdin
1i2j3k4 (1 2.5) LOGARITHM .
2 (1 1i2j3k4) LOGARITHM .
(1 2) ENCLOSE (1 1i2j3k4) LOGARITHM .
1i2j3k4 (1 2) LOGARITHM .
(1 2) 1i0j0k0l1 LOGARITHM .
(1i2j3k4 1i2j3k4) (2 3) LOGARITHM .
(1i2j3k4 1i2j3k4) (2.5 3.5) LOGARITHM .
(2 3) (1i2j3k4 1i2j3k4) LOGARITHM .
(1i2 1i2) (1i2j3k4 1i2j3k4) LOGARITHM .
(1 2.5 1i2j3k4) (1 2.5 3) LOGARITHM .
(1 2.5 3) (1 2.5 1i2j3k4) LOGARITHM .
(1 2.5) (1i2j3k4 1i2j3k4) LOGARITHM .
(1i2j3k4 1i2j3k4) (1 2.5) LOGARITHM .
((1 2) 3) (1i2j3k4 2.5) LOGARITHM .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 3, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\nException processing:...\n At pc = 2, fp = -21, sp = 21, level = 0\n\nException processing:...\n At pc = 2, fp = -23, sp = 23, level = 0\n\nException processing:...\n At pc = 2, fp = -25, sp = 25, level = 0\n\nException processing:...\n At pc = 2, fp = -27, sp = 27, level = 0\n\n\n 1i2j3k4 2.5\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n

##> case: BINOMIAL: the refusals of every family
##> args: -q
##> stdin
1i2j3k4 (1 2.5) BINOMIAL .
2 (1 1i2j3k4) BINOMIAL .
(1 2) ENCLOSE (1 1i2j3k4) BINOMIAL .
1i2j3k4 (1 2) BINOMIAL .
(1 2) 1i0j0k0l1 BINOMIAL .
(1i2j3k4 1i2j3k4) (2 3) BINOMIAL .
(1i2j3k4 1i2j3k4) (2.5 3.5) BINOMIAL .
(2 3) (1i2j3k4 1i2j3k4) BINOMIAL .
(1i2 1i2) (1i2j3k4 1i2j3k4) BINOMIAL .
(1 2.5 1i2j3k4) (1 2.5 3) BINOMIAL .
(1 2.5 3) (1 2.5 1i2j3k4) BINOMIAL .
(1 2.5) (1i2j3k4 1i2j3k4) BINOMIAL .
(1i2j3k4 1i2j3k4) (1 2.5) BINOMIAL .
((1 2) 3) (1i2j3k4 2.5) BINOMIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 3, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\nException processing:...\n At pc = 2, fp = -21, sp = 21, level = 0\n\nException processing:...\n At pc = 2, fp = -23, sp = 23, level = 0\n\nException processing:...\n At pc = 2, fp = -25, sp = 25, level = 0\n\nException processing:...\n At pc = 2, fp = -27, sp = 27, level = 0\n\n\n 1i2j3k4 2.5\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n
