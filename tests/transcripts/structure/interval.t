INTERVAL of integers, reals and characters: a count from the index origin
(1), from and to, from, to and step; reals within the comparison tolerance
(1e-7) of an integer counting as that integer until the first real that is
not; empty arguments; and every refusal, each of which leaves the argument
on the stack.  EXACTMATCH (1 when both values hold the same cells, of the
same types) tells integer results from real ones.  Every case ends with the
sentence of the end of input, which shows the top value once more.

##> case: a count n gives 1 .. n, a negative one -1 .. n, 0 the empty vector; one cell of any rank is a count
##> args: -q
##> stdin
5 INTERVAL .
-3 INTERVAL .
1 INTERVAL .
SHAPE .
0 INTERVAL .
0 INTERVAL SHAPE .
(5) INTERVAL .
(4)[1 1] INTERVAL .
##> stdout esc
\n\n 1 2 3 4 5
\n\n -1 -2 -3
\n\n 1
\n\n 1
\n\n.\n
\n\n 0
\n\n 1 2 3 4 5
\n\n 1 2 3 4
\n\n 1 2 3 4
\n

##> case: a real count within the tolerance of an integer counts as that integer
##> args: -q
##> stdin
5.00000001 INTERVAL .
4.99999999 INTERVAL .
5.00000001 INTERVAL (1 2 3 4 5) EXACTMATCH .
-2.00000001 INTERVAL (-1 -2) EXACTMATCH .
##> stdout esc
\n\n 1 2 3 4 5
\n\n 1 2 3 4 5
\n\n 1
\n\n 1
\n\n 1
\n

##> case: from and to, upwards and downwards; a two-cell matrix is from and to
##> args: -q
##> stdin
(3 7) INTERVAL .
(7 3) INTERVAL .
(2 2) INTERVAL .
SHAPE .
(-2 2) INTERVAL .
(3 7)[1 2] INTERVAL .
##> stdout esc
\n\n 3 4 5 6 7
\n\n 7 6 5 4 3
\n\n 2
\n\n 1
\n\n -2 -1 0 1 2
\n\n 3 4 5 6 7
\n\n 3 4 5 6 7
\n

##> case: from, to and step: the last value need not be to; from = to takes a positive step
##> args: -q
##> stdin
(1 10 3) INTERVAL .
(1 10 4) INTERVAL .
(10 1 -3) INTERVAL .
(5 5 1) INTERVAL .
(-5 5 5) INTERVAL .
(1 10 3.00000001) INTERVAL (1 4 7 10) EXACTMATCH .
##> stdout esc
\n\n 1 4 7 10
\n\n 1 5 9
\n\n 10 7 4 1
\n\n 5
\n\n -5 0 5
\n\n 1
\n\n 1
\n

##> case: real intervals: the first real that is not within the tolerance of an integer makes the interval real
##> args: -q
##> stdin
(1.5 4.2) INTERVAL .
(1.5 4.2) INTERVAL (1.5 2.5 3.5) EXACTMATCH .
(0 1 0.25) INTERVAL .
(0 1 0.25) INTERVAL (0.0 0.25 0.5 0.75 1.0) EXACTMATCH .
(1 3.0000000001) INTERVAL (1 2 3) EXACTMATCH .
(2.5 1) INTERVAL .
(1 -1 -0.5) INTERVAL .
(1.5 4 1) INTERVAL (1.5 2.5 3.5) EXACTMATCH .
(1 2 0.5) INTERVAL (1.0 1.5 2.0) EXACTMATCH .
##> stdout esc
\n\n 1.5 2.5 3.5
\n\n 1
\n\n 0 0.25 0.5 0.75 1
\n\n 1
\n\n 1
\n\n 2.5 1.5
\n\n 1 0.5 0 -0.5 -1
\n\n 1
\n\n 1
\n\n 1
\n

##> case: character intervals: the blank up to a character, from one character to another either way
##> args: -q
##> stdin
'A' INTERVAL .
SHAPE .
'ae' INTERVAL .
'ea' INTERVAL .
'aa' INTERVAL SHAPE .
32 ENASCII INTERVAL SHAPE .
##> stdout esc
\n\n !"#$%&'()*+,-./0123456789:;<=>?@A
\n\n 34
\n\nabcde
\n\nedcba
\n\n 1
\n\n 1
\n\n 1
\n

##> case: a character below the blank gives the empty vector
##> args: -q
##> stdin
10 ENASCII INTERVAL .
31 ENASCII INTERVAL SHAPE .
##> stdout esc
\n\n.\n
\n\n 0
\n\n 0
\n

