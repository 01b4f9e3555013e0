FACTORIAL: exact integers from 0 to 20, the real factorial for other
integers and reals, the complex factorial for complex numbers, and the
errors those routines find.  Every case ends with the sentence of the end
of input, which shows the top value once more, and the final newline of
quiet mode.

##> case: integers from 0 to 20 give integers, others reals; a value that straddles 20 is mixed
##> args: -q
##> stdin
(0 1 20 21) FACTORIAL QUOTEDIN WRITE .

(5 171 -0.5 0.5) FACTORIAL .
(2.5 3.5 7.5) (2.5 2.5 2.5) SUBTRACT FACTORIAL QUOTEDIN WRITE .

(0.5 1) 0.5 SUBTRACT NEGATIVE FACTORIAL .
##> stdout esc noeol
 ( 1 1 2432902008176640000 5.109094217170944e+19 )\n\n\n 1 1 2432902008176640000 5.109094217e+19\n\n 120 inf 1.772453851 0.8862269267 ( 1.0 1.0 120.0 )\n\n\n 1 1 120\n\n 1 1.772453851\n\n 1 1.772453851\n

##> case: huge, infinite and not-a-number arguments answer at once
##> args: -q
##> stdin
(1e15 1e999 1e300) FACTORIAL .
1e999 -1e999 ADD FACTORIAL .
-1000000000000000.5 FACTORIAL .
##> stdout esc noeol
\n\n inf inf inf\n\n nan\n\n 0\n\n 0\n

##> case: complex factorials; a negative whole number is refused with 36, a pole with 130
##> args: -q
##> stdin
(3i0 1i1) FACTORIAL .
-2i0 FACTORIAL .
CLEAR -1i1e-7 FACTORIAL .
CLEAR -1 FACTORIAL .
CLEAR -2.5 0.5 ADD FACTORIAL .
##> stdout esc noeol
\n\n 6 0.6529654964i0.3430658398\nException processing:...\n At pc = 1, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\n\n -2\n
##> stderr esc noeol
\n36 - invalid argument to factorial.\n\nInstruction:\n . OPERATOR: FACTORIAL\n\n130 - argument of complex gamma function too close to a pole.\n\nInstruction:\n . OPERATOR: FACTORIAL\n\n36 - invalid argument to factorial.\n\nInstruction:\n . OPERATOR: FACTORIAL\n\n36 - invalid argument to factorial.\n\nInstruction:\n . OPERATOR: FACTORIAL\n

##> case: quaternions and octonions have no factorial: 991 when the whole value is of them, 994 in a mixed value; characters 994
##> args: -q
##> stdin
(1i2j3k4 1i1j1k1) FACTORIAL .
CLEAR 1i2j3k4l5m6n7o8 FACTORIAL .
CLEAR (2 1i2j3k4) FACTORIAL .
CLEAR 'a' FACTORIAL .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n\n\na\n
##> stderr esc noeol
\n991 - an impossible case occured -- something is not as it should be.\n\nInstruction:\n . OPERATOR: FACTORIAL\n\n991 - an impossible case occured -- something is not as it should be.\n\nInstruction:\n . OPERATOR: FACTORIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: FACTORIAL\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: FACTORIAL\n
