The logic functions on nested values: a nested cell beside another cell
is settled by applying the function to the two items as values (a simple
cell as a scalar), the scalar side's item first in the scalar cases and
L's item first with two arrays.  An empty item yields the other one.  A
value held by a variable keeps its cells.  Every case ends with the
sentence of the end of input, which shows the top value once more, and the
final newline of quiet mode.

##> case: a nested scalar with a mixed array; the array's block fresh or written in place; the variable keeps its value
##> args: -q
##> stdin
(0.2 0.9) ENCLOSE (1 0 (0.5 0.5)) AND .
0 (0.2 0.9) @v SET .
v ENCLOSE (1 0 (0.5 0.5)) AND .
v ENCLOSE (1 0 (0.5 0.5)) 1 AND AND .
v .
##> stdout esc noeol
\n\n  ( 0.2 0.9 )   ( 0 0 )   ( 0.2 0.5 ) \n\n 0\n\n  ( 0.2 0.9 )   ( 0 0 )   ( 0.2 0.5 ) \n\n  ( 0.2 0.9 )   ( 0 0 )   ( 0.2 0.5 ) \n\n 0.2 0.9\n\n 0.2 0.9\n

##> case: the functions recurse into themselves; characters in an item; nested items on both sides
##> args: -q
##> stdin
1 ((0.3 1) 0.5) NAND .
'A' ('B' ' ' 'C!') AND .
((0.25 0.75) 1) ((0.5 0.5) 0) STRONGOR .
((0.25 0.75) 1) ((0.5 0.5) 0) STRONGNOR .
((0.5 0.9) 0.3) 0.5 STRONGAND .
0.6 ((0.5 0.9) 0.3) STRONGNAND .
((1 0) 0) ((0 0) 0) NOR .
##> stdout esc noeol
\n\n  ( 0.7 0 )  0.5\n\n 1 0  ( 1 1 ) \n\n  ( 0.75 1 )  1\n\n  ( 0.25 0 )  0\n\n  ( 0 0.4 )  0\n\n  ( 0.9 0.5 )  1\n\n  ( 0 1 )  1\n\n  ( 0 1 )  1\n

##> case: an empty item yields the other operand's item
##> args: -q
##> stdin
(0.5 '') 1 AND .
('' 0.5) (0.5 0.5) AND .
##> stdout esc noeol
\n\n 0.5  1 \n\n  0.5  0.5\n\n  0.5  0.5\n
