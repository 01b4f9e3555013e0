ENDPROCESS (OFF, QUIT) at level 0 ends the program: no message, the At-pc
line, and nothing after it runs.  Inside a call it ends only that run.
##> case: ENDPROCESS in the middle of a sentence
##> args: -q
##> stdin
1 2 ENDPROCESS 3 .
4 .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n
##> case: OFF and QUIT with an empty stack
##> args: -q
##> stdin
OFF .
4 .
##> stdout esc noeol
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n
##> case: QUIT
##> args: -q
##> stdin
QUIT
##> stdout esc noeol
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n
##> case: inside a call it ends that call only; its results are not moved over its local slot
##> args: -q
##> stdin
1 VARS 1 MONADIC 2 ENDPROCESS 3 ; EXECUTE .
DISCARD .
DISCARD .
OFF .
##> stdout esc noeol
\n\n 2\n\n 1\n\n\n . VARIABLE: \n At pc = 0, fp = 0, sp = 0, level = 0\n\n
##> case: with coprocessors, ENDPROCESS tells them to end and the program ends as serial
##> args: -q -c2 -th2
##> stdin
1 2 ENDPROCESS 3 .
4 .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n
