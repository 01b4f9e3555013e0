IF, CHECK and the conditional instructions with the records the plain
compiler makes; the CHECK state belongs to one run (one sentence here).
##> case: IF keeps the value for a true condition and empties it for a false one
##> args: -q
##> stdin
1 7 IF.
0 7 IF.
CLEAR TIME 8 IF.
##> stdout esc noeol
\n\n 7\n\n.\n\n\n 8\n\n 8\n
##> case: IF refuses a condition of several or no elements (801)
##> args: -q
##> stdin
VARIABLES 5 IF.
CLEAR 5 AT 7 IF.
CLEAR.
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 4, fp = -1, sp = 1, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n801 - argument to IF must be scalar or one element.\n\nInstruction:\n . OPERATOR: IF\n\n801 - argument to IF must be scalar or one element.\n\nInstruction:\n . OPERATOR: IF\n
##> case: conditional instructions before any CHECK of their sentence: 147 and 148
##> args: -q
##> stdin
IF_YES.
1 CHECK.
IF_NO.
##> stdout esc noeol
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc noeol
\n147 - no CHECK before IF_YES in the sentence.\n\nInstruction:\n . OPERATOR: INPUT\n . OPERATOR: IF_YES\n\n148 - no CHECK before IF_NO in the sentence.\n\nInstruction:\n . OPERATOR: INPUT\n . OPERATOR: IF_NO\n
##> case: conditional instructions not taken do nothing; an empty condition reads no
##> args: -q
##> stdin
0 CHECK IF_YES 5.
1 CHECK IF_NO 6.
TIME CHECK IF_NO 7.
VARIABLES CHECK IF_YES 8.
##> stdout esc noeol
\n\n 5\n\n 6\n\n 7\n\n 8\n\n 8\n
