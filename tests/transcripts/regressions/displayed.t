A value displayed first: printing narrows its cells in the data block
(an integral real scalar becomes an integer cell, a quaternion or octonion
with zero extra parts a number) while the record keeps its flags.  What is
made from it next must still say what its cells hold.

##> case: RAVEL of a displayed integral real, joined with a real: the joined vector is mixed
##> args: -q
##> stdin
2.0 .
RAVEL 6.5 CATENATE 1 ADD .
##> stdout esc
\n\n 2\n\n 3 7.5\n\n 3 7.5\n

##> case: ENLIST in place of RAVEL, and a real added
##> args: -q
##> stdin
2.0 .
ENLIST 6.5 CATENATE 1.5 ADD .
##> stdout esc
\n\n 2\n\n 3.5 8\n\n 3.5 8\n

##> case: RESHAPE of a displayed integral real, joined with a real
##> args: -q
##> stdin
2.0 .
(2) RESHAPE 6.5 CATENATE 2 MULTIPLY .
##> stdout esc
\n\n 2\n\n 4 4 13\n\n 4 4 13\n

##> case: a displayed quaternion with zero imaginary parts, joined with a quaternion
##> args: -q
##> stdin
2j0 .
RAVEL 6j7 CATENATE 1 ADD .
##> stdout esc
\n\n 2\n\n 3 7i0j7\n\n 3 7i0j7\n

##> case: a displayed octonion zero, joined with an octonion on either side
##> args: -q
##> stdin
0l1 DUPLICATE SUBTRACT .
ENLIST @_a SET _a 6n7 CATENATE 1 MULTIPLY .
6n7 RAVEL _a CATENATE 1 MULTIPLY .
##> stdout esc
\n\n 0\n\n 0 6i0j0k0l0m0n7\n\n 6i0j0k0l0m0n7 0\n\n 6i0j0k0l0m0n7 0\n

##> case: EACH gathers results that its FUNCTION displayed
##> args: -q
##> stdin
(2.0 2.5) MONADIC OUTPUT ; EACH 6.5 CATENATE 1 ADD .
##> stdout esc
\n 2\n 2.5\n\n 3 3.5 7.5\n\n 3 3.5 7.5\n

##> case: a displayed integral real is a condition of IF and a range of DEAL
##> args: -q
##> stdin
1.0 .
5 IF .
5.0 .
5 DEAL SUM .
##> stdout esc
\n\n 1\n\n 5\n\n 5\n\n 15\n\n 15\n

##> case: ENCAPSULATE and ENASCII of displayed mixed vectors go by their cells
##> args: -q
##> stdin
(2j0 1) .
ENCAPSULATE .
(2l0 'a') .
ENASCII 'b' CATENATE .
##> stdout esc
\n\n 2 1\n\n 2i1\n\n 2 a\n\n\x02ab\n\n\x02ab\n
