The eight dyadic logic functions on crisp values: an integer is true
above 0, a character from code 33 on; two integers or two characters give
the integer 0 or 1.  Every keyword and symbol form is used.  Every case
ends with the sentence of the end of input, which shows the top value once
more, and the final newline of quiet mode.

##> case: AND, OR, NAND and NOR of integers: true above 0, the high half counts
##> args: -q
##> stdin
(5 0 -2) (1 1 1) AND .
(5 0 -2) (1 1 1) NAND .
-3 7 ^ .
-3 7 v .
(4294967296 2147483648 -1) 1 AND .
(0 -1 3 0) (0 5 -2 0) OR .
(0 -1 3 0) (0 5 -2 0) NOR .
(2 2 0) (3 -3 -1) ~^ .
(0 0) (-1 5) ~v .
##> stdout esc noeol
\n\n 1 0 0\n\n 0 1 1\n\n 0\n\n 1\n\n 1 1 0\n\n 0 1 1 0\n\n 1 0 0 1\n\n 0 1 1\n\n 1 0\n\n 1 0\n

##> case: the strong functions of integers give integers too
##> args: -q
##> stdin
(3 7) (-2 1) STRONGAND .
(0 -1) (7 0) STRONGOR .
(1 0 -3 1099511627776) (1 7 -3 -1) STRONGNAND .
(0 -3 0 1) (-7 -3 3 1) STRONGNOR .
(3 7) (-2 1) !^ .
(0 -1) (7 0) !v .
(1 0 -3) (1 7 -3) !~^ .
(0 -3 0) (-7 -3 3) !~v .
##> stdout esc noeol
\n\n 0 1\n\n 1 0\n\n 0 1 1 1\n\n 1 1 0 0\n\n 0 1\n\n 1 0\n\n 0 1 1\n\n 1 1 0\n\n 1 1 0\n

##> case: characters true from code 33: the space and the control codes are false, the upper half true
##> args: -q
##> stdin
'A ' '!!' ^ .
'A ' '!!' v .
'AB ' 'x' ~^ .
'AB ' 'x' ~v .
'x' 'AB ' AND .
(33 32 233 10) ENASCII (233 33 33 33) ENASCII AND .
(32 10) ENASCII (32 65) ENASCII NOR .
##> stdout esc noeol
\n\n 1 0\n\n 1 1\n\n 0 0 1\n\n 0 0 0\n\n 1 1 0\n\n 1 0 1 0\n\n 1 0\n\n 1 0\n

##> case: the byte forms of OR, NAND, NOR and the strong functions
##> args: -q
##> stdin esc
(0 1 0) (0 0 1) \xEF .\n(0 1 1) (1 1 0) \xDE .\n(0 1 0) (0 0 1) \xDF .\n(0 1 0) (0 0 1) !\xEF .\n(0 1 1) (1 1 0) !\xDE .\n(0 1 0) (0 0 1) !\xDF .\n
##> stdout esc noeol
\n\n 0 1 1\n\n 1 0 1\n\n 1 0 0\n\n 0 1 1\n\n 1 0 1\n\n 1 0 0\n\n 1 0 0\n
