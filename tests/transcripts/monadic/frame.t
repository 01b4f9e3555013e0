What every monadic scalar function shares: the argument's shape stays, an
empty value is left as it is, a value held elsewhere too is copied and
stays as it was, nested items are rewritten by recursion through the stack
(806 once the stack is full), records that are not arrays are refused, and
the element count goes into the operation counter.  Every case ends with
the sentence of the end of input, which shows the top value once more, and
the final newline of quiet mode.

##> case: a matrix keeps its shape; a value held by a variable stays as it was
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] NEGATIVE .
(1 2.5 3i4) @_v SET _v NEGATIVE .
_v RECIPROCAL .
_v .
##> stdout esc noeol
\n\n -1 -2\n -3 -4\n -5 -6\n\n -1 -2.5 -3i-4\n\n 1 0.4 0.12i-0.16\n\n 1 2.5 3i4\n\n 1 2.5 3i4\n

##> case: nested items are rewritten by the function itself, every item's cells counted
##> args: -q -p
##> stdin
((1 2 3) 4) NEGATIVE .
#NIL NEGATIVE .
##> stdout re noeol
\n\n-->\tExecuted 2 operators, 5 operations\.\n-->\tPerformance:\t([0-9]+\.[0-9]{2}|inf) Ostrel operators/sec,\n\t\t\t([0-9]+\.[0-9]{2}|inf) scalar operations/sec\.\n\n\n  \( -1 -2 -3 \)  -4\n\n-->\tExecuted 2 operators, 0 operations\.\n-->\tPerformance:\t([0-9]+\.[0-9]{2}|inf) Ostrel operators/sec,\n\t\t\t(0\.00|nan) scalar operations/sec\.\n\n\n\.\n\n\n\n\.\n\n

##> case: nested values of every depth; an integer value holding nested items is its own floor
##> args: -q
##> stdin
((1 2) 3) PITIMES .
((2 -2.5) (1.5i2.5 ((2.7)))) FLOOR .
((1.5 2.5) 4) FLOOR .
##> stdout esc noeol
\n\n  ( 3.141592654 6.283185307 )  9.424777961\n\n  ( 2 -3 )   ( 2i2  (  ( 2 )  )  ) \n\n  ( 1.5 2.5 )  4\n\n  ( 1.5 2.5 )  4\n

##> case: a value nested 1024 deep is rewritten when it lies at the bottom of the stack; one record higher it meets 806
##> args: -q
##> stdin
(1 2) 1023 DYADIC DISCARD ENCLOSE ; LOOP NEGATIVE (-1 -2) 1023 DYADIC DISCARD ENCLOSE ; LOOP MATCH .
CLEAR (1 2) 1023 DYADIC DISCARD ENCLOSE ; LOOP DUP NEGATIVE .
MATCH .
##> stdout esc noeol
\n\n 1\nException processing:...\n At pc = 6, fp = -1, sp = 1, level = 0\n\n\n 1\n\n 1\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: NEGATIVE\n

##> case: records that are not arrays are refused with 994
##> args: -q
##> stdin
MONADIC 1 ; NEGATIVE .
CLEAR @_x ABS .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\n . ADDRESS: _x\n\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: NEGATIVE\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: MAGNITUDE\n

##> case: every keyword and symbol form of the twelve functions
##> args: -q
##> stdin esc
3i4 \xB0+ CONJUGATE .\n3 \xB0- NEGATIVE .\n-2.5 SIGN 3 SIGNUM CATENATE .\n3i4 \xB0\xB9 0i2 DIRECTION CATENATE .\n4 \xB0\xBA 8 RECIPROCAL CATENATE .\n-3 ABS -4 ABSOLUTE -5 LENGTH -6 MAGNITUDE -7 \xB0| CATENATE CATENATE CATENATE CATENATE .\n2.5 \xB0\xDB 3.5 FLOOR CATENATE 2.5 \xB0\xDA 3.5 CEILING CATENATE CATENATE .\n0 EXP 0 EXPONENTIAL 0 eX 0 \xB0* CATENATE CATENATE CATENATE .\n1 LOGE 1 LOGe 1 NATURALLOG 1 \xB0\xA9 CATENATE CATENATE CATENATE .\n1 PI* 1 PITIMES 1 \xB0\xB1 CATENATE CATENATE .\n5 \xB0! 3 FACTORIAL CATENATE .\n
##> stdout esc noeol
\n\n 3i4\n\n 3\n\n -1 1\n\n 0.6i0.8 0i1\n\n 0.25 0.125\n\n 3 4 5 6 7\n\n 2 3 3 4\n\n 1 1 1 1\n\n 0 0 0 0\n\n 3.141592654 3.141592654 3.141592654\n\n 120 6\n\n 120 6\n
