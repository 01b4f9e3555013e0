FUNCTION definitions: every header form with its valence and locals,
nested definitions, the end of a definition, CHECK, and the conditional
marks ?Y and ?N.

##> case: a definition compiles to one FUNCTION record whose body ends with FUNCTIONEND
##> args: -q
##> stdin
FUNCTION 1 2 ADD ; .
FUNCTION 1 FUNCTIONEND .
##> stdout esc
\n\n\n FUNCTION\n    1 2 ADD ;\n\n\n\n FUNCTION\n    1 FUNCTIONEND\n\n\n\n FUNCTION\n    1 FUNCTIONEND\n\n

##> case: headers with counts, with or without blanks and newlines
##> args: -q
##> stdin esc
ARGS 2 VARS 3 FUNCTION L1 ; .\nARGS2VARS3FUNCTION L3 ; .\nVARS 3 ARGS 2 FUNCTION ; .\nARGS\n2\nFUNCTION ; .\n
ARGS -1 FUNCTION ; .\nARGS \xAF1 NEADIC ; .\nARGS -2 FUNCTION ; .\nARGS 5 FUNCTION ; .\nARGS 70000 FUNCTION ; .\n
##> stdout esc
\n\n\nVARS 3 DYADIC\n    L1 ;\n\n\n\nVARS 3 DYADIC\n    L3 ;\n\n\n\nVARS 3 DYADIC\n    ;\n\n\n\n DYADIC\n    ;\n
\n\n\n FUNCTION\n    ;\n\n\n\n FUNCTION\n    ;\n\n\n\n FUNCTION\n    ;\n\n\n\n ARGS 5\n    ;\n
\n\n\n ARGS 4464\n    ;\n\n\n\n ARGS 4464\n    ;\n\n

##> case: headers without counts, and VARS with each valence word
##> args: -q
##> stdin
NEADIC ; .
NILADIC ; .
MONADIC ; .
DYADIC ; .
TRIADIC ; .
VARS 1 NILADIC ; .
VARS 1 TRIADIC ; .
VARS 65535 MONADIC ; .
VARS 65536 DYADIC ; .
##> stdout esc
\n\n\n FUNCTION\n    ;\n\n\n\n NILADIC\n    ;\n\n\n\n MONADIC\n    ;\n\n\n\n DYADIC\n    ;\n\n\n\n TRIADIC\n    ;\n
\n\n\nVARS 1 NILADIC\n    ;\n\n\n\nVARS 1 TRIADIC\n    ;\n\n\n\nVARS 65535 MONADIC\n    ;\n\n\n\n DYADIC\n    ;\n
\n\n\n DYADIC\n    ;\n\n

##> case: text that completes no header form is not a header
##> args: -q
##> stdin
FUNCTION VARS 2 FUNCTION ; ; .
FUNCTION ARGS 2 VARS 3
FUNCTION ; ; .
##> stdout esc
\n\n\n FUNCTION\n    VARS 2\n    FUNCTION\n       ;\n    ;\n
\n\n\n FUNCTION\n   \n    ARGS 2 VARS 3\n    FUNCTION\n       ;\n    ;\n
\n\n\n FUNCTION\n   \n    ARGS 2 VARS 3\n    FUNCTION\n       ;\n    ;\n\n

##> case: nested definitions: the inner one has its own locals, the outer ones come back after it
##> args: -q
##> stdin
VARS 2 MONADIC ARGS 1 FUNCTION ; L2 ; .
VARS 2 MONADIC MONADIC L1 ; ; .
##> stdout esc
\n\n\nVARS 2 MONADIC\n   \n    MONADIC\n       ;\n    L2 ;\n
\n\n\nVARS 2 MONADIC\n   \n    MONADIC\n       L1 ;\n    ;\n
\n\n\nVARS 2 MONADIC\n   \n    MONADIC\n       L1 ;\n    ;\n\n
##> stderr esc
\n151 - local variables can only be used in functions declaring them.\n\nInstruction:\n . LOCAL VARIABLE: L1\n
\n152 - local variable number greater then the number of local variables declared for this function.\n\nInstruction:\n . LOCAL VARIABLE: L1\n

##> case: the end of a definition with no definition open
##> args: -q
##> stdin
; .
FUNCTIONEND .
##> stdout esc
\n-\n\n-\n\n-\n\n
##> stderr esc
[Zomek] error: No FUNCTION pending!\n[Zomek] error: No FUNCTION pending!\n

##> case: CHECK and JUMP end their line in a body
##> args: -q
##> stdin
FUNCTION CHECK 1 JUMP ; .
##> stdout esc
\n\n\n FUNCTION\n    CHECK\n    1 JUMP\n    ;\n\n\n\n FUNCTION\n    CHECK\n    1 JUMP\n    ;\n\n

##> case: conditional marks: a call of the FUNCTION on top, a rewritten operation, marked constants
##> args: -q
##> stdin
FUNCTION ?Y DUP ; .
FUNCTION FUNCTION DUP ; ?N ; .
FUNCTION 1 ?Y ADD ?N 'ab' IF_YES (1 2) IF_NO %l ?Y ; .
##> stdout esc
\n\n\n FUNCTION\n    ?Y DUP ;\n
\n\n\n FUNCTION\n   \n    FUNCTION\n       DUP ;\n    ?N ;\n
\n\n\n FUNCTION\n    1 IF_YES ADD ?N ab IF_YES ( 1 2 ) IF_NO %l ?Y ;\n
\n\n\n FUNCTION\n    1 IF_YES ADD ?N ab IF_YES ( 1 2 ) IF_NO %l ?Y ;\n\n

##> case: a conditional constant runs only after a CHECK; a mark with nothing before it is a syntax error
##> args: -q
##> stdin
1 ?Y .
?Y .
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n-\n\n
##> stderr esc
\n147 - no CHECK before IF_YES in the sentence.\n\nInstruction:\n 1\n58 - syntax error.\n\n

##> case: a suffix word after a label's mark lists as the label, so that the listing reads back as the mark
##> args: -q
##> stdin
FUNCTION %i // ; .
##> stdout esc
\n\n\n FUNCTION\n    %i // ;\n\n\n\n FUNCTION\n    %i // ;\n\n
