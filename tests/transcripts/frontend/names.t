Names, addresses, labels, locals and comments.  An address shows its
record; a variable or label without a value reports 23 when it runs.

##> case: named and free-form variables without a value
##> args: -q
##> stdin
_x .
ABC.
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . VARIABLE: _x
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . VARIABLE: ABC

##> case: named, free-form and raw addresses; a keyword or a newline after "@"
##> args: -q
##> stdin esc
@_x .\n@.f .\n@x .\n@ADD .\n@\x02a b\x03 .\n@\nDUP .\n
##> stdout esc
\n\n . ADDRESS: _x\n\n\n . ADDRESS: .f\n\n\n . OPERATOR ADDRESS: x\n\n\n . OPERATOR ADDRESS: ADD\n
\n\n . ADDRESS: a b\n\n\n\n . OPERATOR ADDRESS: DUP\n\n\n . OPERATOR ADDRESS: DUP\n\n

##> case: free-form names: the bytes they drop are copied out, and the byte that ends them is scanned again
##> args: -q
##> stdin
FUNCTION AB(C x|y p)q z; .
FUNCTION _a1_b ._ :skipped 1 ;
##> stdout esc
(|)\n\n\n FUNCTION\n   \n    ABC\n    xy\n    pq\n    z ;\n
\n\n\n FUNCTION\n   \n    _a1_b\n    ._ 1 ;\n\n

##> case: a label counts the records before it in its level, plus 2; a later definition changes what every use reads
##> args: -q
##> stdin
FUNCTION %first ; .
@%first .
_u 1 2 %here .
@%here .
_u (1 (2)) %n .
@%n .
FUNCTION %l @%l 1 %l @%l ; .
@%l .
FUNCTION 1 %inner ; .
@%inner .
##> stdout esc
\n\n\n FUNCTION\n   \n  %first ;\n\n\n 2\n At pc = 0, fp = -1, sp = 1, level = 0\n\n\n 5\n At pc = 0, fp = -2, sp = 2, level = 0\n\n\n 4
\n\n\n FUNCTION\n   \n  %l\n    @%l 1\n  %l\n    @%l ;\n\n\n 5\n\n\n FUNCTION\n    1\n  %inner ;\n\n\n 3\n\n 3\n
##> stderr esc
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . VARIABLE: _u
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . VARIABLE: _u

##> case: "@:name" without a value reports 140 when compiled and 23 when run
##> args: -q
##> stdin
@:top .
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n140 - can not use a non-initialized GOTO address.\n\nInstruction:\n\n . LABEL: :top
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . LABEL: :top

##> case: locals outside a FUNCTION report 151 and 152
##> args: -q
##> stdin
$1 .
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n151 - local variables can only be used in functions declaring them.\n\nInstruction:\n . LOCAL VARIABLE: L1\n
\n152 - local variable number greater then the number of local variables declared for this function.\n\nInstruction:\n . LOCAL VARIABLE: L1\n
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . LOCAL VARIABLE: L1\n

##> case: locals inside a FUNCTION: their numbers checked against the declared count
##> args: -q
##> stdin esc
VARS 2 MONADIC L1 $2 @L1 @$2 L3 L0 L-1 @L\xAF1 ;\nARGS 1 FUNCTION L1 ;\n
##> stdout esc
\n\n\n MONADIC\n    L1 ;\n\n
##> stderr esc
\n152 - local variable number greater then the number of local variables declared for this function.\n\nInstruction:\n . LOCAL VARIABLE: L3\n
\n150 - local variable names must be integers > 0.\n\nInstruction:\n . LOCAL VARIABLE: L0\n
\n150 - local variable names must be integers > 0.\n\nInstruction:\n . LOCAL VARIABLE: L-1\n
\n150 - local variable names must be integers > 0.\n\nInstruction:\n . LOCAL ADDRESS: L0\n
\n151 - local variables can only be used in functions declaring them.\n\nInstruction:\n . LOCAL VARIABLE: L1\n
\n152 - local variable number greater then the number of local variables declared for this function.\n\nInstruction:\n . LOCAL VARIABLE: L1\n

##> case: the records of locals
##> args: -q
##> stdin
VARS 2 MONADIC L1 $2 @L1 @$2 ;
##> stdout esc
\n\n\nVARS 2 MONADIC\n    L1 L2 @L1 @L2 ;\n\n

##> case: comments keep both delimiters and may span lines
##> args: -q
##> stdin esc
FUNCTION "a b" 1 \xBCc" "x\ny" ;\n
##> stdout esc
\n\n\n FUNCTION\n    "a b"\n 1 \xBCc"\n "x\ny"\n ;\n\n
