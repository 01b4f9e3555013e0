The two-operand structural instructions of the machine: CATENATE, DEAL,
COMPRESS, COMPRESSLASTAXIS, REPLICATE and MATCH.

##> case: CATENATE of two scalars is a vector; of vectors, their cells in order
##> args: -q
##> stdin
1 2 CATENATE .
1 2 CATENATE 3 4 CATENATE CATENATE .
SHAPE .
1 2 3 CATENATE CATENATE .
##> stdout esc
\n\n 1 2\n\n 1 2 3 4\n\n 4\n\n 1 2 3\n\n 1 2 3\n

##> case: an operand without cells yields the other unchanged, a scalar staying a scalar
##> args: -q
##> stdin
1 2 CATENATE 0 COMPRESS 5 CATENATE RANK .
5 1 2 CATENATE 0 COMPRESS CATENATE RANK .
1 2 CATENATE 0 COMPRESS 3 4 CATENATE 0 COMPRESS CATENATE SHAPE .
##> stdout esc
\n\n 0\n\n 0\n\n 0\n\n 0\n

##> case: CATENATE joins nested items and keeps the greater depth
##> args: -q
##> stdin
1 2 CATENATE ENCLOSE 3 CATENATE 4 5 CATENATE ENCLOSE CATENATE .
DEPTH .
##> stdout esc
\n\n  ( 1 2 )  3  ( 4 5 ) \n\n 2\n\n 2\n

##> case: DEAL of the whole range is a permutation of it
##> args: -q
##> stdin
5 5 DEAL .
##> stdout esc re
\n\n [1-5] [1-5] [1-5] [1-5] [1-5]\n\n [1-5] [1-5] [1-5] [1-5] [1-5]\n

##> case: DEAL of one value from a range, and of none
##> args: -q
##> stdin
5 1 DEAL RANK .
7 3 DEAL SHAPE .
0 0 DEAL .
##> stdout esc
\n\n 1\n\n 3\n\n.\n\n\n.\n\n

##> case: DEAL of a count above the range reports 43 and leaves the operands exchanged
##> args: -q
##> stdin
3 5 DEAL .
PRINT .
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n 3\n\n 5\n\n 5\n
##> stderr esc
\n43 - right must be <= left in deal.\n\nInstruction:\n . OPERATOR: DEAL\n

##> case: DEAL of operands that are not single values reports 42
##> args: -q
##> stdin
1 2 CATENATE 1 DEAL .
##> stdout esc
\n At pc = 4, fp = -1, sp = 1, level = 0\n\n\n 1 2\n
##> stderr esc
\n42 - arguments to deal must be positive integers.\n\nInstruction:\n . OPERATOR: DEAL\n

##> case: DEAL of a character range reports 144
##> args: -q
##> stdin
QUOTEDIN 1 DEAL .
a
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\na\n
##> stderr esc
\n144 - DEAL is not available for given data type.\n\nInstruction:\n . OPERATOR: DEAL\n

##> case: COMPRESS keeps the cells the mask marks; a scalar mask 0 gives the empty vector, 1 the data
##> args: -q
##> stdin
1 2 CATENATE 3 CATENATE 1 0 CATENATE 1 CATENATE COMPRESS .
1 2 CATENATE 3 CATENATE 0 COMPRESS .
1 2 CATENATE 3 CATENATE 1 COMPRESS .
1 2 CATENATE 3 CATENATE 0 0 CATENATE 0 CATENATE COMPRESS SHAPE .
##> stdout esc
\n\n 1 3\n\n.\n\n\n 1 2 3\n\n 0\n\n 0\n

##> case: COMPRESS keeps nested items
##> args: -q
##> stdin
1 2 CATENATE ENCLOSE 3 CATENATE 4 CATENATE 1 0 CATENATE 1 CATENATE COMPRESS .
DEPTH .
##> stdout esc
\n\n  ( 1 2 )  4\n\n 2\n\n 2\n

