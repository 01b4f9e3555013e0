LOOP with its counter, DIP, and their errors.
##> case: LOOP 3 with a dyadic F over A computes F(F(F(A, 1), 2), 3)
##> args: -q
##> stdin
10 3 DYADIC SWAP SUBTRACT ; LOOP .
CLEAR 0 3 DYADIC ADD ; LOOP .
CLEAR 2 NILADIC ; LOOP 9 .
##> stdout esc noeol
\n\n -8\n\n 6\n\n 9\n\n 9\n
##> case: the count must be a positive scalar integer (977), the top a FUNCTION (976)
##> args: -q
##> stdin
0 MONADIC ; LOOP .
CLEAR 2.5 MONADIC ; LOOP .
CLEAR (3) MONADIC ; LOOP .
CLEAR 3 4 LOOP .
CLEAR .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n977 - LOOP count has to be a positive scalar integer.\n\nInstruction:\n . OPERATOR: LOOP\n\n977 - LOOP count has to be a positive scalar integer.\n\nInstruction:\n . OPERATOR: LOOP\n\n977 - LOOP count has to be a positive scalar integer.\n\nInstruction:\n . OPERATOR: LOOP\n\n976 - LOOP works only on FUNCTIONs.\n\nInstruction:\n . OPERATOR: LOOP\n
##> case: a NEADIC function reports 979 after the count and the function are popped; too few arguments 800
##> args: -q
##> stdin
3 FUNCTION ; LOOP .
3 TRIADIC ; LOOP .
##> stdout esc noeol
\n At pc = 2, fp = 1, sp = -1, level = 0\n\n At pc = 2, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc noeol
\n979 - LOOP can not work on NEADIC functions.\n\nInstruction:\n . OPERATOR: LOOP\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: LOOP\n
##> case: a LOOPed function must leave one record less than it takes (978), a niladic one nothing (980)
##> args: -q
##> stdin
5 2 MONADIC 1 ; LOOP .
CLEAR 2 NILADIC 7 ; LOOP .
##> stdout esc noeol
\n At pc = 3, fp = -2, sp = 2, level = 0\n\n At pc = 3, fp = 0, sp = 0, level = 0\n\n\n 7\n
##> stderr esc noeol
\n978 - The LOOPed function has to leave on stack one argument less than it takes.\n\nInstruction:\n . OPERATOR: LOOP\n\n980 - LOOPed NILADICs may not leave anything on the stack.\n\nInstruction:\n . OPERATOR: LOOP\n
##> case: DIP calls the FUNCTION below the top value and puts the value back on top
##> args: -q
##> stdin
4 5 MONADIC DUP ADD ; DIP .
DISCARD .
##> stdout esc noeol
\n\n 5\n\n 8\n\n 8\n
##> case: DIP without a FUNCTION (995, the value set aside is lost) and with too few arguments (800)
##> args: -q
##> stdin
1 2 DIP .
CLEAR 7 DYADIC ; DIP .
##> stdout esc noeol
\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 3, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc noeol
\n995 - only FUNCTIONs and ASCII vectors can be EXECUTEd.\n\nInstruction:\n . OPERATOR: DIP\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: DIP\n
