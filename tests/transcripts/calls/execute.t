EXECUTE of texts, sentence by sentence at the next level with the caller's
frame; what cannot be executed.
##> case: a text runs as sentences; an empty text runs one empty sentence
##> args: -q
##> stdin
'1 2 ADD' EXECUTE .
CLEAR '' EXECUTE 7 .
CLEAR 'MONADIC 1 ADD ; @.inc SET' EXECUTE 4 .inc EXECUTE .
##> stdout esc noeol
\n\n 3\n\n 7\n\n 5\n\n 5\n
##> case: an error in one sentence of a text ends that sentence only
##> args: -q
##> stdin
'1 ADD . 5' EXECUTE .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 1\n\n\n 5\n\n 5\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n
##> case: only FUNCTIONs and character vectors can be executed (995)
##> args: -q
##> stdin
(1 2) EXECUTE .
CLEAR ('ab' 'c') EXECUTE .
CLEAR 'ab'[2 1] EXECUTE .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\nab\n
##> stderr esc noeol
\n995 - only FUNCTIONs and ASCII vectors can be EXECUTEd.\n\nInstruction:\n . OPERATOR: EXECUTE\n\n995 - only FUNCTIONs and ASCII vectors can be EXECUTEd.\n\nInstruction:\n . OPERATOR: EXECUTE\n\n995 - only FUNCTIONs and ASCII vectors can be EXECUTEd.\n\nInstruction:\n . OPERATOR: EXECUTE\n
##> case: a text that executes itself ends with 806 at the depth limit
##> args: -q
##> stdin
'''.t'' DO' '.t' AT SET '.t' DO .
##> stdout esc noeol
\n At pc = 1, fp = 1, sp = -1, level = 1000\n\n-\n\n-\n\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: DO\n
