The file instructions, each case in a fresh directory of its own.  The
file names are read from standard input with QUOTEDIN.

##> case: TEXTREAD gives every byte of the file, newlines included
##> args: -q
##> file in.txt
ab
cd
##> stdin
QUOTEDIN TEXTREAD .
in.txt
SHAPE .
##> stdout esc
\n\nab\ncd\n\n\n 6\n\n 6\n

##> case: TEXTREAD of an empty file is the empty character vector; of one byte a character scalar
##> args: -q
##> file empty noeol
##> file one noeol
x
##> stdin
QUOTEDIN TEXTREAD SHAPE .
empty
QUOTEDIN TEXTREAD RANK .
one
##> stdout esc
\n\n 0\n\n 0\n\n 0\n

##> case: TEXTREAD of a missing file reports 710 and leaves the name
##> args: -q
##> stdin
QUOTEDIN TEXTREAD .
missing
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\nmissing\n
##> stderr esc
\n710 - cannot open the file to READ.\n\nInstruction:\n . OPERATOR: TEXTREAD\n

##> case: a directory is no file: TEXTREAD and READ report 710
##> args: -q
##> dir sub
##> stdin
QUOTEDIN TEXTREAD .
sub
READ .
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 0, fp = 0, sp = 0, level = 0\n\n\nsub\n
##> stderr esc
\n710 - cannot open the file to READ.\n\nInstruction:\n . OPERATOR: TEXTREAD\n
\n710 - cannot open the file to READ.\n\nInstruction:\n . OPERATOR: READ\n

##> case: READ runs the file's sentences on the caller's stack
##> args: -q
##> file prog
1 2 CATENATE .
3 .
##> stdin
QUOTEDIN READ .
prog
CATENATE .
##> stdout esc
\n\n 3\n\n 1 2 3\n\n 1 2 3\n

##> case: the file's sentences may consume the caller's values
##> args: -q
##> file prog
CATENATE .
##> stdin
1 2 QUOTEDIN READ .
prog
##> stdout esc
\n\n 1 2\n\n 1 2\n

##> case: READ stops at a sentence that begins with ENDPROCESS
##> args: -q
##> file prog
1 .
ENDPROCESS .
2 .
##> stdin
QUOTEDIN READ .
prog
##> stdout esc
\n\n 1\n\n 1\n

##> case: an error in a file sentence ends that sentence only
##> args: -q
##> file prog
CATENATE 5 .
6 .
##> stdin
QUOTEDIN READ .
prog
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 1\n\n\n 6\n\n 6\n
##> stderr esc
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: CATENATE\n

##> case: READ of a file that cannot be opened reports 710 and leaves the name
##> args: -q
##> stdin
QUOTEDIN READ .
missing
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\nmissing\n
##> stderr esc
\n710 - cannot open the file to READ.\n\nInstruction:\n . OPERATOR: READ\n

##> case: names that are not characters, or not a vector or scalar, are refused before anything is opened
##> args: -q
##> stdin
5 READ .
QUOTEDIN ENCLOSE READ .
a b
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n  a b \n
##> stderr esc
\n701 - the file for READ can only be named by character data.\n\nInstruction:\n . OPERATOR: READ\n
\n701 - the file for READ can only be named by character data.\n\nInstruction:\n . OPERATOR: READ\n

##> case: WRITE writes the listing form and a newline; the value stays
##> args: -q
##> stdin
1 2 CATENATE QUOTEDIN WRITE .
out
##> stdout esc
\n\n 1 2\n\n 1 2\n
##> expect-file out esc
 ( 1 2 )\n

##> case: WRITE with the empty name writes to standard output
##> args: -q
##> stdin esc
5 QUOTEDIN WRITE .\n\n
##> stdout esc
 5\n\n\n 5\n\n 5\n

##> case: two APPENDs write the two listings with no line break between them
##> args: -q
##> stdin
1 QUOTEDIN APPEND .
log
2 3 CATENATE QUOTEDIN APPEND .
log
##> stdout esc
\n\n 1\n\n 2 3\n\n 2 3\n
##> expect-file log esc
 1 ( 2 3 )

##> case: WRITE truncates, APPEND adds at the end
##> args: -q
##> file log
old
##> stdin
1 QUOTEDIN WRITE .
log
2 QUOTEDIN APPEND .
log
##> stdout esc
\n\n 1\n\n 2\n\n 2\n
##> expect-file log esc
 1\n 2

##> case: TEXTWRITE writes the display form, TEXTAPPEND adds to it, TEXTREAD reads it back
##> args: -q
##> stdin
1 2 CATENATE QUOTEDIN TEXTWRITE .
out
3 QUOTEDIN TEXTAPPEND .
out
QUOTEDIN TEXTREAD .
out
SHAPE .
##> stdout esc
\n\n 1 2\n\n 3\n\n 1 2 3\n\n 6\n\n 6\n
##> expect-file out esc
 1 2 3

##> case: WRITE of a number as the name reports 703; APPEND 706
##> args: -q
##> stdin
5 6 WRITE .
APPEND .
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 0, fp = -1, sp = 1, level = 0\n\n\n 6\n
##> stderr esc
\n703 - the file for WRITE can only be named by character data.\n\nInstruction:\n . OPERATOR: WRITE\n
\n706 - the file for APPEND can only be named by character data.\n\nInstruction:\n . OPERATOR: APPEND\n

##> case: DUMPSTACK writes every value of the stack and a full stop; the stack stays
##> args: -q
##> stdin
1 2 3 CATENATE QUOTEDIN DUMPSTACK .
st
##> stdout esc
\n\n 2 3\n\n 2 3\n
##> expect-file st esc
 1\n ( 2 3 )\n.\n

##> case: REMEMBER of an empty symbol table writes a full stop
##> args: -q
##> stdin
QUOTEDIN REMEMBER .
syms
##> stdout esc
\n-\n\n-\n\n
##> expect-file syms esc
.\n

##> case: SAVE writes the symbols and the stack; LOAD empties the stack and runs it again
##> args: -q
##> stdin
1 2 QUOTEDIN SAVE .
ws
PRINT PRINT 9 .
QUOTEDIN LOAD .
ws
CATENATE .
##> stdout esc
\n\n 2\n 2\n 1\n\n 9\n\n 2\n\n 1 2\n\n 1 2\n
##> expect-file ws esc
.\n 1\n 2\n.\n

##> case: LOAD of a missing file reports 710 and changes nothing
##> args: -q
##> stdin
7 QUOTEDIN LOAD .
missing
PRINT .
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\nmissing\n\n 7\n\n 7\n
##> stderr esc
\n710 - cannot open the file to READ.\n\nInstruction:\n . OPERATOR: LOAD\n

##> case: a failed write is reported
##> args: -q -u
##> stdin
1 QUOTEDIN WRITE .
/dev/full
##> stdout esc
\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n 1\n
##> stderr esc
\n103 - file can't be written to.\n\nInstruction:\n . OPERATOR: WRITE\n

##> case: READ of a file holding 1 2 ADD . pushes 3 onto the caller's stack
##> args: -q
##> file prog
1 2 ADD .
##> stdin
'prog' READ .
##> stdout esc
\n\n 3\n\n 3\n
