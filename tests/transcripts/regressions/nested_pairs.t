Inputs the fuzzers found: an error inside the recursion of a dyadic scalar
function over nested items must leave both operands as they were, with
their claims.
##> case: the item pushed for a nested pair no longer overwrites the scalar operand's record
##> args: -q
##> stdin
@_a .
VARS .
5 - .
1 , .
, .
##> stdout esc
\n\n . ADDRESS: _a\n\n\n  _a \nException processing:...\n At pc = 1, fp = -2, sp = 2, level = 0\n\n\n 5 1\n\n  _a  5 1\n\n  _a  5 1\n
##> stderr esc
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUBTRACT\n

##> case: a shared operand keeps its claim when the operation fails: the FUNCTION's literal stays whole
##> args: -q
##> stdin
NILADIC (1 'ab') ; @_f SET .
_f EXECUTE 5 SUBTRACT .
DISCARD SHAPE .
_f EXECUTE .
##> stdout esc
\n-\n\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2\n\n 1  ab \n\n 1  ab \n
##> stderr esc
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUBTRACT\n

##> case: when the right operand is reused in place, the left one's items are not consumed: after a failure the left stays whole
##> args: -q
##> stdin
4 ((1) (2 3)) ADD .
0 ((10) (20 30 40)) ADD .
SUBTRACT .
DISCARD .
1 ADD .
##> stdout esc
\n\n  ( 5 )   ( 6 7 ) \n\n  ( 10 )   ( 20 30 40 ) \nException processing:...\n At pc = 0, fp = -1, sp = 1, level = 0\n\n\n  ( 5 )   ( 6 7 ) \n\n  ( 6 )   ( 7 8 ) \n\n  ( 6 )   ( 7 8 ) \n
##> stderr esc
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUBTRACT\n

##> case: a right operand reused in place that fails part way tells the depth of the item written into it
##> args: -q
##> stdin
(()'')[4] 1 (1)[4] - - .
DEPTH .
##> stdout esc
\nException processing:...\n At pc = 4, fp = -1, sp = 1, level = 0\n\n\n 2\n\n 2\n
##> stderr esc
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUBTRACT\n

##> case: a left operand of FUNCTION items reused in place that fails keeps the depth such an array has
##> args: -q
##> stdin
DYADIC ; ENCLOSE 2 MULTIPLY .
DISCARD DEPTH .
##> stdout esc
\nException processing:...\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 2\n\n 2\n
##> stderr esc
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: MULTIPLY\n

##> case: stack full at the second push of a nested pair: the item pushed first is given back and the item passed on keeps its record (EQUIVALENT pushes the scalar side first)
##> args: -q
##> stdin
1 .
1 2 CATENATE ENCLOSE 0 (1) JUMP .
ADD = .
DISCARD DISCLOSE .
##> stdout esc
\n\n 1\n At pc = 1, fp = -1023, sp = 1023, level = 0\n\nException processing:...\n At pc = 1, fp = -1022, sp = 1022, level = 0\n\n\n 1 2\n\n 1 2\n
##> stderr esc
\n806 - stack full.\n\nInstruction:\n 2\n806 - stack full.\n\nInstruction:\n . OPERATOR: EQUIVALENT\n

##> case: stack full at the second push of a nested pair of two arrays whose right one is reused in place: both operands stay whole
##> args: -q
##> stdin
1 .
1 2 CATENATE ENCLOSE 0 (1) JUMP .
DISCARD DISCARD DISCARD ((1 2) 3) ((4 5) 6) ADD .
CATENATE .
##> stdout esc
\n\n 1\n At pc = 1, fp = -1023, sp = 1023, level = 0\n\nException processing:...\n At pc = 5, fp = -1022, sp = 1022, level = 0\n\n\n  ( 1 2 )  3  ( 4 5 )  6\n\n  ( 1 2 )  3  ( 4 5 )  6\n
##> stderr esc
\n806 - stack full.\n\nInstruction:\n 2\n806 - stack full.\n\nInstruction:\n . OPERATOR: ADD\n
