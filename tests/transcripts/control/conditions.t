IF, CHECK, conditional records and the conditional instructions IF_YES and
IF_NO (the marks ?Y and ?N).  The CHECK state belongs to one run: each
sentence and each call starts without one.
##> case: IF keeps the value for a true condition and empties it for a false one
##> args: -q
##> stdin
1 (1 2 3) IF .
0 (1 2 3) IF .
CLEAR 1.5 7 IF .
-0.5 7 IF .
CLEAR (1) 8 IF .
##> stdout esc noeol
\n\n 1 2 3\n\n.\n\n\n 7\n\n.\n\n\n 8\n\n 8\n
##> case: IF refuses a condition of several or no elements (801) and a character (802)
##> args: -q
##> stdin
(1 2) 5 IF .
CLEAR #NIL 5 IF .
CLEAR 'a' 5 IF .
CLEAR .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n801 - argument to IF must be scalar or one element.\n\nInstruction:\n . OPERATOR: IF\n\n801 - argument to IF must be scalar or one element.\n\nInstruction:\n . OPERATOR: IF\n\n802 - IF is not available for the given data type.\n\nInstruction:\n . OPERATOR: IF\n
##> case: CHECK of integers and reals; several elements or none read no without an error
##> args: -q
##> stdin
1 CHECK 3 ?Y 4 ?N .
CLEAR 0 CHECK 3 ?Y 4 ?N .
CLEAR 1.0 CHECK 3 ?Y 4 ?N .
CLEAR -2.5 CHECK 3 ?Y 4 ?N .
CLEAR (1 2) CHECK 3 ?Y 4 ?N .
CLEAR #NIL CHECK 3 ?Y 4 ?N .
##> stdout esc noeol
\n\n 3\n\n 4\n\n 3\n\n 4\n\n 4\n\n 4\n\n 4\n
##> case: CHECK of hypercomplex truth values takes 1 minus the degree of contradiction
##> args: -q
##> stdin
0.5i0.5 CHECK 1 ?Y 2 ?N .
CLEAR 1i1 CHECK 1 ?Y 2 ?N .
CLEAR 0.5i0.5j0.5k0.5 CHECK 1 ?Y 2 ?N .
CLEAR 1i1j1k1 CHECK 1 ?Y 2 ?N .
##> stdout esc noeol
cx = 0.000000 \n\n 1cx = 1.000000 \n\n 2\n\n 1\n\n 2\n\n 2\n
##> case: CHECK of a character reports 804
##> args: -q
##> stdin
'a' CHECK .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\na\n
##> stderr esc noeol
\n804 - CHECK is not available for the given data type.\n\nInstruction:\n CHECK\n
##> case: marks before any CHECK of their run: 147 for ?Y, 148 for ?N, also in a later sentence and in a call
##> args: -q
##> stdin
1 2 SWAP ?N .
1 CHECK .
CLEAR 3 ?Y .
1 CHECK NILADIC 1 ?Y ; EXECUTE .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 2\n At pc = 1, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 1\n\n-\n\n-\n\n
##> stderr esc noeol
\n148 - no CHECK before IF_NO in the sentence.\n\nInstruction:\n . OPERATOR: SWAP\n . OPERATOR: IF_NO\n\n147 - no CHECK before IF_YES in the sentence.\n\nInstruction:\n 3\n147 - no CHECK before IF_YES in the sentence.\n\nInstruction:\n 1
##> case: a marked operation runs when the state agrees and is skipped otherwise
##> args: -q
##> stdin
1 CHECK 1 2 SWAP ?Y .
CLEAR 1 CHECK 1 2 SWAP ?N .
CLEAR 0 CHECK 1 2 SWAP ?N .
##> stdout esc noeol
\n\n 1\n\n 2\n\n 1\n\n 1\n
##> case: a mark after a FUNCTION calls it when the state agrees and drops it otherwise
##> args: -q
##> stdin
1 CHECK 5 MONADIC 7 ; ?Y .
CLEAR 0 CHECK 5 MONADIC 7 ; ?Y .
CLEAR 0 CHECK 5 MONADIC 7 ; ?N .
##> stdout esc noeol
\n\n 7\n\n 5\n\n 7\n\n 7\n
##> case: a FUNCTION that calls itself inside its own marked EXECUTE still sees the mark
##> args: -q
##> stdin
MONADIC DUP CHECK 1 ?Y SUBTRACT ?Y .f ?Y EXECUTE ?Y ; @.f SET .
3 .f EXECUTE .
##> stdout esc noeol
\n-\n\n\n 0\n\n 0\n
##> case: a marked JUMP 0 returns from the call only when the state is yes, at every call
##> args: -q
##> stdin
MONADIC DUP CHECK 0 ?Y JUMP ?Y 5 ; @.g SET .
1 .g EXECUTE .
0 .g EXECUTE .
1 .g EXECUTE .
##> stdout esc noeol
\n-\n\n\n 1\n\n 5\n\n 1\n\n 1\n
##> case: three marks on one operation condition themselves only: 994 instead of an endless rewrite
##> args: -q
##> stdin
1 CHECK 1 2 ADD ?Y ?Y ?Y .
##> stdout esc noeol
\n At pc = 4, fp = -1, sp = 1, level = 0\n\n\n 2\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: IF_YES IF_YES\n . OPERATOR: IF_YES\n
