The structural instructions on arrays, nested literals, reals, addresses
and FUNCTIONs.

##> case: RAVEL of an array with extents (2 3) is the vector of its six cells in storage order
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] RAVEL .
SHAPE .
##> stdout esc
\n\n 1 2 3 4 5 6\n\n 6\n\n 6\n

##> case: FIRST of an array with extents (2 3) is its first major cell, the vector 1 2 3
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] FIRST .
SHAPE .
(1 2 3 4 5 6 7 8)[2 2 2] FIRST SHAPE .
##> stdout esc
\n\n 1 2 3\n\n 3\n\n 2 2\n\n 2 2\n

##> case: REST of an array with extents (2 3) keeps the cells 4 5 6 with extents (1 3); of extents (1 3), the empty vector
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] REST .
SHAPE .
(1 2 3)[1 3] REST .
SHAPE .
##> stdout esc
\n\n 4\n 5\n 6\n\n 1 3\n\n.\n\n\n 0\n\n 0\n

##> case: ENLIST of a nested vector holding (1 2), 3 and 'ab' gives five leaves, mixed, of depth 1
##> args: -q
##> stdin
((1 2) 3 'ab') ENLIST .
DEPTH .
((1 2) 3 'ab') ENLIST 'x' WRITE .
##> stdout esc
\n\n 1 2 3 ab\n\n 1\n\n 1 2 3 ab\n\n 1 2 3 ab\n
##> expect-file x esc
 ( 1 2 3 'a' 'b' )\n

##> case: ENLIST of deeper nesting and of a single leaf
##> args: -q
##> stdin
((1) ((2) 3)) ENLIST .
((7)) ENLIST SHAPE .
##> stdout esc
\n\n 1 2 3\n\n 1\n\n 1\n

##> case: SHAPE of an address is its name; RANK of a FUNCTION value is -5
##> args: -q
##> stdin
@_abc SHAPE .
RANK .
FUNCTION 1 ; RANK .
##> stdout esc
\n\n_abc\n\n 1\n\n -5\n\n -5\n

##> case: CATENATE of an array of rank 2 reports 994
##> args: -q
##> stdin
(1 2 3 4)[2 2] 5 CATENATE .
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 5\n
##> stderr esc
\n994 - implementation restriction.\n\nInstruction:\n . OPERATOR: CATENATE\n

##> case: CATENATE of reals and integers is mixed; of characters, a character vector
##> args: -q
##> stdin
(1 2) 2.5 CATENATE .
'ab' 'c' CATENATE .
SHAPE .
##> stdout esc
\n\n 1 2 2.5\n\nabc\n\n 3\n\n 3\n

##> case: COMPRESS of an array keeps cells along the first axis, COMPRESSLASTAXIS along the last
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] (1 0) COMPRESS .
SHAPE .
(1 2 3 4 5 6)[2 3] (0 1 1) COMPRESSLASTAXIS .
SHAPE .
##> stdout esc
\n\n 1\n 3\n 5\n\n 1 3\n\n 3 4\n 5 6\n\n 2 2\n\n 2 2\n

##> case: COMPRESS by a real mask reports 4
##> args: -q
##> stdin
(1 2 3) (1.5 0 1) COMPRESS .
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 1.5 0 1\n
##> stderr esc
\n4 - invalid left argument to compress/expand derived function.\n\nInstruction:\n . OPERATOR: COMPRESS\n

##> case: DEAL takes a real range within the tolerance: 5.00000001 is 5 and 10.0 is 10
##> args: -q
##> stdin
5.00000001 5 DEAL SHAPE .
10.0 3 DEAL SHAPE .
##> stdout esc
\n\n 5\n\n 3\n\n 3\n

##> case: DEAL of a range of 2.5 reports 42
##> args: -q
##> stdin
2.5 1 DEAL .
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 2.5\n
##> stderr esc
\n42 - arguments to deal must be positive integers.\n\nInstruction:\n . OPERATOR: DEAL\n

##> case: DEAL of a complex range reports 144
##> args: -q
##> stdin
5i1 1 DEAL .
##> stdout esc
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n\n 5i1\n
##> stderr esc
\n144 - DEAL is not available for given data type.\n\nInstruction:\n . OPERATOR: DEAL\n

##> case: EXACTMATCH: the integer 1 and the real 1.0 differ; equal nested vectors are equal
##> args: -q
##> stdin
1 1.0 EXACTMATCH .
1 1.0 MATCH .
(1 (2 3)) (1 (2 3)) EXACTMATCH .
(1 (2 3)) (1 (2 4)) EXACTMATCH .
##> stdout esc
\n\n 0\n\n 0.5\n\n 1\n\n 0\n\n 0\n

##> case: EXACTMATCH compares ranks and extents at the top only; empty values by their depths too
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] (1 2 3 4 5 6) EXACTMATCH .
((1 2 3 4 5 6)[2 3]) ((1 2 3 4 5 6)) EXACTMATCH .
(1 2 3 4 5 6)[3 2] (1 2 3 4 5 6)[2 3] EXACTMATCH .
() () EXACTMATCH .
#NIL () EXACTMATCH .
##> stdout esc
\n\n 0\n\n 1\n\n 0\n\n 1\n\n 0\n\n 0\n

##> case: MATCH counts the extents that agree; a matrix against the vector of its cells gives 13/16, against its transposed extents 14/16
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] (1 2 3 4 5 6) MATCH .
(1 2 3 4 5 6)[3 2] (1 2 3 4 5 6)[2 3] MATCH .
##> stdout esc
\n\n 0.8125\n\n 0.875\n\n 0.875\n

##> case: MATCH of not-a-numbers and infinities
##> args: -q
##> stdin
NaN NaN MATCH .
Inf -Inf MATCH .
-Inf Inf MATCH .
##> stdout esc
\n\n 1\n\n 1\n\n 0.75\n\n 0.75\n
