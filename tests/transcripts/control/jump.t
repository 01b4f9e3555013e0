JUMP within a sentence: forward, to the end record, 0 (ends the run as
RETURN does), an empty vector (goes on), and targets it refuses with 138.
##> case: JUMP 5 skips to record 4; JUMP 0 ends the sentence and keeps the stack
##> args: -q
##> stdin
9 5 JUMP 7 8.
CLEAR 3 0 JUMP 4.
##> stdout esc noeol
\n\n 8\n\n 3\n\n 3\n
##> case: the array's record count plus 1 reaches the end record; one more is refused
##> args: -q
##> stdin
CLEAR 5 JUMP 1.
CLEAR 6 JUMP 1.
CLEAR.
##> stdout esc noeol
\n-\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n138 - argument to jump and goto must be NIL, 0 or positive integer.\n\nInstruction:\n JUMP\n
##> case: an empty vector target goes on with the next record; a real target is refused
##> args: -q
##> stdin
1 VARIABLES JUMP 2.
CLEAR TIME JUMP.
CLEAR JUMP.
##> stdout esc noeol
\n\n 2\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc noeol
\n138 - argument to jump and goto must be NIL, 0 or positive integer.\n\nInstruction:\n JUMP\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n JUMP\n
