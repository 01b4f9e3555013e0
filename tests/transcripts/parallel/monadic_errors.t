Errors of the numeric monadic functions on values large enough to be
split among the slots, on one slot, 16 slots (-c2) and 7 slots (-c7 -th1)
with the same expected text: the message is the one the serial loop meets
first, reported once after every slot has finished, and the value left on
the stack is the same.  Every case ends with the sentence of the end of
input, which shows the top value once more, and the final newline of quiet
mode.

##> case: a character vector is refused with 994 once, whichever slots meet it, one slot
##> args: -q
##> stdin
'abcdefghijabcdefghijabcdefghijabcdefghij' CONJUGATE .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\nabcdefghijabcdefghijabcdefghijabcdefghij\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CONJUGATE\n

##> case: a character vector is refused with 994 once, whichever slots meet it, 16 slots
##> args: -q -c2
##> stdin
'abcdefghijabcdefghijabcdefghijabcdefghij' CONJUGATE .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\nabcdefghijabcdefghijabcdefghijabcdefghij\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CONJUGATE\n

##> case: a character vector is refused with 994 once, whichever slots meet it, 7 slots
##> args: -q -c7 -th1
##> stdin
'abcdefghijabcdefghijabcdefghijabcdefghij' CONJUGATE .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\nabcdefghijabcdefghijabcdefghijabcdefghij\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CONJUGATE\n

##> case: in place, the cells before a refused character hold their results and those after it stay as they were, one slot
##> args: -q
##> stdin
(1 2 3 4 5 6 7 8 9 10)[20] 'a' CATENATE (1 2 3 4 5 6 7 8 9 10)[19] CATENATE RECIPROCAL .
##> stdout esc noeol
\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\n 1 0.5 0.3333333333 0.25 0.2 0.1666666667 0.1428571429 0.125 0.1111111111 0.1 1 0.5 0.3333333333 0.25 0.2 0.1666666667 0.1428571429 0.125 0.1111111111 0.1 a 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RECIPROCAL\n

##> case: in place, the cells before a refused character hold their results and those after it stay as they were, 16 slots
##> args: -q -c2
##> stdin
(1 2 3 4 5 6 7 8 9 10)[20] 'a' CATENATE (1 2 3 4 5 6 7 8 9 10)[19] CATENATE RECIPROCAL .
##> stdout esc noeol
\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\n 1 0.5 0.3333333333 0.25 0.2 0.1666666667 0.1428571429 0.125 0.1111111111 0.1 1 0.5 0.3333333333 0.25 0.2 0.1666666667 0.1428571429 0.125 0.1111111111 0.1 a 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RECIPROCAL\n

##> case: in place, the cells before a refused character hold their results and those after it stay as they were, 7 slots
##> args: -q -c7 -th1
##> stdin
(1 2 3 4 5 6 7 8 9 10)[20] 'a' CATENATE (1 2 3 4 5 6 7 8 9 10)[19] CATENATE RECIPROCAL .
##> stdout esc noeol
\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\n 1 0.5 0.3333333333 0.25 0.2 0.1666666667 0.1428571429 0.125 0.1111111111 0.1 1 0.5 0.3333333333 0.25 0.2 0.1666666667 0.1428571429 0.125 0.1111111111 0.1 a 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: RECIPROCAL\n

##> case: the message of the first failing element is reported, and a shared argument stays as it was, one slot
##> args: -q
##> stdin
(1 2 3 4 5 6 7 8 9 10)[25] -1 CATENATE (1 2 3 4 5 6 7 8 9) CATENATE -1i1e-7 CATENATE (1 2 3 4) CATENATE @_g SET _g FACTORIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 12, fp = 0, sp = 0, level = 0\n\n\n 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 -1 1 2 3 4 5 6 7 8 9 -1i1e-07 1 2 3 4\n
##> stderr esc noeol
\n36 - invalid argument to factorial.\n\nInstruction:\n . OPERATOR: FACTORIAL\n

##> case: the message of the first failing element is reported, and a shared argument stays as it was, 16 slots
##> args: -q -c2
##> stdin
(1 2 3 4 5 6 7 8 9 10)[25] -1 CATENATE (1 2 3 4 5 6 7 8 9) CATENATE -1i1e-7 CATENATE (1 2 3 4) CATENATE @_g SET _g FACTORIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 12, fp = 0, sp = 0, level = 0\n\n\n 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 -1 1 2 3 4 5 6 7 8 9 -1i1e-07 1 2 3 4\n
##> stderr esc noeol
\n36 - invalid argument to factorial.\n\nInstruction:\n . OPERATOR: FACTORIAL\n

##> case: the message of the first failing element is reported, and a shared argument stays as it was, 7 slots
##> args: -q -c7 -th1
##> stdin
(1 2 3 4 5 6 7 8 9 10)[25] -1 CATENATE (1 2 3 4 5 6 7 8 9) CATENATE -1i1e-7 CATENATE (1 2 3 4) CATENATE @_g SET _g FACTORIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 12, fp = 0, sp = 0, level = 0\n\n\n 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 -1 1 2 3 4 5 6 7 8 9 -1i1e-07 1 2 3 4\n
##> stderr esc noeol
\n36 - invalid argument to factorial.\n\nInstruction:\n . OPERATOR: FACTORIAL\n
