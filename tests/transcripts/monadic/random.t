ROLL, BOOLEAN and PROBABLY where they draw: the draws are not fixed, so
the results are checked by their range and type.  Each table runs on one
slot, on 16 slots (-c2) and on 7 slots (-c7 -th1) with the same expected
text; values of more than 16 elements are split.  Not a number is made as
the sum of the two infinities.  Every case ends with the sentence of the
end of input, which shows the top value once more, and the final newline
of quiet mode.

##> case: ROLL of integers gives integers counted from the index origin, one slot
##> args: -q
##> stdin
(6)[40] ROLL .
(-6)[17] ROLL .
(0 1)[18] ROLL .
##> stdout re noeol
\n\n( [1-6]){40}\n\n( (-[1-4]|[01])){17}\n\n( 1){18}\n\n( 1){18}\n

##> case: ROLL of integers gives integers counted from the index origin, 16 slots
##> args: -q -c2
##> stdin
(6)[40] ROLL .
(-6)[17] ROLL .
(0 1)[18] ROLL .
##> stdout re noeol
\n\n( [1-6]){40}\n\n( (-[1-4]|[01])){17}\n\n( 1){18}\n\n( 1){18}\n

##> case: ROLL of integers gives integers counted from the index origin, 7 slots
##> args: -q -c7 -th1
##> stdin
(6)[40] ROLL .
(-6)[17] ROLL .
(0 1)[18] ROLL .
##> stdout re noeol
\n\n( [1-6]){40}\n\n( (-[1-4]|[01])){17}\n\n( 1){18}\n\n( 1){18}\n

##> case: ROLL of characters gives characters from the blank up to each; reals a factor from the unit interval, one slot
##> args: -q
##> stdin
'A'[40] ROLL .
' '[24] ROLL .
(1.5)[24] ROLL .
(0.5 0.5) 0.5 SUBTRACT ROLL .
##> stdout re noeol
\n\n[ -A]{40}\n\n {24}\n\n( (0|1|1\.5|0\.[0-9]+|1\.[0-4][0-9]*|[1-9](\.[0-9]+)?e-[0-9]+)){24}\n\n( 0){2}\n\n( 0){2}\n

##> case: ROLL of characters gives characters from the blank up to each; reals a factor from the unit interval, 16 slots
##> args: -q -c2
##> stdin
'A'[40] ROLL .
' '[24] ROLL .
(1.5)[24] ROLL .
(0.5 0.5) 0.5 SUBTRACT ROLL .
##> stdout re noeol
\n\n[ -A]{40}\n\n {24}\n\n( (0|1|1\.5|0\.[0-9]+|1\.[0-4][0-9]*|[1-9](\.[0-9]+)?e-[0-9]+)){24}\n\n( 0){2}\n\n( 0){2}\n

##> case: ROLL of characters gives characters from the blank up to each; reals a factor from the unit interval, 7 slots
##> args: -q -c7 -th1
##> stdin
'A'[40] ROLL .
' '[24] ROLL .
(1.5)[24] ROLL .
(0.5 0.5) 0.5 SUBTRACT ROLL .
##> stdout re noeol
\n\n[ -A]{40}\n\n {24}\n\n( (0|1|1\.5|0\.[0-9]+|1\.[0-4][0-9]*|[1-9](\.[0-9]+)?e-[0-9]+)){24}\n\n( 0){2}\n\n( 0){2}\n

##> case: BOOLEAN decides exact halves by a draw, not a number for 0; a part clear of one half stays crisp, one slot
##> args: -q
##> stdin
(0.5)[40] BOOLEAN .
(0.5i0.9)[18] BOOLEAN .
(0.9i0.5)[17] BOOLEAN .
(1e999)[24] (-1e999)[24] ADD BOOLEAN .
##> stdout re noeol
\n\n( [01]){40}\n\n( [01]i1){18}\n\n( 1(i1)?){17}\n\n( 0){24}\n\n( 0){24}\n

##> case: BOOLEAN decides exact halves by a draw, not a number for 0; a part clear of one half stays crisp, 16 slots
##> args: -q -c2
##> stdin
(0.5)[40] BOOLEAN .
(0.5i0.9)[18] BOOLEAN .
(0.9i0.5)[17] BOOLEAN .
(1e999)[24] (-1e999)[24] ADD BOOLEAN .
##> stdout re noeol
\n\n( [01]){40}\n\n( [01]i1){18}\n\n( 1(i1)?){17}\n\n( 0){24}\n\n( 0){24}\n

##> case: BOOLEAN decides exact halves by a draw, not a number for 0; a part clear of one half stays crisp, 7 slots
##> args: -q -c7 -th1
##> stdin
(0.5)[40] BOOLEAN .
(0.5i0.9)[18] BOOLEAN .
(0.9i0.5)[17] BOOLEAN .
(1e999)[24] (-1e999)[24] ADD BOOLEAN .
##> stdout re noeol
\n\n( [01]){40}\n\n( [01]i1){18}\n\n( 1(i1)?){17}\n\n( 0){24}\n\n( 0){24}\n

##> case: PROBABLY gives integers 0 or 1 for reals and crisp parts for hypercomplex numbers, one slot
##> args: -q
##> stdin
(0.3)[40] PROBABLY .
(0.3i1.7)[17] PROBABLY .
1e999 -1e999 ADD PROBABLY .
##> stdout re noeol
\n\n( [01]){40}\n\n( [01]i1){17}\n\n 0\n\n 0\n

##> case: PROBABLY gives integers 0 or 1 for reals and crisp parts for hypercomplex numbers, 16 slots
##> args: -q -c2
##> stdin
(0.3)[40] PROBABLY .
(0.3i1.7)[17] PROBABLY .
1e999 -1e999 ADD PROBABLY .
##> stdout re noeol
\n\n( [01]){40}\n\n( [01]i1){17}\n\n 0\n\n 0\n

##> case: PROBABLY gives integers 0 or 1 for reals and crisp parts for hypercomplex numbers, 7 slots
##> args: -q -c7 -th1
##> stdin
(0.3)[40] PROBABLY .
(0.3i1.7)[17] PROBABLY .
1e999 -1e999 ADD PROBABLY .
##> stdout re noeol
\n\n( [01]){40}\n\n( [01]i1){17}\n\n 0\n\n 0\n
