The compiler's own messages: each is reported with the record concerned
(shown in its long form) and compiling goes on.

##> case: a suffix word with no operation before it drops that record; each kind of record shows its long form
##> args: -q
##> stdin
2 3 REDUCE .
REDUCE .
OUTERPRODUCT .
_x REDUCE .
@_x SCAN .
@x REDUCE .
@%l REDUCE .
(1 2) REDUCE .
'abc' REDUCE .
#NIL REDUCE .
1i2 OUTERPRODUCT .
FUNCTION 1 ; REDUCE .
FUNCTION REDUCE ; .
##> stdout esc
\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2\n\n 2
\n\n\n FUNCTION\n    ;\n\n\n\n FUNCTION\n    ;\n\n
##> stderr esc
\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n 3\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\n\n74 - missing scalar function/operator to the left of OUTERPRODUCT operator.\n\n\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n\n . VARIABLE: _x\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n . ADDRESS: _x\n\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n . OPERATOR ADDRESS: x\n\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n\n . LABEL: %l\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n 1 2\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\nabc\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n.\n\n74 - missing scalar function/operator to the left of OUTERPRODUCT operator.\n\nInstruction:\n 1i2\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n\n FUNCTION\n    1 ;\n\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\n

##> case: more than 512 addresses in a body report 808
##> args: -q
##> stdin
FUNCTION @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a @_a ; 5 .
##> stdout esc
\n\n 5\n\n 5\n
##> stderr esc
\n808 - too many variables in a programme.\n\nInstruction:\n . ADDRESS: _a\n

##> case: an empty name is a syntax error and compiles to nothing
##> args: -q
##> stdin esc
@\x02\x03 .\n@\0x .\n
##> stdout esc
\n-\n\n-\n\n-\n\n
##> stderr esc
\n58 - syntax error.\n\n\n58 - syntax error.\n\n

##> case: an unclosed raw name ends with the input
##> args: -q
##> stdin esc
@\x02a b
##> stdout esc
\n\n . ADDRESS: a b\n\n