##> case: an empty argument gives the integer scalar 0; a shared empty vector stays as it was
##> args: -q
##> stdin
#NIL INTERVAL .
'' INTERVAL .
() INTERVAL .
(1 2 3)[0 2] INTERVAL .
0 INTERVAL INTERVAL .
RANK .
#NIL INTERVAL 0 EXACTMATCH .
CLEAR () @e SET .
e INTERVAL .
e SHAPE .
##> stdout esc
\n\n 0
\n\n 0
\n\n 0
\n\n 0
\n\n 0
\n\n 0
\n\n 1
\n-\n
\n\n 0
\n\n 0
\n\n 0
\n

##> case: refusals of the argument's form: 154 more than three cells or nested cells, 142 a record that is no array
##> args: -q
##> stdin
CLEAR (1 2 3 4) INTERVAL .
CLEAR ((1 2)) INTERVAL .
CLEAR (1 (2 3)) INTERVAL .
CLEAR FUNCTION 1 ; INTERVAL .
CLEAR @x INTERVAL .
CLEAR .
##> stdout esc
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\n-\n
\n-\n
\n
##> stderr esc
\n154 - the argument to INTERVAL must be a scalar or a 1-, 2- or 3-element vector.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n154 - the argument to INTERVAL must be a scalar or a 1-, 2- or 3-element vector.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n154 - the argument to INTERVAL must be a scalar or a 1-, 2- or 3-element vector.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n142 - INTERVAL is not available for given data type.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n142 - INTERVAL is not available for given data type.\n\nInstruction:\n . OPERATOR: INTERVAL\n

##> case: refusals of numeric arguments: 153 a count that is no integer, 157 a cell of another kind, 158 a step that leads nowhere
##> args: -q
##> stdin
CLEAR 5.5 INTERVAL .
CLEAR NaN INTERVAL .
CLEAR Inf INTERVAL .
CLEAR (1 2i3) INTERVAL .
CLEAR (1 'a') INTERVAL .
CLEAR (1 10 -1) INTERVAL .
CLEAR (1 10 0) INTERVAL .
CLEAR (5 5 -1) INTERVAL .
CLEAR (1.5 4.2 -1) INTERVAL .
CLEAR (1 2 0.00000001) INTERVAL .
CLEAR (1 NaN) INTERVAL .
CLEAR (0 Inf 1) INTERVAL .
CLEAR (0 1 Inf) INTERVAL .
##> stdout esc
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\n\n 0 1 inf
\n
##> stderr esc
\n153 - a scalar argument to INTERVAL must consist only of INTEGER elements.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n153 - a scalar argument to INTERVAL must consist only of INTEGER elements.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n153 - a scalar argument to INTERVAL must consist only of INTEGER elements.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n157 - all arguments to INTERVAL shall be of the same dimensionality.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n157 - all arguments to INTERVAL shall be of the same dimensionality.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n

##> case: refusals of character arguments: 155 a step, 156 a bound that is no character
##> args: -q
##> stdin
CLEAR 'aex' INTERVAL .
CLEAR ('a' 5) INTERVAL .
##> stdout esc
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\n\n a 5
\n
##> stderr esc
\n155 - character INTERVAL can not have a step specified.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n156 - in character INTERVAL both from and to must be characters.\n\nInstruction:\n . OPERATOR: INTERVAL\n

##> case: counts that no value can hold are refused with 146 before anything is made
##> args: -q
##> stdin
CLEAR 1000000000000000 INTERVAL .
CLEAR 1e15 INTERVAL .
CLEAR 4294967296 INTERVAL .
CLEAR -4294967296 INTERVAL .
CLEAR (1 4294967296) INTERVAL .
CLEAR (0 1e15) INTERVAL .
CLEAR (-1e308 1e308) INTERVAL .
CLEAR (0.5 1 0.000000000000001) INTERVAL .
CLEAR (-4000000000000000000 4000000000000000000) INTERVAL .
CLEAR (4000000000000000000 -4000000000000000000 -1) INTERVAL .
##> stdout esc
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\n\n 4000000000000000000 -4000000000000000000 -1
\n
##> stderr esc
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n

##> case: the interval's elements count as operations
##> args: -q -p
##> stdin
10 INTERVAL DISCARD .
##> stdout esc re noeol
\n\n-->\tExecuted 3 operators, 10 operations\.\n-->\tPerformance:\t([0-9]+\.[0-9]{2}|inf) Ostrel operators/sec,\n\t\t\t([0-9]+\.[0-9]{2}|inf) scalar operations/sec\.\n\n-\n\n\n-\n\n
