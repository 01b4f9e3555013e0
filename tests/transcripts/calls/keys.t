Variables keyed by values (AT, GET, DO, FORGET), assignment, WIPE and the
name lists, with integer keys.
##> case: AT, SET, ASSIGN, GET and FORGET round trips on the key 5
##> args: -q
##> stdin
7 5 AT SET 5 GET.
5 AT.
CLEAR 8 5 AT ASSIGN.
CLEAR 5 GET.
5 FORGET 5 GET.
##> stdout esc noeol
\n\n 7\n\n . ADDRESS: $E\n\n\n 8\n\n 8\n\n.\n\n\n.\n\n
##> case: an ADDRESS made by AT still reaches its value after the key is forgotten
##> args: -q
##> stdin
9 6 AT SET 6 AT 6 FORGET GET.
CLEAR 6 GET.
##> stdout esc noeol
\n\n 9\n\n.\n\n\n.\n\n
##> case: DO executes the keyed value (995 for a number); an unset key gives an empty vector
##> args: -q
##> stdin
3 4 AT SET 4 DO.
CLEAR 2 DO.
##> stdout esc noeol
\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\n.\n\n\n.\n\n
##> stderr esc noeol
\n995 - only FUNCTIONs and ASCII vectors can be EXECUTEd.\n\nInstruction:\n . OPERATOR: DO\n
##> case: ASSIGN and SET need an ADDRESS on top (55)
##> args: -q
##> stdin
1 2 ASSIGN.
CLEAR 1 2 SET.
CLEAR.
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n55 - error in assign - cannot assign to non-variable.\n\nInstruction:\n . OPERATOR: ASSIGN\n\n55 - error in assign - cannot assign to non-variable.\n\nInstruction:\n . OPERATOR: SET\n
##> case: WIPE empties the table; with no names the lists are empty vectors without data
##> args: -q
##> stdin
7 5 AT SET WIPE 5 GET.
CLEAR VARIABLES.
FUNCTIONS.
##> stdout esc noeol
\n\n.\n\n\n.\n\n\n.\n\n\n.\n\n
##> case: RESULT and EXECUTE of a number; OPERATOR leaves a number as it is
##> args: -q
##> stdin
5 RESULT.
CLEAR 5 EXECUTE.
CLEAR 5 OPERATOR.
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n 5\n\n 5\n
##> stderr esc noeol
\n975 - RESULT and REEVALUATE work only on FUNCTIONs.\n\nInstruction:\n . OPERATOR: RESULT\n\n995 - only FUNCTIONs and ASCII vectors can be EXECUTEd.\n\nInstruction:\n . OPERATOR: EXECUTE\n
##> case: RETURN and FUNCTIONEND in a top-level sentence end it and keep the stack
##> args: -q
##> stdin
1 2 RETURN 3.
FUNCTIONEND 4.
##> stdout esc noeol
\n\n 2\n\n 2\n\n 2\n
