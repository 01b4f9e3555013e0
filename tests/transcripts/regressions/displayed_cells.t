Inputs the fuzzers found where a value had been displayed before it was
used: displaying narrows a cell (a zero octonion to the integer 0), and
what is made from the value next must still be computed from its cells.
##> case: a displayed zero octonion enlisted and joined to an octonion, then multiplied: each cell is multiplied as what it holds, and no part block is lost
##> args: -q
##> stdin
1 .
4l5 DUPLICATE SUBTRACT .
ENLIST 6n7 CATENATE MULTIPLY .
##> stdout esc
\n\n 1\n\n 0\n\n 0 6i0j0k0l0m0n7\n\n 0 6i0j0k0l0m0n7\n
