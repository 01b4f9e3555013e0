Calls of FUNCTIONs: arguments, local slots, the frame and the results;
NEADIC calls; RETURN; OPERATOR; the depth of nested calls.
##> case: a monadic FUNCTION with a local: 5 VARS 1 MONADIC @L1 ASSIGN L1 ADD ; EXECUTE gives 10
##> args: -q
##> stdin
5 VARS 1 MONADIC @L1 ASSIGN L1 ADD ; EXECUTE .
DISCARD .
##> stdout esc noeol
\n\n 10\n-\n\n-\n\n
##> case: two locals and one argument: reading an unset local reports 23 in the call, which ends
##> args: -q
##> stdin
7 VARS 2 MONADIC L1 ; EXECUTE .
##> stdout esc noeol
\n At pc = 0, fp = -2, sp = 0, level = 1\n\n\n 7\n\n 7\n
##> stderr esc noeol
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . LOCAL VARIABLE: L1\n
##> case: the results replace the local slots and the argument
##> args: -q
##> stdin
7 VARS 2 MONADIC 1 @L2 SET L2 ; EXECUTE .
DISCARD .
DISCARD .
CLEAR 5 VARS 1 MONADIC 6 ; EXECUTE .
DISCARD .
DISCARD .
##> stdout esc noeol
\n\n 1\n\n 7\n-\n\n\n 6\n\n 5\n-\n\n-\n\n
##> case: a niladic FUNCTION leaves what it pushes in order; a NEADIC one works on the caller's records
##> args: -q
##> stdin
NILADIC 1 2 ; EXECUTE .
DISCARD .
CLEAR 1 2 FUNCTION ADD ; EXECUTE .
##> stdout esc noeol
\n\n 2\n\n 1\n\n 3\n\n 3\n
##> case: a dyadic FUNCTION with one record available reports 800, and the FUNCTION is gone
##> args: -q
##> stdin
1 DYADIC ; EXECUTE .
##> stdout esc noeol
\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n 1\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: EXECUTE\n
##> case: a NEADIC call from a FUNCTION with a local leaves the caller's local slot alone
##> args: -q
##> stdin
FUNCTION 4 ; @.g SET .
7 VARS 1 MONADIC 9 @L1 SET .g EXECUTE DISCARD L1 ; EXECUTE .
DISCARD .
DISCARD .
##> stdout esc noeol
\n-\n\n\n 9\n\n 7\n-\n\n-\n\n
##> case: no room for the local slots: 806 before anything moves
##> args: -q
##> stdin
1 VARS 65535 MONADIC ; EXECUTE .
##> stdout esc noeol
\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n 1\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: EXECUTE\n
##> case: RETURN ends a call; at the top level it ends the sentence and keeps the stack
##> args: -q
##> stdin
5 MONADIC 1 RETURN 2 ; EXECUTE .
CLEAR 1 2 RETURN 3 .
DISCARD .
##> stdout esc noeol
\n\n 1\n\n 2\n\n 1\n\n 1\n
##> case: after OPERATOR, naming the variable calls the FUNCTION instead of pushing it
##> args: -q
##> stdin
MONADIC 1 ADD ; OPERATOR @.inc SET .
4 .inc .
.inc .inc .
##> stdout esc noeol
\n-\n\n\n 5\n\n 7\n\n 7\n
##> case: a FUNCTION that calls itself for ever ends with 806 at the depth limit, and every level goes on
##> args: -q
##> stdin
MONADIC .r EXECUTE ; @.r SET .
1 .r EXECUTE .
##> stdout esc noeol
\n-\n\n At pc = 1, fp = 0, sp = 0, level = 1000\n\n\n 1\n\n 1\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: EXECUTE\n
##> case: a local numbered beyond the declared count reaches no record outside the slots: 152 when compiled, 23 when run
##> args: -q
##> stdin
7 VARS 2 MONADIC 5 L3 ; EXECUTE .
##> stdout esc noeol
\n At pc = 1, fp = -3, sp = 1, level = 1\n\n\n 5\n\n 5\n
##> stderr esc noeol
\n152 - local variable number greater then the number of local variables declared for this function.\n\nInstruction:\n . LOCAL VARIABLE: L3\n\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . LOCAL VARIABLE: L3\n
