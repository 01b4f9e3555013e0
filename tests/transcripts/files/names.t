A file name must be character data (the kind error of each instruction)
and a vector or scalar (its shape error); both are refused before
anything is opened, and the name stays on the stack.

##> case: a number as the name gives each instruction's kind error
##> args: -q
##> stdin
5 READ .
5 TEXTREAD .
5 SAVE .
5 LOAD .
5 DUMPSTACK .
5 REMEMBER .
5 WRITE .
5 APPEND .
5 TEXTWRITE .
5 TEXTAPPEND .
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = -1, sp = 1, level = 0\n\n At pc = 1, fp = -2, sp = 2, level = 0\n\n At pc = 1, fp = -3, sp = 3, level = 0\n\n At pc = 1, fp = -4, sp = 4, level = 0\n\n At pc = 1, fp = -5, sp = 5, level = 0\n\n At pc = 1, fp = -6, sp = 6, level = 0\n\n At pc = 1, fp = -7, sp = 7, level = 0\n\n At pc = 1, fp = -8, sp = 8, level = 0\n\n At pc = 1, fp = -9, sp = 9, level = 0\n\n\n 5\n
##> stderr esc
\n701 - the file for READ can only be named by character data.\n\nInstruction:\n . OPERATOR: READ\n
\n701 - the file for READ can only be named by character data.\n\nInstruction:\n . OPERATOR: TEXTREAD\n
\n708 - the file for SAVE can only be named by character data.\n\nInstruction:\n . OPERATOR: SAVE\n
\n715 - the file for LOAD can only be named by character data.\n\nInstruction:\n . OPERATOR: LOAD\n
\n721 - the file for DUMPSTACK can only be named by character data.\n\nInstruction:\n . OPERATOR: DUMPSTACK\n
\n724 - the file for REMEMBER can only be named by character data.\n\nInstruction:\n . OPERATOR: REMEMBER\n
\n703 - the file for WRITE can only be named by character data.\n\nInstruction:\n . OPERATOR: WRITE\n
\n706 - the file for APPEND can only be named by character data.\n\nInstruction:\n . OPERATOR: APPEND\n
\n703 - the file for WRITE can only be named by character data.\n\nInstruction:\n . OPERATOR: TEXTWRITE\n
\n706 - the file for APPEND can only be named by character data.\n\nInstruction:\n . OPERATOR: TEXTAPPEND\n

##> case: a nested vector of character vectors lacks HASASCII itself: the kind error
##> args: -q
##> stdin
('ab' 'cd') READ .
('ab' 'cd') TEXTREAD .
('ab' 'cd') SAVE .
('ab' 'cd') LOAD .
('ab' 'cd') DUMPSTACK .
('ab' 'cd') REMEMBER .
('ab' 'cd') WRITE .
('ab' 'cd') APPEND .
('ab' 'cd') TEXTWRITE .
('ab' 'cd') TEXTAPPEND .
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = -1, sp = 1, level = 0\n\n At pc = 1, fp = -2, sp = 2, level = 0\n\n At pc = 1, fp = -3, sp = 3, level = 0\n\n At pc = 1, fp = -4, sp = 4, level = 0\n\n At pc = 1, fp = -5, sp = 5, level = 0\n\n At pc = 1, fp = -6, sp = 6, level = 0\n\n At pc = 1, fp = -7, sp = 7, level = 0\n\n At pc = 1, fp = -8, sp = 8, level = 0\n\n At pc = 1, fp = -9, sp = 9, level = 0\n\n\n  ab   cd \n
##> stderr esc
\n701 - the file for READ can only be named by character data.\n\nInstruction:\n . OPERATOR: READ\n
\n701 - the file for READ can only be named by character data.\n\nInstruction:\n . OPERATOR: TEXTREAD\n
\n708 - the file for SAVE can only be named by character data.\n\nInstruction:\n . OPERATOR: SAVE\n
\n715 - the file for LOAD can only be named by character data.\n\nInstruction:\n . OPERATOR: LOAD\n
\n721 - the file for DUMPSTACK can only be named by character data.\n\nInstruction:\n . OPERATOR: DUMPSTACK\n
\n724 - the file for REMEMBER can only be named by character data.\n\nInstruction:\n . OPERATOR: REMEMBER\n
\n703 - the file for WRITE can only be named by character data.\n\nInstruction:\n . OPERATOR: WRITE\n
\n706 - the file for APPEND can only be named by character data.\n\nInstruction:\n . OPERATOR: APPEND\n
\n703 - the file for WRITE can only be named by character data.\n\nInstruction:\n . OPERATOR: TEXTWRITE\n
\n706 - the file for APPEND can only be named by character data.\n\nInstruction:\n . OPERATOR: TEXTAPPEND\n

##> case: a character matrix as the name gives each instruction's shape error
##> args: -q
##> stdin
'abcd'[2 2] READ .
'abcd'[2 2] TEXTREAD .
'abcd'[2 2] SAVE .
'abcd'[2 2] LOAD .
'abcd'[2 2] DUMPSTACK .
'abcd'[2 2] REMEMBER .
'abcd'[2 2] WRITE .
'abcd'[2 2] APPEND .
'abcd'[2 2] TEXTWRITE .
'abcd'[2 2] TEXTAPPEND .
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = -1, sp = 1, level = 0\n\n At pc = 1, fp = -2, sp = 2, level = 0\n\n At pc = 1, fp = -3, sp = 3, level = 0\n\n At pc = 1, fp = -4, sp = 4, level = 0\n\n At pc = 1, fp = -5, sp = 5, level = 0\n\n At pc = 1, fp = -6, sp = 6, level = 0\n\n At pc = 1, fp = -7, sp = 7, level = 0\n\n At pc = 1, fp = -8, sp = 8, level = 0\n\n At pc = 1, fp = -9, sp = 9, level = 0\n\n\nab\ncd\n
##> stderr esc
\n702 - the file name for READ must be a vector or scalar.\n\nInstruction:\n . OPERATOR: READ\n
\n702 - the file name for READ must be a vector or scalar.\n\nInstruction:\n . OPERATOR: TEXTREAD\n
\n709 - the file name for SAVE must not be structured.\n\nInstruction:\n . OPERATOR: SAVE\n
\n716 - the file name for LOAD must not be structured.\n\nInstruction:\n . OPERATOR: LOAD\n
\n722 - the file name for DUMPSTACK must not be structured.\n\nInstruction:\n . OPERATOR: DUMPSTACK\n
\n725 - the file name for REMEMBER must not be structured.\n\nInstruction:\n . OPERATOR: REMEMBER\n
\n704 - the file name for WRITE must not be structured.\n\nInstruction:\n . OPERATOR: WRITE\n
\n707 - the file name for APPEND must not be structured.\n\nInstruction:\n . OPERATOR: APPEND\n
\n704 - the file name for WRITE must not be structured.\n\nInstruction:\n . OPERATOR: TEXTWRITE\n
\n707 - the file name for APPEND must not be structured.\n\nInstruction:\n . OPERATOR: TEXTAPPEND\n

##> case: the empty name is an ordinary name but for WRITE
##> args: -q
##> stdin
'' TEXTREAD .
7 '' WRITE .
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n 7\n\n\n 7\n\n 7\n
##> stderr esc
\n710 - cannot open the file to READ.\n\nInstruction:\n . OPERATOR: TEXTREAD\n

##> case: a one-character name names a one-character file
##> args: -q
##> file x
5 .
##> stdin
'x' READ .
##> stdout esc
\n\n 5\n\n 5\n
