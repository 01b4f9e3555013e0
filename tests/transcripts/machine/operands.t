The machine's operand test, the empty sentence, instructions whose
functions are not built yet, and its special cases before the scalar
functions.  The "At pc" line counts the failing record from 0, fp - sp and
sp - base in records.

##> case: an empty sentence shows a dash
##> args: -q
##> stdin
.
##> stdout esc noeol
\n-\n\n-\n\n
##> case: SUBTRACT with one operand reports 800 and leaves the stack
##> args: -q
##> stdin
5 SUBTRACT .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\n 5\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: SUBTRACT\n
##> case: 5 - 1 reports 800: the minus sign before a blank is SUBTRACT
##> args: -q
##> stdin
5 - 1 .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\n 5\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: SUBTRACT\n
##> case: ADD on an empty stack reports 800
##> args: -q
##> stdin
ADD .
##> stdout esc noeol
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n
##> case: a dyadic instruction not built yet reports 993 and the run ends there
##> args: -q
##> stdin
2 3 ENCODE 4 .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 3\n
##> stderr esc noeol
\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: ENCODE\n
##> case: FLOOR and CEILING of integers are not called
##> args: -q
##> stdin
7 FLOOR CEILING .
##> stdout esc noeol
\n\n 7\n\n 7\n
##> case: CIRCULAR exchanges the two top records before it is called
##> args: -q
##> stdin
0 2 CIRCULAR .
7 1.5 CIRCULAR .
DISCARD .
##> stdout esc noeol
\n\n 1\nException processing:...\n At pc = 2, fp = -2, sp = 2, level = 0\n\n\n 1.5\n\n 1.5\n
##> stderr esc noeol
\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n