##> case: COMPRESS that drops every nested item leaves a simple array of depth 1, an empty one too
##> args: -q
##> stdin
(1 (2 3) 4) (1 0 1) COMPRESS DEPTH .
(1 (2 3) 4) (0 0 0) COMPRESS DEPTH .
(3 ())[2 3] (1 0) COMPRESS DEPTH .
(1 (2 3) 4)[1 3] (1 0 1) COMPRESSLASTAXIS DEPTH .
##> stdout esc
\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n

##> case: COMPRESSLASTAXIS of a vector is COMPRESS
##> args: -q
##> stdin
1 2 CATENATE 3 CATENATE 0 1 CATENATE 1 CATENATE COMPRESSLASTAXIS .
##> stdout esc
\n\n 2 3\n\n 2 3\n

##> case: a mask of another length reports 31
##> args: -q
##> stdin
1 2 CATENATE 3 CATENATE 1 0 CATENATE COMPRESS .
##> stdout esc
\n At pc = 8, fp = -1, sp = 1, level = 0\n\n\n 1 0\n
##> stderr esc
\n31 - no match, left count and right's axis in compress/replicate.\n\nInstruction:\n . OPERATOR: COMPRESS\n

##> case: a mask of characters, and a scalar mask other than 0 and 1, report 4
##> args: -q
##> stdin
1 2 CATENATE QUOTEDIN COMPRESS .
ab
PRINT PRINT 1 2 CATENATE 2 COMPRESS .
##> stdout esc
\n At pc = 4, fp = -1, sp = 1, level = 0\n\nab\n 1 2\n At pc = 6, fp = -1, sp = 1, level = 0\n\n\n 2\n
##> stderr esc
\n4 - invalid left argument to compress/expand derived function.\n\nInstruction:\n . OPERATOR: COMPRESS\n
\n4 - invalid left argument to compress/expand derived function.\n\nInstruction:\n . OPERATOR: COMPRESS\n

##> case: REPLICATE by 0 gives the empty vector, by 1 the data
##> args: -q
##> stdin
0 1 2 CATENATE REPLICATE .
1 1 2 CATENATE REPLICATE .
##> stdout esc
\n\n.\n\n\n 1 2\n\n 1 2\n

##> case: REPLICATE by another count reports it
##> args: -q
##> stdin
2 1 2 CATENATE REPLICATE .
##> stdout esc
\n At pc = 4, fp = -1, sp = 1, level = 0\n\n\n 1 2\n
##> stderr esc
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: REPLICATE\n

##> case: MATCH gives the degree of agreement: 8/9 for 1 2 3 against 1 2 4, 1 for equal scalars, 2/7 for 1 2 against 1
##> args: -q
##> stdin
1 2 CATENATE 3 CATENATE 1 2 CATENATE 4 CATENATE MATCH .
5 5 MATCH .
1 2 MATCH .
1 2 CATENATE 3 CATENATE 1 2 CATENATE 3 CATENATE MATCH .
1 2 CATENATE 1 MATCH .
##> stdout esc
\n\n 0.8888888889\n\n 1\n\n 0.75\n\n 1\n\n 0.2857142857\n\n 0.2857142857\n

##> case: MATCH of nested values tallies their items: (1 3) against (1 2) gives 3 of 4 points, so 8/9
##> args: -q
##> stdin
1 2 CATENATE ENCLOSE 3 CATENATE 1 2 CATENATE ENCLOSE 3 CATENATE MATCH .
1 2 CATENATE ENCLOSE 3 CATENATE 1 3 CATENATE ENCLOSE 3 CATENATE MATCH .
##> stdout esc
\n\n 1\n\n 0.8888888889\n\n 0.8888888889\n

##> case: RESHAPE and a literal's shape that cut a nested value keep the depth of the items kept
##> args: -q
##> stdin
(1 (2 3) 4) 1 RESHAPE DEPTH .
(1 (2 3) 4)[1] DEPTH .
((1 (2)) 3 (4))[2] DEPTH .
##> stdout esc
\n\n 1\n\n 1\n\n 3\n\n 3\n
