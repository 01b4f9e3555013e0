ENDPROCESS at level 0 ends the program: no message, the At-pc line, and
nothing after it runs.
##> case: ENDPROCESS in the middle of a sentence
##> args: -q
##> stdin
1 2 ENDPROCESS 3.
4.
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n
##> case: ENDPROCESS with an empty stack
##> args: -q
##> stdin
ENDPROCESS.
##> stdout esc noeol
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n
##> case: with coprocessors, ENDPROCESS tells them to end and the program ends as serial
##> args: -q -c2 -th2
##> stdin
1 2 ENDPROCESS 3.
4.
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n
