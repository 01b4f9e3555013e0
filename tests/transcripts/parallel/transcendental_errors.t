A refusal met in the split work of POWER, LOGARITHM and BINOMIAL: one
message, the one the serial loops give for the first refused element,
whatever the slots (one, 16 with -c2, 7 with -c7 -th1); a shared operand
stays as it was; an operand written in place keeps the results before the
refused element and its own cells after it, also when the work would be
split; two arrays of one type each are refused before any cell is written.
Every case ends with the sentence of the end of input, which shows the top
value once more, and the final newline of quiet mode.  The dump of a POWER
instruction is " POWER" without a line end.

##> case: POWER: a refusal in the middle of the work, fresh and in place, and two arrays of one type, one slot
##> args: -q
##> stdin
(2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE @_g SET _g 2 POWER .
DISCARD .
CLEAR (2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE 0 + 2 POWER .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] POWER .
CLEAR (1i2j3k4)[40] (2 3)[40] POWER .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER

##> case: POWER: a refusal in the middle of the work, fresh and in place, and two arrays of one type, 16 slots
##> args: -q -c2
##> stdin
(2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE @_g SET _g 2 POWER .
DISCARD .
CLEAR (2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE 0 + 2 POWER .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] POWER .
CLEAR (1i2j3k4)[40] (2 3)[40] POWER .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER

##> case: POWER: a refusal in the middle of the work, fresh and in place, and two arrays of one type, 7 slots
##> args: -q -c7 -th1
##> stdin
(2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE @_g SET _g 2 POWER .
DISCARD .
CLEAR (2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE 0 + 2 POWER .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] POWER .
CLEAR (1i2j3k4)[40] (2 3)[40] POWER .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 4 0.25 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n POWER\n994 - implementation restriction.\n\nInstruction:\n POWER

##> case: LOGARITHM: a refusal in the middle of the work, fresh and in place, and two arrays of one type, one slot
##> args: -q
##> stdin
(2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE @_g SET _g 2 LOGARITHM .
DISCARD .
CLEAR (2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE 0 + 2 LOGARITHM .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] LOGARITHM .
CLEAR (1i2j3k4)[40] (2 3)[40] LOGARITHM .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n

##> case: LOGARITHM: a refusal in the middle of the work, fresh and in place, and two arrays of one type, 16 slots
##> args: -q -c2
##> stdin
(2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE @_g SET _g 2 LOGARITHM .
DISCARD .
CLEAR (2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE 0 + 2 LOGARITHM .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] LOGARITHM .
CLEAR (1i2j3k4)[40] (2 3)[40] LOGARITHM .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n

##> case: LOGARITHM: a refusal in the middle of the work, fresh and in place, and two arrays of one type, 7 slots
##> args: -q -c7 -th1
##> stdin
(2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE @_g SET _g 2 LOGARITHM .
DISCARD .
CLEAR (2 0.5)[20] 1i2j3k4 CATENATE (2 0.5)[19] CATENATE 0 + 2 LOGARITHM .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] LOGARITHM .
CLEAR (1i2j3k4)[40] (2 3)[40] LOGARITHM .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1 1i2j3k4 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2 0.5 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: LOGARITHM\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: LOGARITHM\n

##> case: BINOMIAL: a refusal in the middle of the work, fresh and in place, and two arrays of one type, one slot
##> args: -q
##> stdin
(2 3.0)[20] 1i2j3k4 CATENATE (2 3.0)[19] CATENATE @_g SET _g 5 BINOMIAL .
DISCARD .
CLEAR (2 3.0)[20] 1i2j3k4 CATENATE (2 3.0)[19] CATENATE 0 + 5 BINOMIAL .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] BINOMIAL .
CLEAR (1i2j3k4)[40] (2 3)[40] BINOMIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 1i2j3k4 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 1i2j3k4 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n

##> case: BINOMIAL: a refusal in the middle of the work, fresh and in place, and two arrays of one type, 16 slots
##> args: -q -c2
##> stdin
(2 3.0)[20] 1i2j3k4 CATENATE (2 3.0)[19] CATENATE @_g SET _g 5 BINOMIAL .
DISCARD .
CLEAR (2 3.0)[20] 1i2j3k4 CATENATE (2 3.0)[19] CATENATE 0 + 5 BINOMIAL .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] BINOMIAL .
CLEAR (1i2j3k4)[40] (2 3)[40] BINOMIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 1i2j3k4 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 1i2j3k4 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n

##> case: BINOMIAL: a refusal in the middle of the work, fresh and in place, and two arrays of one type, 7 slots
##> args: -q -c7 -th1
##> stdin
(2 3.0)[20] 1i2j3k4 CATENATE (2 3.0)[19] CATENATE @_g SET _g 5 BINOMIAL .
DISCARD .
CLEAR (2 3.0)[20] 1i2j3k4 CATENATE (2 3.0)[19] CATENATE 0 + 5 BINOMIAL .
DISCARD .
CLEAR (2 3)[40] (1i2j3k4)[40] BINOMIAL .
CLEAR (1i2j3k4)[40] (2 3)[40] BINOMIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 1i2j3k4 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2\nException processing:...\n At pc = 9, fp = -1, sp = 1, level = 0\n\n\n 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 1i2j3k4 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3 2 3\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: BINOMIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: BINOMIAL\n
