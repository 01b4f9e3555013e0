JUMP and labels: forward and back, to the end record, 0 (ends the run as
RETURN does), an empty vector (goes on), and targets it refuses with 138.
##> case: JUMP 5 goes on at record 4; a label forward; #NIL goes on with the next record
##> args: -q
##> stdin
9 5 JUMP 7 8 .
CLEAR 1 @%skip JUMP 2 %skip 3 .
CLEAR 1 #NIL JUMP 2 .
##> stdout esc noeol
\n\n 8\n\n 3\n\n 2\n\n 2\n
##> case: JUMP 0 ends a top-level sentence and keeps the stack; inside a call it returns
##> args: -q
##> stdin
3 0 JUMP 4 .
CLEAR 5 MONADIC 1 0 JUMP 2 ; EXECUTE .
DISCARD .
##> stdout esc noeol
\n\n 3\n\n 1\n\n 5\n\n 5\n
##> case: a label backward counts down a local slot
##> args: -q
##> stdin
VARS 1 NILADIC 3 @L1 SET %again L1 1 SUBTRACT @L1 ASSIGN DUP CHECK @%again ?Y JUMP ?Y L1 ; EXECUTE .
DISCARD .
DISCARD .
DISCARD .
DISCARD .
##> stdout esc noeol
\n\n 0\n\n 0\n\n 1\n\n 2\n-\n\n-\n\n
##> case: the array's record count plus 1 reaches the end record; one more is refused
##> args: -q
##> stdin
CLEAR 5 JUMP 1 .
CLEAR 6 JUMP 1 .
CLEAR .
##> stdout esc noeol
\n-\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n138 - argument to jump and goto must be NIL, 0 or positive integer.\n\nInstruction:\n JUMP\n
##> case: negative, real and character targets are refused; JUMP needs a target
##> args: -q
##> stdin
-1 JUMP .
CLEAR 2.5 JUMP .
CLEAR 'a' JUMP .
CLEAR JUMP .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc noeol
\n138 - argument to jump and goto must be NIL, 0 or positive integer.\n\nInstruction:\n JUMP\n\n138 - argument to jump and goto must be NIL, 0 or positive integer.\n\nInstruction:\n JUMP\n\n138 - argument to jump and goto must be NIL, 0 or positive integer.\n\nInstruction:\n JUMP\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n JUMP\n
