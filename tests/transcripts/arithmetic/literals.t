ADD and SUBTRACT on values written as literals: scalar extension, one-element
operands, conformability, every numeric type and loop family, characters,
nested values and the stack they need.  Each case ends with the sentence of
the end of input, which shows the top value once more, and the final newline
of quiet mode.  At the top level a vector shows each number after a blank, a
matrix r cells to a line (its first extent), a nested item as " (", its
cells and " )" between blanks, and a hypercomplex number its parts after i,
j, k, l, m, n, o up to the last one that is not 0.

##> case: the road of one sentence, and scalar extension both ways
##> args: -q
##> stdin
(1 2 3) 10 ADD .
10 (1 2 3) + .
(1 2 3) 1 - .
10 (1 2 3) SUBTRACT .
(5 7) (1 2) - .
##> stdout esc noeol
\n\n 11 12 13\n\n 11 12 13\n\n 0 1 2\n\n 9 8 7\n\n 4 5\n\n 4 5\n
##> case: results overwritten in place along a chain
##> args: -q
##> stdin
(1 2 3) 1 ADD 1 ADD 1 ADD .
(10 20) (1 2) - (1 2) - .
##> stdout esc noeol
\n\n 4 5 6\n\n 8 16\n\n 8 16\n
##> case: a one-element operand extends over a matrix either way
##> args: -q
##> stdin
(100) (1 2 3 4 5 6)[2 3] ADD .
(1 2 3 4 5 6)[2 3] (100) - .
5 (1) ADD .
##> stdout esc noeol
\n\n 101 102\n 103 104\n 105 106\n\n -99 -98\n -97 -96\n -95 -94\n\n 6\n\n 6\n
##> case: ranks that differ report 17 and leave both operands
##> args: -q
##> stdin
(1 2) (1 2 3 4)[2 2] ADD .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 1 2\n 3 4\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n
##> case: extents that differ report 17 and leave both operands
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] (1 2 3 4 5 6)[3 2] SUBTRACT .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 1 2 3\n 4 5 6\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUBTRACT\n
##> case: characters are refused on either side
##> args: -q
##> stdin
'ab' 1 ADD .
1 'ab' SUBTRACT .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\nException processing:...\n At pc = 2, fp = -3, sp = 3, level = 0\n\n\nab\n
##> stderr esc noeol
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: SUBTRACT\n
##> case: numeric pairs give the wider type
##> args: -q
##> stdin
1 2.5 ADD .
(1 2) 0.5 ADD .
1 2i3 ADD .
2i3 1 + .
1.5 1i2j3k4 ADD .
1i2 1i2j3k4l5m6n7o8 ADD .
(1 2.5 1i2 1i2j3k4 1i2j3k4l5m6n7o8) 1 ADD .
##> stdout esc noeol
\n\n 3.5\n\n 1.5 2.5\n\n 3i3\n\n 3i3\n\n 2.5i2j3k4\n\n 2i4j3k4l5m6n7o8\n\n 2 3.5 2i2 2i2j3k4 2i2j3k4l5m6n7o8\n\n 2 3.5 2i2 2i2j3k4 2i2j3k4l5m6n7o8\n
##> case: subtraction negates the parts only the right operand has
##> args: -q
##> stdin
5 1i2 - .
1i2 5 - .
1.5 1i2j3k4 - .
1i1j1k1 1i2j3k4l5m6n7o8 - .
3 1.5 - .
1.5 3 - .
##> stdout esc noeol
\n\n 4i-2\n\n -4i2\n\n 0.5i-2j-3k-4\n\n 0i-1j-2k-3l-5m-6n-7o-8\n\n 1.5\n\n -1.5\n\n -1.5\n
##> case: an integer and a complex number in every loop family
##> args: -q
##> stdin
(2i3 2i3) 1 ADD .
1 (2i3 0.5) ADD .
(1 1) (2i3 2i3) ADD .
(1 0.5) (2i3 0.5) ADD .
(1 0.5) (2i3 2i3) ADD .
(2i3 2i3) (1 0.5) ADD .
##> stdout esc noeol
\n\n 3i3 3i3\n\n 3i3 1.5\n\n 3i3 3i3\n\n 3i3 1\n\n 3i3 2.5i3\n\n 3i3 2.5i3\n\n 3i3 2.5i3\n
##> case: nested values keep left minus right at every depth
##> args: -q
##> stdin
((1 2) 3) 10 ADD .
(1 (2 3)) 1 - .
10 (1 (2 3)) - .
((10 20) 1) ((1 2) (0.5 (7))) - .
##> stdout esc noeol
\n\n  ( 11 12 )  13\n\n 0  ( 1 2 ) \n\n 9  ( 8 7 ) \n\n  ( 9 18 )   ( 0.5  ( -6 )  ) \n\n  ( 9 18 )   ( 0.5  ( -6 )  ) \n
##> case: values nested deeper than the stack allows report 806
##> args: -q
##> stdin
((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) 2) ADD .
0 .
##> stdout esc noeol
\nException processing:...\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 0\n\n 0\n
##> stderr esc noeol
\n806 - stack full.\n\nInstruction:\n . OPERATOR: ADD\n
