The eight dyadic logic functions on degrees: a real and every part of a
hypercomplex number is brought into the unit interval (not a number and
-0.0 pass); an integer beside a floating cell is the degree 1 or 0.  The
result has the wider type; parts that only one cell has are 0.  The
min-max rules keep the first degree (the scalar side's, or L's with two
arrays) on a tie or a not a number; the bounded-sum rules round each
operation on its own.  Not a number is made as the sum of the two
infinities, a real -0.0 as a negated difference (shown in a vector: a
scalar shows it as 0) and a real 0.0 as a
difference; integral real literals compile to integers.  The display
leaves out the trailing zero parts of a hypercomplex number; the listing
form (WRITE to standard output, an empty file name) shows every digit and
the type.  Every case ends with the sentence of the end of input, which
shows the top value once more, and the final newline of quiet mode.

##> case: min-max of reals: clamped degrees; an integer with a real gives a real
##> args: -q
##> stdin
0.7 0.4 AND .
0.25 1.5 AND .
-2.5 0.5 OR .
1e999 0.2 OR .
-1e999 0.7 AND .
(1 3 0) 0.4 1.5 CATENATE 0.5 0.5 SUBTRACT CATENATE AND QUOTEDIN WRITE .

(0.3 0.75) (0.8 0.5) NAND QUOTEDIN WRITE .

(0.3 0.4 0.75) (0.8 0.7 0.5) NOR QUOTEDIN WRITE .

0.7 0.4 OR .
##> stdout esc noeol
\n\n 0.4\n\n 0.25\n\n 0.5\n\n 1\n\n 0 ( 0.4 1.0 0.0 )\n\n\n 0.4 1 0 ( 0.7 0.5 )\n\n\n 0.7 0.5 ( 0.19999999999999996 0.30000000000000004 0.25 )\n\n\n 0.2 0.3 0.25\n\n 0.7\n\n 0.7\n

##> case: bounded sums: the sum is rounded before 1 is taken off; not a number and -0.0
##> args: -q
##> stdin
(0.1 0.6 0.75 0.25 0.3 7.5) (0.9 0.7 0.5 0.5 0.7 -3.0) !^ QUOTEDIN WRITE .

1 0.3 STRONGAND QUOTEDIN WRITE .

(0.75 0.25 0.3 1e999) (0.5 0.5 0.7 -1e999) !v QUOTEDIN WRITE .

(0.3 0.6 0.5 5 0 -3) (0.9 0.7 0.5 0.2 0.2 1.5) !~^ QUOTEDIN WRITE .

(0.3 0.1 0.5 1e999) (0.4 0.2 0.5 0.25) !~v QUOTEDIN WRITE .

1e999 -1e999 ADD 1 STRONGAND .
1e999 -1e999 ADD 0.25 STRONGOR .
1e999 -1e999 ADD 0.5 STRONGNAND .
1e999 -1e999 ADD 0.5 STRONGNOR .
0.5 0.5 SUBTRACT NEGATIVE DUP CATENATE DUP STRONGOR .
0.5 0.5 SUBTRACT NEGATIVE DUP CATENATE 1 STRONGAND .
##> stdout esc noeol
 ( 0.0 0.2999999999999998 0.25 0.0 0.0 0.0 )\n\n\n 0 0.3 0.25 0 0 0 0.30000000000000004\n\n\n 0.3 ( 1.0 0.75 1.0 1.0 )\n\n\n 1 0.75 1 1 ( 0.8 0.7000000000000002 1.0 0.8 1.0 1.0 )\n\n\n 0.8 0.7 1 0.8 1 1 ( 0.30000000000000004 0.7 0.0 0.0 )\n\n\n 0.3 0.7 0 0\n\n nan\n\n 1\n\n nan\n\n 0\n\n -0 -0\n\n 0 0\n\n 0 0\n
