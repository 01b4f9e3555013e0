RESULT and REEVALUATE: memoised results keyed by the arguments and the
FUNCTION, and the marks that make a call plain.  The functions count their
runs in the key-addressed variable .c (AT and GET leave no marks).
##> case: the first RESULT runs the body and stores the result, the second only pushes it; REEVALUATE runs it again
##> args: -q
##> stdin
DYADIC '.c' GET 1 ADD '.c' AT SET ADD ; @.f SET .
2 3 .f RESULT '.c' GET .
CLEAR 2 3 .f RESULT '.c' GET .
CLEAR 2 3 .f REEVALUATE '.c' GET .
CLEAR 4 3 .f RESULT '.c' GET .
CLEAR 4 3 .f RESULT .
##> stdout esc noeol
\n-\n\n\n 1\n\n 1\n\n 2\n\n 3\n\n 7\n\n 7\n
##> case: a NEADIC function and one that names a global variable are called plainly every time
##> args: -q
##> stdin
1 2 FUNCTION '.c' GET 1 ADD '.c' AT SET ADD ; DUP @.n SET RESULT .
CLEAR 1 2 .n RESULT '.c' GET .
CLEAR 1 @_g SET MONADIC '.c' GET 1 ADD '.c' AT SET _g ADD ; @.h SET .
5 .h RESULT .h RESULT '.c' GET .
##> stdout esc noeol
\n\n 3\n\n 2\n-\n\n\n 4\n\n 4\n
##> case: after a RESULT whose function left two results, every later RESULT is a plain call
##> args: -q
##> stdin
MONADIC '.c' GET 1 ADD '.c' AT SET DUP ; @.k SET .
5 .k RESULT .
CLEAR 5 .k RESULT '.c' GET .
##> stdout esc noeol
\n-\n\n\n 5\n\n 2\n\n 2\n
##> case: a graded CHECK in the body marks the function, so RESULT calls it plainly from then on
##> args: -q
##> stdin
MONADIC '.c' GET 1 ADD '.c' AT SET 0.3 CHECK ; @.p SET .
5 .p RESULT .p RESULT .p RESULT '.c' GET .
##> stdout esc noeol
\n-\n\n\n 3\n\n 3\n
##> case: a call that failed is not memoised
##> args: -q
##> stdin
MONADIC '.c' GET 1 ADD '.c' AT SET COTAN ; @.q SET .
5 .q RESULT .q RESULT '.c' GET .
##> stdout esc noeol
\n-\n\n At pc = 7, fp = 0, sp = 0, level = 1\n\n At pc = 7, fp = 0, sp = 0, level = 1\n\n\n 2\n\n 2\n
##> stderr esc noeol
\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: COTAN\n\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: COTAN\n
##> case: RESULT needs a FUNCTION (975) and its arguments (800)
##> args: -q
##> stdin
5 RESULT .
CLEAR 5 REEVALUATE .
CLEAR 1 DYADIC ADD ; RESULT .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 3, fp = 0, sp = 0, level = 0\n\n\n 1\n
##> stderr esc noeol
\n975 - RESULT and REEVALUATE work only on FUNCTIONs.\n\nInstruction:\n . OPERATOR: RESULT\n\n975 - RESULT and REEVALUATE work only on FUNCTIONs.\n\nInstruction:\n . OPERATOR: REEVALUATE\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: RESULT\n
