CIRCULAR: x c CIRCULAR applies the function of code c (-7 to 7) to x; the
keywords of the circular and hyperbolic functions compile to their code
and CIRCULAR, the constants #ATANH .. #TANH are the codes.  Every computed
element is a real; sines and cosines below 1e-15 become 0, tangents are
not flushed; arguments outside a function's domain give not-a-number or
infinities without a message; a code that is no whole number from -7 to 7
is refused with 85, a complex argument with 994.  Every case ends with the
sentence of the end of input, which shows the top value once more, and the
final newline of quiet mode.

##> case: the fifteen codes over a scalar argument, as integers, reals and constants
##> args: -q
##> stdin
0.5 (-7 -6 -5 -4 -3 -2 -1 0 1 2 3 4 5 6 7) CIRCULAR .
0.5 (-7.0 -6.0 -5.0 -4.0 -3.0 -2.0 -1.0 -0.0 1.0 2.0 3.0 4.0 5.0 6.0 7.0) CIRCULAR .
2 (#ATANH #ACOSH #ASINH #SQRTX2m1 #ATAN #ACOS #ASIN #SQRT1mX2 #SIN #COS #TAN #SQRTX2p1 #SINH #COSH #TANH) CIRCULAR .
##> stdout esc noeol
\n\n 0.5493061443 nan 0.4812118251 nan 0.463647609 1.047197551 0.5235987756 0.8660254038 0.4794255386 0.8775825619 0.5463024898 1.118033989 0.5210953055 1.127625965 0.4621171573\n\n 0.5493061443 nan 0.4812118251 nan 0.463647609 1.047197551 0.5235987756 0.8660254038 0.4794255386 0.8775825619 0.5463024898 1.118033989 0.5210953055 1.127625965 0.4621171573\n\n nan 1.316957897 1.443635475 1.732050808 1.107148718 nan nan nan 0.9092974268 -0.4161468365 -2.185039863 2.236067977 3.626860408 3.762195691 0.9640275801\n\n nan 1.316957897 1.443635475 1.732050808 1.107148718 nan nan nan 0.9092974268 -0.4161468365 -2.185039863 2.236067977 3.626860408 3.762195691 0.9640275801\n

##> case: every code over a vector of arguments, by its keywords and constants
##> args: -q
##> stdin
(0.5 2) ATANH .
(0.5 2) ACOSH .
(0.5 2) ACOSINH .
(0.5 2) ASINH .
(0.5 2) #SQRTX2m1 CIRCULAR .
(0.5 2) ATAN .
(0.5 2) ARCTAN .
(0.5 2) ACOS .
(0.5 2) ACOSIN .
(0.5 2) ARCCOS .
(0.5 2) ASIN .
(0.5 2) ARCSIN .
(0.5 2) #SQRT1mX2 TRIG .
(0.5 2) SIN .
(0.5 2) SINUS .
(0.5 2) COS .
(0.5 2) COSIN .
(0.5 2) COSINUS .
(0.5 2) TAN .
(0.5 2) TANGENS .
(0.5 2) #SQRTX2p1 TRIGONOMETRIC .
(0.5 2) SINH .
(0.5 2) COSH .
(0.5 2) COSINH .
(0.5 2) TANH .
##> stdout esc noeol
\n\n 0.5493061443 nan\n\n nan 1.316957897\n\n nan 1.316957897\n\n 0.4812118251 1.443635475\n\n nan 1.732050808\n\n 0.463647609 1.107148718\n\n 0.463647609 1.107148718\n\n 1.047197551 nan\n\n 1.047197551 nan\n\n 1.047197551 nan\n\n 0.5235987756 nan\n\n 0.5235987756 nan\n\n 0.8660254038 nan\n\n 0.4794255386 0.9092974268\n\n 0.4794255386 0.9092974268\n\n 0.8775825619 -0.4161468365\n\n 0.8775825619 -0.4161468365\n\n 0.8775825619 -0.4161468365\n\n 0.5463024898 -2.185039863\n\n 0.5463024898 -2.185039863\n\n 1.118033989 2.236067977\n\n 0.5210953055 3.626860408\n\n 1.127625965 3.762195691\n\n 1.127625965 3.762195691\n\n 0.4621171573 0.9640275801\n\n 0.4621171573 0.9640275801\n

##> case: the symbol of CIRCULAR
##> args: -q
##> stdin esc
1 2 \xB1 .\n
##> stdout esc noeol
\n\n 0.5403023059\n\n 0.5403023059\n

##> case: sines and cosines below 1e-15 become 0, tangents keep their remainder; every result is a real
##> args: -q
##> stdin
#PI SIN .
#PI TAN .
#PI 2 / COS .
(0 1) SIN '' WRITE .
0 SIN 4611686018427387904 4611686018427387904 + + .
##> stdout esc noeol
\n\n 0\n\n -1.224646799e-16\n\n 0 ( 0.0 0.8414709848078965 )\n\n\n 0 0.8414709848\n\n -9.223372037e+18\n\n -9.223372037e+18\n

##> case: outside the domains: not-a-number and infinities, without a message, for integers and reals alike
##> args: -q
##> stdin
2 -1 CIRCULAR .
-3 -2 CIRCULAR .
0.5 -6 CIRCULAR .
1 -7 CIRCULAR .
1.0 -7 CIRCULAR .
0.5 -4 CIRCULAR .
2 -4 CIRCULAR .
2.0 -4 CIRCULAR .
(2 3) 0 CIRCULAR .
##> stdout esc noeol
\n\n nan\n\n nan\n\n nan\n\n inf\n\n inf\n\n nan\n\n 1.732050808\n\n 1.732050808\n\n nan nan\n\n nan nan\n

##> case: codes that are no whole number from -7 to 7 are refused; 7.0 and -0.0 are codes
##> args: -q
##> stdin
1 8 CIRCULAR .
1 -8 CIRCULAR .
1 7.5 CIRCULAR .
1 65537.0 CIRCULAR .
1 1e10 CIRCULAR .
1 1e400 CIRCULAR .
CLEAR 1 7.0 CIRCULAR .
0.5 -0.0 CIRCULAR .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\n\n 0.761594156\n\n 0.8660254038\n\n 0.8660254038\n
##> stderr esc noeol
\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n

##> case: scalar extension either way, arrays element by element, shapes that do not conform
##> args: -q
##> stdin
0.5 (1 2 3) CIRCULAR .
(0.5 1.5) 1 CIRCULAR .
(0.5 1.5) (1 2) CIRCULAR .
(0.5 1.5) 0 + (1 2) 0 + CIRCULAR .
0.5 RAVEL 1 CIRCULAR .
0.5 RAVEL 1 CIRCULAR SHAPE .
1 (1 2) RAVEL CIRCULAR SHAPE .
(0.5 1.5) (1 2 3) CIRCULAR .
##> stdout esc noeol
\n\n 0.4794255386 0.8775825619 0.5463024898\n\n 0.4794255386 0.9974949866\n\n 0.4794255386 0.07073720167\n\n 0.4794255386 0.07073720167\n\n 0.4794255386\n\n 1\n\n 2\nException processing:...\n At pc = 2, fp = -8, sp = 8, level = 0\n\n\n 0.5 1.5\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: CIRCULAR\n

##> case: complex, quaternion and octonion arguments and codes are refused; a scalar code over reals is no error
##> args: -q
##> stdin
1i1 1 CIRCULAR .
(0.5 1i1) 1 CIRCULAR .
(1.5 2.5) 1i1 CIRCULAR .
(1 2.5) 1i1 CIRCULAR .
1 (1 1i1) CIRCULAR .
1.0 (1 1i1) CIRCULAR .
1 1i2j3k4 CIRCULAR .
(1.5 2.5) 2.0 CIRCULAR .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\n\n 0.07073720167 -0.8011436155\n\n 0.07073720167 -0.8011436155\n
##> stderr esc noeol
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CIRCULAR\n

##> case: characters are refused at entry, the two operands left exchanged
##> args: -q
##> stdin
'a' 1 CIRCULAR .
1 'a' CIRCULAR .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\n\n 1\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: CIRCULAR\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: CIRCULAR\n

##> case: nested arguments item by item, with the argument's depth
##> args: -q
##> stdin
(1 (2 3)) 1 CIRCULAR .
(1 (2 3)) 1 CIRCULAR DEPTH .
((1 2) 3) 0 + (1 2) 0 + CIRCULAR .
(2 (0.5 1)) ENCLOSE 2 CIRCULAR .
##> stdout esc noeol
\n\n 0.8414709848  ( 0.9092974268 0.1411200081 ) \n\n 2\n\n  ( 0.8414709848 0.9092974268 )  -0.9899924966\n\n  ( -0.4161468365  ( 0.8775825619 0.5403023059 )  ) \n\n  ( -0.4161468365  ( 0.8775825619 0.5403023059 )  ) \n

##> case: a nested argument under a code vector: every code meets the same unchanged item, fresh or in place
##> args: -q
##> stdin
(1 2) ENCLOSE @_n SET _n (1 2) CIRCULAR .
_n (1 2) 0 + CIRCULAR .
_n (1 2 3) 0 + CIRCULAR .
_n .
##> stdout esc noeol
\n\n  ( 0.8414709848 0.9092974268 )   ( 0.5403023059 -0.4161468365 ) \n\n  ( 0.8414709848 0.9092974268 )   ( 0.5403023059 -0.4161468365 ) \n\n  ( 0.8414709848 0.9092974268 )   ( 0.5403023059 -0.4161468365 )   ( 1.557407725 -2.185039863 ) \n\n  ( 1 2 ) \n\n  ( 1 2 ) \n

##> case: nested codes: each code of the item over the argument
##> args: -q
##> stdin
(0.5 1) ((1 2) 3) CIRCULAR .
1 (1 2) ENCLOSE CIRCULAR .
(1 2) ((1 2) 3) 0 + CIRCULAR .
(1 2) ENCLOSE (1 2) ENCLOSE CIRCULAR .
##> stdout esc noeol
\n\n  ( 0.4794255386 0.8775825619 )  1.557407725\n\n  ( 0.8414709848 0.5403023059 ) \n\n  ( 0.8414709848 0.5403023059 )  -2.185039863\n\n  ( 0.8414709848 -0.4161468365 ) \n\n  ( 0.8414709848 -0.4161468365 ) \n

##> case: a refused code in a code vector written in place: the cells before it hold their results, and both operands stay, the codes below the argument
##> args: -q
##> stdin
0.5 (1 9 2) 0 + CIRCULAR .
DISCARD .
##> stdout esc noeol
\nException processing:...\n At pc = 4, fp = -1, sp = 1, level = 0\n\n\n 0.4794255386 9 2\n\n 0.4794255386 9 2\n
##> stderr esc noeol
\n85 - right value to circular function must be integer -7 thru 7.\n\nInstruction:\n . OPERATOR: CIRCULAR\n
