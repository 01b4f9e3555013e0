REDUCE and REDUCELASTAXIS with a logic function as operand.  AND, OR and
the four strong functions fold left to right (f(f(x0, x1), x2)); ALL and
ANY are AND and OR reductions.  A real is a degree of truth clamped to 0
to 1, so a fold of reals keeps the degrees; integers fold crisp.  NAND and
NOR have no reduction (79), and characters are refused (75).  A (2 3)
matrix lists its cells with the first extent varying fastest, so 1 0 1 1
1 1 has the rows (1 0) (1 1) (1 1) along the first axis and (1 1 1)
(0 1 1) along the last.  Every case ends with the sentence of the end of
input, which shows the top value once more, and the final newline of
quiet mode.

##> case: AND, OR, STRONGAND and STRONGOR fold crisp integers, degrees and nested items along both axes
##> args: -q
##> stdin
(1 1 1) AND REDUCE .
(1 0 1) ^ // .
(1 0 1) ALL .
(0 0 1) OR REDUCE .
(0 0 0) ANY .
(0.75 0.25 0.5) AND REDUCE .
(0.75 0.25 0.5) OR REDUCE .
(1.5 0.5) AND REDUCE .
(-2.0 0.5) OR REDUCE .
(0.75 0.75 0.75) STRONGAND REDUCE .
(0.1 0.9) STRONGAND REDUCE .
(0.25 0.25 0.25) STRONGOR REDUCE .
(0.5 0.75 0.25) STRONGOR REDUCE .
(1 0 1 1 1 1)[2 3] AND REDUCE .
(1 0 1 1 1 1)[2 3] ^ /-/ .
(0 0 1 0 0 0)[2 3] v // .
((1 0) (1 1)) AND REDUCE .
##> stdout esc noeol
\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0\n\n 0.25\n\n 0.75\n\n 0.5\n\n 0.5\n\n 0.25\n\n 0\n\n 0.75\n\n 1\n\n 0 1 1\n\n 1 0\n\n 0 1 0\n\n  ( 1 0 ) \n\n  ( 1 0 ) \n

##> case: STRONGNAND and STRONGNOR fold left to right, where right to left gives another value
##> args: -q
##> stdin
(1 1 0) STRONGNAND REDUCE .
(1 1 0) !~^ /-/ .
(0 0 1) STRONGNOR REDUCE .
(0 0 1) !~v /-/ .
(0.75 0.75 0.25) STRONGNAND REDUCE .
(0.25 0.25 0.75) STRONGNOR REDUCE .
(1 1 0 1 1 0)[3 2] !~^ /-/ .
(1 1 0 1 1 0)[3 2] STRONGNAND REDUCE .
##> stdout esc noeol
\n\n 1\n\n 1\n\n 0\n\n 0\n\n 1\n\n 0\n\n 0 0 1\n\n 1 1\n\n 1 1\n

##> case: NAND and NOR are refused with 79 and characters with 75, each leaving the stack as it was
##> args: -q
##> stdin
'ab' ANY .
'ab' STRONGAND REDUCE .
'ab' STRONGNOR REDUCELASTAXIS .
(1 0) NOR REDUCE .
(1 0) NAND REDUCELASTAXIS .
##> stdout esc noeol
\nException processing:...\n At pc = 1, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 1, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 1, fp = -2, sp = 2, level = 0\n\nException processing:...\n At pc = 1, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 1, fp = -4, sp = 4, level = 0\n\n\n 1 0\n
##> stderr esc noeol
\n75 - only comparison / bitwise logic can be applied to character data.\n\nInstruction:\n . OPERATOR: ANY\n\n75 - only comparison / bitwise logic can be applied to character data.\n\nInstruction:\n . OPERATOR: REDUCE\n\n75 - only comparison / bitwise logic can be applied to character data.\n\nInstruction:\n . OPERATOR: STRONGNOR\n . OPERATOR: REDUCELASTAXIS\n\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n . OPERATOR: REDUCE\n\n79 - missing scalar function/operator to the left of REDUCE/SCAN operator.\n\nInstruction:\n . OPERATOR: NAND\n . OPERATOR: REDUCELASTAXIS\n
