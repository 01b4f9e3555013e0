The draw-free truth-value functions on values large enough to be split
among the slots.  Each table runs on one slot, on 16 slots (-c2) and on 7
slots (-c7 -th1) with the same expected text: the split gives the cells of
the serial loops.  The values mix characters, integers, reals and the
hypercomplex kinds; the sizes cover one element per slot (17 on 16 slots),
slices rounded down (18) or up (24, 40).  The literals' blocks are shared
with the sentence, so a first result is a fresh block; a second function
rewrites it in place.  PROBABLY draws nothing on crisp degrees.  Every case
ends with the sentence of the end of input, which shows the top value once
more, and the final newline of quiet mode.

##> case: NOT, LOGICAL, the tests, CONTRADICTION, BOOLEAN and PROBABLY on 17, 18, 24 and 40 cells, one slot
##> args: -q
##> stdin
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[17] NOT .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[18] LOGICAL .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[24] ISBOOLEAN .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] ISLOGICAL .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[17] CONTRADICTION .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] BOOLEAN .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[18] LOGICAL NOT .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] CONTRADICTION LOGICAL .
('!' ' ' 0 -5 7 1.5 -0.25 3i-1 2i-1j1k0)[24] PROBABLY .
('!' ' ' 0 -5 7 1.5 -0.25 3i-1 2i-1j1k0)[40] PROBABLY .
##> stdout esc noeol
\n\n 0 1 1 1 0 0 0.75 1 0.7 0i1j0.25k0.875 0i1j0.75k1l0m0.25n0o1 0 1 1 1 0 0\n\n 1 0 0 0 1 1 0.25 0 0.3i1 1i0j0.75k0.125 1i0j0.25k0l1m0.75n1 1 0 0 0 1 1 0.25\n\n 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0\n\n 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1\n\n 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0\n\n 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0\n\n 0 1 1 1 0 0 0.75 1 0.7 0i1j0.25k0.875 0i1j0.75k1l0m0.25n0o1 0 1 1 1 0 0 0.75\n\n 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0\n

##> case: NOT, LOGICAL, the tests, CONTRADICTION, BOOLEAN and PROBABLY on 17, 18, 24 and 40 cells, 16 slots
##> args: -q -c2
##> stdin
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[17] NOT .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[18] LOGICAL .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[24] ISBOOLEAN .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] ISLOGICAL .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[17] CONTRADICTION .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] BOOLEAN .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[18] LOGICAL NOT .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] CONTRADICTION LOGICAL .
('!' ' ' 0 -5 7 1.5 -0.25 3i-1 2i-1j1k0)[24] PROBABLY .
('!' ' ' 0 -5 7 1.5 -0.25 3i-1 2i-1j1k0)[40] PROBABLY .
##> stdout esc noeol
\n\n 0 1 1 1 0 0 0.75 1 0.7 0i1j0.25k0.875 0i1j0.75k1l0m0.25n0o1 0 1 1 1 0 0\n\n 1 0 0 0 1 1 0.25 0 0.3i1 1i0j0.75k0.125 1i0j0.25k0l1m0.75n1 1 0 0 0 1 1 0.25\n\n 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0\n\n 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1\n\n 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0\n\n 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0\n\n 0 1 1 1 0 0 0.75 1 0.7 0i1j0.25k0.875 0i1j0.75k1l0m0.25n0o1 0 1 1 1 0 0 0.75\n\n 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0\n

##> case: NOT, LOGICAL, the tests, CONTRADICTION, BOOLEAN and PROBABLY on 17, 18, 24 and 40 cells, 7 slots
##> args: -q -c7 -th1
##> stdin
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[17] NOT .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[18] LOGICAL .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[24] ISBOOLEAN .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] ISLOGICAL .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[17] CONTRADICTION .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] BOOLEAN .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[18] LOGICAL NOT .
('!' ' ' 0 -5 7 1.5 0.25 -0.25 0.3i1.7 2i-1j0.75k0.125 1.5i-2j0.25k0l1m0.75n3o-0.5)[40] CONTRADICTION LOGICAL .
('!' ' ' 0 -5 7 1.5 -0.25 3i-1 2i-1j1k0)[24] PROBABLY .
('!' ' ' 0 -5 7 1.5 -0.25 3i-1 2i-1j1k0)[40] PROBABLY .
##> stdout esc noeol
\n\n 0 1 1 1 0 0 0.75 1 0.7 0i1j0.25k0.875 0i1j0.75k1l0m0.25n0o1 0 1 1 1 0 0\n\n 1 0 0 0 1 1 0.25 0 0.3i1 1i0j0.75k0.125 1i0j0.25k0l1m0.75n1 1 0 0 0 1 1 0.25\n\n 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0\n\n 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 1\n\n 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0\n\n 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0 0 0i1 1i0j1 1i0j0k0l1m1n1 1 0 0 0 1 1 0\n\n 0 1 1 1 0 0 0.75 1 0.7 0i1j0.25k0.875 0i1j0.75k1l0m0.25n0o1 0 1 1 1 0 0 0.75\n\n 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0 0 0.3 0.0625 0 0 0 0 0 0 0 0\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0\n\n 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0 1 1 0 1 1i0j1 1 0 0 0\n
