INPUT and QUOTEDIN read the lines that follow the sentence on standard
input; OUTPUT and PRINT print; ASSEMBLE compiles a text and runs nothing.

##> case: INPUT runs the next line as a sentence and keeps its result
##> args: -q
##> stdin
INPUT .
1 2 CATENATE
SHAPE .
##> stdout esc
\n\n 1 2\n\n 2\n\n 2\n

##> case: INPUT of a line that leaves two results warns with 700 and keeps the deepest
##> args: -q
##> stdin
INPUT .
1 2
##> stdout esc
\n\n 1\n\n 1\n
##> stderr esc
\n700 - Warning: INPUT (QUADIN) returned more than 1 result on stack.\n      Discarding all but the first (deepest) element.\n\nInstruction:\n . OPERATOR: INPUT\n

##> case: INPUT of an empty line pushes the empty vector
##> args: -q
##> stdin esc
INPUT SHAPE .\n\n
##> stdout esc
\n\n 0\n\n 0\n

##> case: the typed sentence cannot consume the values already on the stack
##> args: -q
##> stdin
7 INPUT .
CATENATE
PRINT .
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 1\n\n\n.\n\n.\n\n\n 7\n\n 7\n
##> stderr esc
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: CATENATE\n

##> case: QUOTEDIN reads the next line as characters, without its newline
##> args: -q
##> stdin
QUOTEDIN .
hello world
SHAPE .
##> stdout esc
\n\nhello world\n\n 11\n\n 11\n

##> case: QUOTEDIN of one character is a character scalar; of an empty line the empty character vector
##> args: -q
##> stdin esc
QUOTEDIN RANK .\na\nQUOTEDIN SHAPE .\n\nQUOTEDIN DEPTH .\n\n
##> stdout esc
\n\n 0\n\n 0\n\n 1\n\n 1\n

##> case: QUOTEDIN at the end of the input is the empty character vector
##> args: -q
##> stdin
QUOTEDIN SHAPE .
##> stdout esc
\n\n 0\n\n 0\n

##> case: OUTPUT prints the top value after a newline and leaves it; PRINT pops it
##> args: -q
##> stdin
5 OUTPUT .
PRINT .
##> stdout esc
\n 5\n\n 5\n 5\n-\n\n-\n\n

##> case: ASSEMBLE compiles the text and runs none of it
##> args: -q
##> stdin
QUOTEDIN ASSEMBLE .
1 2 CATENATE OUTPUT
##> stdout esc
\n-\n\n-\n\n

##> case: ASSEMBLE of a number reports 981 and leaves it
##> args: -q
##> stdin
5 ASSEMBLE .
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\n 5\n
##> stderr esc
\n981 - only ASCII vectors can be ASSEMBLEd.\n\nInstruction:\n . OPERATOR: ASSEMBLE\n

##> case: ASSEMBLE of a character matrix reports 981
##> args: -q
##> stdin
'abcd'[2 2] ASSEMBLE .
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\nab\ncd\n
##> stderr esc
\n981 - only ASCII vectors can be ASSEMBLEd.\n\nInstruction:\n . OPERATOR: ASSEMBLE\n

##> case: ASSEMBLE of a text that defines nothing leaves the stack one record lower
##> args: -q
##> stdin
7 '1 2 OUTPUT' ASSEMBLE .
##> stdout esc
\n\n 7\n\n 7\n

##> case: ASSEMBLE leaves what the compiler does to the symbol table: a name without a value, which REMEMBER does not write
##> args: -q
##> stdin
'_q' ASSEMBLE 'syms' REMEMBER VARIABLES .
##> stdout esc
\n\n  _q \n\n  _q \n
##> expect-file syms esc
.\n

##> case: QUOTEDIN sees the rest of its line but the blank the compiler took in after the full stop; INPUT the next line
##> args: -q
##> stdin
QUOTEDIN . rest of the line
INPUT .
(1 2) 3 CATENATE
SHAPE .
##> stdout esc
\n\nrest of the line\n\n 1 2 3\n\n 3\n\n 3\n

##> case: INPUT of a line holding 1 2 ADD leaves 3
##> args: -q
##> stdin
INPUT .
1 2 ADD
##> stdout esc
\n\n 3\n\n 3\n
