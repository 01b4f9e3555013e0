TIME and SLEEP.
##> case: TIME pushes the Julian date, a real near 2.46 million
##> args: -q
##> stdin
TIME .
##> stdout esc re
\n\n 24[5-6][0-9]{4}(\.[0-9]{1,3})?\n\n 24[5-6][0-9]{4}(\.[0-9]{1,3})?\n
##> case: SLEEP of small durations consumes them; a character vector of several elements is left alone
##> args: -q
##> stdin
1 0 SLEEP 0.01 SLEEP 0i1 SLEEP .
'abc' SLEEP .
CLEAR 'a' SLEEP 2 .
##> stdout esc noeol
\n\n 1\n\nabc\n\n 2\n\n 2\n
##> case: a negative duration reports 949, -0.0 too
##> args: -q
##> stdin
-1 SLEEP .
CLEAR -0.0 SLEEP .
CLEAR .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n949 - Presently time can not be reversed. For a time machine, please address us before several billenia.\n\nInstruction:\n . OPERATOR: SLEEP\n\n949 - Presently time can not be reversed. For a time machine, please address us before several billenia.\n\nInstruction:\n . OPERATOR: SLEEP\n
