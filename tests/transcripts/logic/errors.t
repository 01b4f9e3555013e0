Refusals of the logic functions: a pair of cells without a rule (a
character beside a number; any character under the strong functions),
shapes that do not conform, an address operand, a nested item that does
not conform with the other item.  The operands stay on the stack; the
first refusing pair of a loop decides.  The case ends with the sentence of
the end of input, which shows the top value once more, and the final
newline of quiet mode.

##> case: refused pairs, shapes and operands, one after the other
##> args: -q
##> stdin
'AB' 1 AND .
(1 2) 'x' AND .
(1 2 3) (1 2 3 4) OR .
'A' ('B' 'C' 1) AND .
'a' 1 STRONGAND .
'ab' 'ab' STRONGOR .
1 (1 0.5 'c') STRONGNAND .
(1 'a') ('b' 'c') NOR .
@x 1 NAND .
((1 2 3) 1) ((3 4) 1) STRONGNOR .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\nException processing:...\n At pc = 2, fp = -9, sp = 9, level = 0\n\nException processing:...\n At pc = 2, fp = -11, sp = 11, level = 0\n\nException processing:...\n At pc = 2, fp = -13, sp = 13, level = 0\n\nException processing:...\n At pc = 2, fp = -15, sp = 15, level = 0\n\nException processing:...\n At pc = 2, fp = -17, sp = 17, level = 0\n\nException processing:...\n At pc = 2, fp = -19, sp = 19, level = 0\n\n\n  ( 3 4 )  1\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: AND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: AND\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: OR\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: AND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: STRONGAND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: STRONGOR\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: STRONGNAND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: NOR\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: NAND\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: STRONGNOR\n
