Keywords: matched as the longest form at the input with no separator
needed, glyph bytes and their 0xB0 monadic forms, compound keywords,
suffix words, modifiers, and "::".  Bodies of FUNCTIONs show each record
in its source form; the dump of an instruction in an error report shows
the operation it compiled to (every case below starts with an empty
stack, so that an operation meets too few arguments).

##> case: a keyword is the longest form at the input; the rest is scanned afresh
##> args: -q
##> stdin
FUNCTION ADD1 SUMS DUPX vx 1eX PI*2 +// ADD REDUCE ;
##> stdout esc
\n\n\n FUNCTION\n    ADD 1 SUM\n    S DUP\n    X v\n    x 1 eX PI* 2 + // ADD REDUCE ;\n\n

##> case: other forms of one operation keep the name they were written with
##> args: -q
##> stdin
FUNCTION DEASCII CENTER CENTRE TEXT SPACE CAR CDR CONS v ? ?? ! # ~ ;
##> stdout esc
\n\n\n FUNCTION\n    DEASCII CENTER CENTRE TEXT SPACE CAR CDR CONS v ? ?? ! # ~ ;\n\n

##> case: ... and compile to the operation of their row
##> args: -q
##> stdin
DEASCII .
CENTRE .
TEXT .
SPACE .
CAR .
CDR .
CONS .
v .
? .
?? .
! .
# .
~ .
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: DEASCII\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: SUBTRACT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: FORMAT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: FIRST\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: REST\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: CATENATE\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: OR\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ROLL\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: DEAL\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: EXECUTE\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: NOTEQUIVALENT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: NOT\n

##> case: glyph bytes written into the input, alone and after the monadic prefix 0xB0
##> args: -q
##> stdin esc
FUNCTION \xB0+ \xB9 \xB0\xB9 \xF2 \xB0\xF2 \xC0\xC0 \xC1\xC0 \xB0 ;\n
##> stdout esc
\n\n\n FUNCTION\n    \xB0+ \xB9 \xB0\xB9 \xF2 \xB0\xF2 \xC0\xC0 \xC1\xC0\n    \xB0 ;\n\n

##> case: glyph forms compile to their operations
##> args: -q
##> stdin esc
\xB0\xB9 .\n\xF2 .\n\xB0\xF2 .\n\xDB .\n\xB0\xDB .\n\xCC\xCC .\n\xCCo .\n?\xC5 .\n!\xEF .\n\xAB.\xAB .\n\xC5% .\n
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: DIRECTION\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: RESHAPE\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: SHAPE\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: MINIMUM\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: FLOOR\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: OUTPUT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: PRINT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: IF\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: STRONGOR\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: INNERPRODUCT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n \xC5%\n

##> case: circular and power compound keywords compile a constant and the operation
##> args: -q
##> stdin
FUNCTION SIN COS TAN ASIN ACOSIN ATAN SINH COSINH TANH ASINH ACOSH ATANH ; .
FUNCTION SQR SQUARE CBR CUBE SQRT CBRT POWER ;
##> stdout esc
\n\n\n FUNCTION\n    1 CIRCULAR 2 CIRCULAR 3 CIRCULAR -1 CIRCULAR -2 CIRCULAR -3 CIRCULAR 5 CIRCULAR 6 CIRCULAR 7 CIRCULAR -5 CIRCULAR -6 CIRCULAR -7 CIRCULAR ;\n
\n\n\n FUNCTION\n    2 POWER 2 POWER 3 POWER 3 POWER 0.5 POWER 0.3333333333 POWER POWER ;\n\n

##> case: operand compound keywords and the long form of reductions
##> args: -q
##> stdin
FUNCTION SUM PRODUCT ALL ANY SMALEST LARGEST EXACTMATCH MATCH ;
##> stdout esc
\n\n\n FUNCTION\n    SUM PRODUCT ALL ANY SMALEST LARGEST EXACTMATCH MATCH ;\n\n

##> case: suffix words rewrite whatever operation stands before them
##> args: -q
##> stdin esc
FUNCTION DUP REDUCE SIN REDUCE ADD REDUCE SCAN + \\\\ * \xB0.\xAB ;\n
##> stdout esc
\n\n\n FUNCTION\n    DUP REDUCE 1 CIRCULAR REDUCE ADD REDUCE SCAN + \\\\ * \xB0.\xAB ;\n\n

##> case: the long form names the applied operation: SUM, PRODUCT, ALL and ANY, or the operand and the operation
##> args: -q
##> stdin esc
SUM .\nPRODUCT .\nALL .\nANY .\nSMALEST .\nADD REDUCE .\nDUP REDUCE .\n^ SCAN .\nv \\\\[] .\n* \xB0.\xAB .\n+ /-/ .\n+ //[] .\nMINIMUM REDUCENWISE .\n
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 0, fp = 1, sp = -1, level = 0\n
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: SUM\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: PRODUCT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ALL\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ANY\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: REDUCE\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: SUM\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: REDUCE\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ALL\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ANY\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: PRODUCT\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n . OPERATOR: REDUCELASTAXIS\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n . OPERATOR: REDUCEAXIS\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: MINIMUM\n . OPERATOR: REDUCENWISE\n

##> case: WRAP and REFLECT prepare the MASK that follows, across blanks and newlines
##> args: -q
##> stdin
FUNCTION WRAP MASK REFLECT MASK MASK WRAP
MASK ;
##> stdout esc
\n\n\n\n FUNCTION\n    WRAP MASK REFLECT MASK MASK WRAP MASK ;\n\n

##> case: anything else after a modifier reports 982 and is dropped, a full stop too
##> args: -q
##> stdin esc
FUNCTION WRAP ADD ; .\nWRAP\tMASK .\nWRAP .\n5 .\n
##> stdout esc
\n\n\n FUNCTION\n   \n    DD ;\n\n At pc = 0, fp = 0, sp = 0, level = 0\n\n\n 5\n\n 5\n
##> stderr esc
\n982 - WRAP/REFLECT modifier available only for MASK.\n\n
\n982 - WRAP/REFLECT modifier available only for MASK.\n\n
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: MASK\n
\n982 - WRAP/REFLECT modifier available only for MASK.\n\n

##> case: a user symbol named like a keyword takes its place; "::" asks for the operation
##> args: -q
##> stdin
@ADD .
FUNCTION ADD ::ADD ADD :: 1 ADD ; .
:: .
FUNCTION ADD ; .
@SIN .
FUNCTION SIN ::SIN ;
##> stdout esc
\n\n . OPERATOR ADDRESS: ADD\n
\n\n\n FUNCTION\n   \n    ADD ADD\n    ADD 1 ADD ;\n
\n\n\n FUNCTION\n   \n    ADD ADD\n    ADD 1 ADD ;\n
\n\n\n FUNCTION\n    ADD ;\n
\n\n . OPERATOR ADDRESS: SIN\n
\n\n\n FUNCTION\n   \n    SIN 1 CIRCULAR ;\n\n

##> case: the symbol's value is pushed in place of the operation
##> args: -q
##> stdin
@ADD .
ADD .
::ADD .
##> stdout esc
\n\n . OPERATOR ADDRESS: ADD\n\n At pc = 0, fp = 0, sp = 0, level = 0\n\n At pc = 0, fp = 0, sp = 0, level = 0\n\n\n . OPERATOR ADDRESS: ADD\n\n
##> stderr esc
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . VARIABLE: ADD
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n
