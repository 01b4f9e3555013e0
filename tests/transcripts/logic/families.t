The logic functions in every loop family: a scalar with a homogeneous or
a mixed array, two arrays homogeneous or mixed on either side; the type of
a result cell is the wider of the two (two crisp cells give an integer),
and parts that only one cell has are 0.  The listing form (WRITE to
standard output, an empty file name) shows the type of each cell of a
homogeneous result; the display leaves out trailing zero parts.  NEGATIVE
twice gives a value whose block is held once, so the result is written in
place.  Every case ends with the sentence of the end of input, which shows
the top value once more, and the final newline of quiet mode.

##> case: a real scalar with a mixed array, all four min-max functions
##> args: -q
##> stdin
0.5 (1 0.2 0.7i0.9 0.9i0.1j0.3k0.4 -3) AND .
0.5 (1 0.2 0.7i0.9 0.9i0.1j0.3k0.4 -3) OR .
(1 0.2 0.7i0.9 0.9i0.1j0.3k0.4 -3) 0.5 NAND .
(1 0.2 0.7i0.9 0.9i0.1j0.3k0.4 -3) 0.5 NOR .
7 (4294967296 -1 0.5) AND .
7 (4294967296 -1 0.5) OR .
##> stdout esc noeol
\n\n 0.5 0.2 0.5 0.5 0\n\n 1 0.5 0.7 0.9 0.5\n\n 0.5 0.8 0.5 0.5 1\n\n 0 0.5 0.3 0.1 0.5\n\n 1 0 0.5\n\n 1 1 1\n\n 1 1 1\n

##> case: result types of hypercomplex pairs: only the parts both cells have are combined
##> args: -q
##> stdin
(5 5) (0.3i2 0.3i0.7) AND QUOTEDIN WRITE .

(5 5) (0.3i2 0.3i0.7) OR QUOTEDIN WRITE .

(0.5i0.8 0.5i0.8) (0.9i0.6j1k1 0.9i0.6j1k1) AND QUOTEDIN WRITE .

0.2 (0.1i0.9j0.9k0.9 0.3i0j0k1) OR QUOTEDIN WRITE .

0.3i0.6j1.7k-0.2l0.9m0.1n0.45o0.8 (0.5i0.25 0.1i0.9j0.2k0.95) AND QUOTEDIN WRITE .

0.3i0.6j1.7k-0.2l0.9m0.1n0.45o0.8 (0.5i0.25 0.1i0.9j0.2k0.95) NEGATIVE NEGATIVE AND QUOTEDIN WRITE .

(1i1j1k1l1m1n1o1 0.5i0j0k0l0m0n0o0.7) NEGATIVE NEGATIVE 0.4 AND QUOTEDIN WRITE .

(0 5) 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 OR .
##> stdout esc noeol
 ( 0.3i0 0.3i0 )\n\n\n 0.3 0.3 ( 1i0 1i0 )\n\n\n 1 1 ( 0.5i0.6j0 0.5i0.6j0 )\n\n\n 0.5i0.6 0.5i0.6 ( 0.2i0j0 0.3i0j0 )\n\n\n 0.2 0.3 ( 0.3i0.25j0k0l0 0.1i0.6j0.2k0l0 )\n\n\n 0.3i0.25 0.1i0.6j0.2 ( 0.3i0.25j0k0l0 0.1i0.6j0.2k0l0 )\n\n\n 0.3i0.25 0.1i0.6j0.2 ( 0.4i0j0k0l0 0.4i0j0k0l0 )\n\n\n 0.4 0.4\n\n 0.5 1\n\n 0.5 1\n

##> case: bounded sums of hypercomplex pairs, fresh and in place
##> args: -q
##> stdin
(0.3i0.5 0.3i0.5) (0.4i0.7 0.4i0.7) !v QUOTEDIN WRITE .

(0.3i0.5 0.3i0.5) (0.4i0.7 0.4i0.7) !^ QUOTEDIN WRITE .

(1 1) (0.2i1j1k1 0.2i1j1k1) !v QUOTEDIN WRITE .

(0.8i0.05j0.95k0.6l0.45m0.55n0.15o0.85 0.8i0.05j0.95k0.6l0.45m0.55n0.15o0.85) (0.3i0.9 0.3i0.9) !~^ QUOTEDIN WRITE .

(0.8i0.05j0.95k0.6l0.45m0.55n0.15o0.85 0.8i0.05j0.95k0.6l0.45m0.55n0.15o0.85) (0.3i0.9 0.3i0.9) NEGATIVE NEGATIVE !~v QUOTEDIN WRITE .

(0.2i0.9 0.2i0.9) 0.5 !v .
##> stdout esc noeol
 ( 0.7i1 0.7i1 )\n\n\n 0.7i1 0.7i1 ( 0i0.19999999999999996 0i0.19999999999999996 )\n\n\n 0i0.2 0i0.2 ( 1i0j0 1i0j0 )\n\n\n 1 1 ( 0.8999999999999999i1j0k0l0 0.8999999999999999i1j0k0l0 )\n\n\n 0.9i1 0.9i1 ( 0i0.04999999999999993j0k0l0 0i0.04999999999999993j0k0l0 )\n\n\n 0i0.05 0i0.05\n\n 0.7 0.7\n\n 0.7 0.7\n
