The min-max functions keep the first degree on a tie or a not a number:
the scalar side's cell in the scalar cases (the right operand when both
are scalars), L's cell with two arrays.  AND and NAND keep the first degree
there, OR and NOR the second.  Not a number is the sum of the two
infinities; a real 0.0 is a difference and -0.0 its negation, shown in
vectors.  Every case ends with the sentence of the end of input, which
shows the top value once more, and the final newline of quiet mode.

##> case: a scalar side supplies the first degree, on either side
##> args: -q
##> stdin
0.2 1e999 -1e999 ADD CATENATE 0.5 AND .
1e999 -1e999 ADD (0.2 0.9) AND .
0.2 1e999 -1e999 ADD CATENATE 0.5 OR .
0.5 0.2 1e999 -1e999 ADD CATENATE OR .
1e999 -1e999 ADD 0.5 AND .
0.5 1e999 -1e999 ADD AND .
0.5 1e999 -1e999 ADD CATENATE 1 NAND .
0.5 1e999 -1e999 ADD CATENATE 0 NOR .
##> stdout esc noeol
\n\n 0.2 0.5\n\n nan nan\n\n 0.5 nan\n\n 0.5 nan\n\n 0.5\n\n nan\n\n 0.5 0\n\n 0.5 nan\n\n 0.5 nan\n

##> case: with two arrays L's cell supplies the first degree
##> args: -q
##> stdin
1e999 -1e999 ADD 0.5 CATENATE 0.5 1e999 -1e999 ADD CATENATE AND .
1e999 -1e999 ADD 0.5 CATENATE 0.5 1e999 -1e999 ADD CATENATE OR .
1e999 -1e999 ADD 0.5 CATENATE 0.5 1e999 -1e999 ADD CATENATE NAND .
1e999 -1e999 ADD 0.5 CATENATE 0.5 1e999 -1e999 ADD CATENATE NOR .
0.5 0.5 SUBTRACT NEGATIVE 0.5 0.5 SUBTRACT CATENATE 0.5 0.5 SUBTRACT 0.5 0.5 SUBTRACT NEGATIVE CATENATE AND .
0.5 0.5 SUBTRACT NEGATIVE 0.5 0.5 SUBTRACT CATENATE 0.5 0.5 SUBTRACT 0.5 0.5 SUBTRACT NEGATIVE CATENATE OR .
##> stdout esc noeol
\n\n nan 0.5\n\n 0.5 nan\n\n nan 0.5\n\n 0.5 nan\n\n -0 0\n\n 0 -0\n\n 0 -0\n

##> case: the same order in the mixed families
##> args: -q
##> stdin
(0.2 1) 1e999 -1e999 ADD AND .
(1 0.2) 1e999 -1e999 ADD 0.5 CATENATE AND .
1e999 -1e999 ADD 0.5 CATENATE (1 0.2) AND .
1e999 -1e999 ADD (1 0.2) CATENATE 0.5 1e999 -1e999 ADD 1 CATENATE CATENATE OR .
##> stdout esc noeol
\n\n nan nan\n\n 1 0.2\n\n nan 0.2\n\n 0.5 nan 1\n\n 0.5 nan 1\n
