The error report: the message on standard error with the dump of the
failing instruction, the "At pc" line of the abandoned run on standard
output.

##> case: too few operands: 800 with the instruction in long form
##> args: -q
##> stdin
ADD .
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n

##> case: the pc counts records of the array; the stack stays as the failing instruction left it
##> args: -q
##> stdin
1 2 3 TRANSPOSE GOTO 4 .
5 .
##> stdout esc
\n At pc = 4, fp = -2, sp = 2, level = 0\n\n\n 5\n\n 5\n
##> stderr esc
\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: GOTO\n

##> case: POSITION is refused with 994; POLAR is reported and the run goes on
##> args: -q
##> stdin
7 POLAR 8 .
7 POSITION .
##> stdout esc
\n\n 8\n At pc = 1, fp = -2, sp = 2, level = 0\n\n\n 7\n
##> stderr esc
\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: POLAR\n
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: POSITION\n
