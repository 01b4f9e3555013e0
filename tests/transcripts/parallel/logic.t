The logic functions on values large enough to be split among the
slots.  Each table runs on one slot, on 16 slots (-c2) and on 7 slots
(-c7 -th1) with the same expected text: the split gives the cells and the
messages of the serial loops, every message once.  The sizes cover one
element per slot (17 on 16 slots) and slices rounded down or up (24, 30,
40); every loop family runs, octonion results get part blocks in every
slot, in a fresh block and written in place (NEGATIVE twice gives a block
held once).  A refusal leaves the operands as they were (literals' blocks
are shared with the sentence).  Every case ends with the sentence of the
end of input, which shows the top value once more, and the final newline
of quiet mode.

##> case: every loop family of the logic functions, one slot
##> args: -q
##> stdin
(0.2 0.9 1.5 -0.5 0.5)[24] 0.5 AND .
0.5 (1 0.2 0.7i0.9 0.9i0.1j0.3k0.4 -3)[30] OR .
(0.1 0.6 0.75 0.25)[40] (0.9 0.7 0.5 0.5)[40] STRONGAND .
(1 0.2 0.5i0.5)[17] (0.5 1 0.3)[17] NAND .
(1 0.2)[24] (0.5 0.5)[24] OR .
(0.5 0.5)[30] (1 0.2)[30] STRONGNOR .
(0.1 0.9)[17] 0.5i0j0k0l0m0n0o0.5 AND .
(0.1i0.2 0.9i0.3)[24] NEGATIVE NEGATIVE 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 AND .
(3 -1 0 7)[40] (1 1 0 -2)[40] NOR .
'a b!'[17] ' !'[17] AND .
##> stdout esc noeol
\n\n 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0\n\n 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5\n\n 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0\n\n 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8\n\n 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5\n\n 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3\n\n 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1\n\n 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3\n\n 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n\n 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n\n 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n

##> case: every loop family of the logic functions, 16 slots
##> args: -q -c2
##> stdin
(0.2 0.9 1.5 -0.5 0.5)[24] 0.5 AND .
0.5 (1 0.2 0.7i0.9 0.9i0.1j0.3k0.4 -3)[30] OR .
(0.1 0.6 0.75 0.25)[40] (0.9 0.7 0.5 0.5)[40] STRONGAND .
(1 0.2 0.5i0.5)[17] (0.5 1 0.3)[17] NAND .
(1 0.2)[24] (0.5 0.5)[24] OR .
(0.5 0.5)[30] (1 0.2)[30] STRONGNOR .
(0.1 0.9)[17] 0.5i0j0k0l0m0n0o0.5 AND .
(0.1i0.2 0.9i0.3)[24] NEGATIVE NEGATIVE 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 AND .
(3 -1 0 7)[40] (1 1 0 -2)[40] NOR .
'a b!'[17] ' !'[17] AND .
##> stdout esc noeol
\n\n 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0\n\n 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5\n\n 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0\n\n 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8\n\n 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5\n\n 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3\n\n 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1\n\n 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3\n\n 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n\n 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n\n 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n

##> case: every loop family of the logic functions, 7 slots
##> args: -q -c7 -th1
##> stdin
(0.2 0.9 1.5 -0.5 0.5)[24] 0.5 AND .
0.5 (1 0.2 0.7i0.9 0.9i0.1j0.3k0.4 -3)[30] OR .
(0.1 0.6 0.75 0.25)[40] (0.9 0.7 0.5 0.5)[40] STRONGAND .
(1 0.2 0.5i0.5)[17] (0.5 1 0.3)[17] NAND .
(1 0.2)[24] (0.5 0.5)[24] OR .
(0.5 0.5)[30] (1 0.2)[30] STRONGNOR .
(0.1 0.9)[17] 0.5i0j0k0l0m0n0o0.5 AND .
(0.1i0.2 0.9i0.3)[24] NEGATIVE NEGATIVE 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 AND .
(3 -1 0 7)[40] (1 1 0 -2)[40] NOR .
'a b!'[17] ' !'[17] AND .
##> stdout esc noeol
\n\n 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0 0.5 0.2 0.5 0.5 0\n\n 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5 1 0.5 0.7 0.9 0.5\n\n 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0 0 0.3 0.25 0\n\n 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8 0.7 0.5 0.8\n\n 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5 1 0.5\n\n 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3 0 0.3\n\n 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1 0.5 0.1\n\n 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3 0.1i0.2 0.5i0.3\n\n 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n\n 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n\n 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0\n

##> case: refusals of split logic functions, reported once, one slot
##> args: -q
##> stdin
1 (0.5 1 0.5 1 'x')[40] STRONGAND .
(0.5 1 0.5)[30] (1 0.5 'c')[30] AND .
'abc'[20] (1 2)[20] OR .
(1 2 3)[17] (1 2 3)[24] NAND .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\n\n 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: STRONGAND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: AND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: OR\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: NAND\n

##> case: refusals of split logic functions, reported once, 16 slots
##> args: -q -c2
##> stdin
1 (0.5 1 0.5 1 'x')[40] STRONGAND .
(0.5 1 0.5)[30] (1 0.5 'c')[30] AND .
'abc'[20] (1 2)[20] OR .
(1 2 3)[17] (1 2 3)[24] NAND .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\n\n 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: STRONGAND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: AND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: OR\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: NAND\n

##> case: refusals of split logic functions, reported once, 7 slots
##> args: -q -c7 -th1
##> stdin
1 (0.5 1 0.5 1 'x')[40] STRONGAND .
(0.5 1 0.5)[30] (1 0.5 'c')[30] AND .
'abc'[20] (1 2)[20] OR .
(1 2 3)[17] (1 2 3)[24] NAND .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\nException processing:...\n At pc = 2, fp = -5, sp = 5, level = 0\n\nException processing:...\n At pc = 2, fp = -7, sp = 7, level = 0\n\n\n 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3\n
##> stderr esc noeol
\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: STRONGAND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: AND\n\n162 - Incompatible data types for the dyadic operator.\n\nInstruction:\n . OPERATOR: OR\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: NAND\n
