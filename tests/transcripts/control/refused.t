Refused opcodes (993, POSITION 994), the two that report and go on, and
the operand test of each class, which comes first.
##> case: refused opcodes end the sentence with 993 or 994 after their operand test
##> args: -q
##> stdin
1 COTAN .
CLEAR 1 POSITION .
CLEAR 1 GOTO .
CLEAR PARALLEL .
CLEAR 1 2 FIND .
CLEAR 1 2 INTRODUCE .
3 INTRODUCE .
CLEAR .
##> stdout esc noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 2, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = 1, sp = -1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n At pc = 1, fp = -2, sp = 2, level = 0\n\n-\n\n-\n\n
##> stderr esc noeol
\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: COTAN\n\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: POSITION\n\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: GOTO\n\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: PARALLEL\n\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: FIND\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: INTRODUCE\n\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: INTRODUCE\n
##> case: POLAR and CARTESIAN report 993 and go on with the operand untouched
##> args: -q
##> stdin
1 POLAR CARTESIAN .
##> stdout esc noeol
\n\n 1\n\n 1\n
##> stderr esc noeol
\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: POLAR\n\n993 - instruction ignored -- not implemented yet.\n\nInstruction:\n . OPERATOR: CARTESIAN\n
##> case: too few operands for the class: 800
##> args: -q
##> stdin
TRANSPOSE .
1 IF .
2 MASK .
##> stdout esc noeol
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n At pc = 1, fp = 0, sp = 0, level = 0\n\n At pc = 1, fp = -1, sp = 1, level = 0\n\n\n 2\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: TRANSPOSE\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: IF\n\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: MASK\n
