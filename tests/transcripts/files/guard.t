The file-name guard: unless -u is given, a name must be relative, must
not climb out of the working directory and must not reach outside it
through a symbolic link.

##> case: a name that climbs out is refused with 720 and stays on the stack
##> args: -q
##> stdin
5 QUOTEDIN WRITE .
../x
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n../x\n
##> stderr esc
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: WRITE\n

##> case: an absolute name is refused
##> args: -q
##> stdin
QUOTEDIN TEXTREAD .
/etc/passwd
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\n/etc/passwd\n
##> stderr esc
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: TEXTREAD\n

##> case: a symbolic link that points outside is refused, for reading and for writing
##> args: -q
##> symlink out /etc/passwd
##> symlink up ../x
##> stdin
QUOTEDIN TEXTREAD .
out
5 QUOTEDIN APPEND .
out
QUOTEDIN READ .
up
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = -2, sp = 2, level = 0\n\n At pc = 1, fp = -3, sp = 3, level = 0\n\n\nup\n
##> stderr esc
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: TEXTREAD\n
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: APPEND\n
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: READ\n

##> case: the other names the guard refuses as text
##> args: -q
##> stdin
QUOTEDIN DUMPSTACK .
a/../../x
QUOTEDIN SAVE .
a//../../x
QUOTEDIN REMEMBER .
./../x
QUOTEDIN LOAD .
..
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = -1, sp = 1, level = 0\n\n At pc = 1, fp = -2, sp = 2, level = 0\n\n At pc = 1, fp = -3, sp = 3, level = 0\n\n\n..\n
##> stderr esc
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: DUMPSTACK\n
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: SAVE\n
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: REMEMBER\n
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: LOAD\n

##> case: names that stay inside are accepted, links inside included
##> args: -q
##> dir data
##> file data/x
inside
##> symlink in data/x
##> stdin
QUOTEDIN TEXTREAD SHAPE .
data/x
QUOTEDIN TEXTREAD SHAPE .
data/../data/x
QUOTEDIN TEXTREAD SHAPE .
in
##> stdout esc
\n\n 7\n\n 7\n\n 7\n\n 7\n

##> case: with -u an absolute name and a link pointing outside are accepted
##> args: -q -u
##> symlink out /etc/passwd
##> stdin
QUOTEDIN TEXTREAD RANK .
/etc/passwd
QUOTEDIN TEXTREAD RANK .
out
##> stdout esc
\n\n 1\n\n 1\n\n 1\n

##> case: with -u a name that climbs out reaches the open
##> args: -q -u
##> stdin
QUOTEDIN TEXTREAD .
../no-such-file-here
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\n../no-such-file-here\n
##> stderr esc
\n710 - cannot open the file to READ.\n\nInstruction:\n . OPERATOR: TEXTREAD\n
