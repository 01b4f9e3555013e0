The one-operand structural instructions of the machine: RAVEL, ENCLOSE,
DISCLOSE, FIRST, REST, ENLIST, SHAPE, RANK and DEPTH.

##> case: RANK and DEPTH of a scalar; RAVEL makes it a one-element vector of depth 1
##> args: -q
##> stdin
5 RANK .
5 DEPTH .
5 RAVEL RANK .
5 RAVEL DEPTH .
5 RAVEL SHAPE .
##> stdout esc
\n\n 0\n\n 0\n\n 1\n\n 1\n\n 1\n\n 1\n

##> case: RAVEL leaves a vector as it is
##> args: -q
##> stdin
1 2 CATENATE RAVEL .
SHAPE .
##> stdout esc
\n\n 1 2\n\n 2\n\n 2\n

##> case: ENCLOSE leaves a simple scalar; it nests a vector one level deeper, and DISCLOSE gives it back
##> args: -q
##> stdin
7 ENCLOSE RANK .
1 2 CATENATE ENCLOSE .
DEPTH .
1 2 CATENATE ENCLOSE SHAPE .
1 2 CATENATE ENCLOSE DISCLOSE .
DEPTH .
7 DISCLOSE .
##> stdout esc
\n\n 0\n\n  ( 1 2 ) \n\n 2\n\n 1\n\n 1 2\n\n 1\n\n 7\n\n 7\n

##> case: ENCLOSE twice nests twice
##> args: -q
##> stdin
1 2 CATENATE ENCLOSE ENCLOSE DEPTH .
1 2 CATENATE ENCLOSE ENCLOSE DISCLOSE DISCLOSE .
##> stdout esc
\n\n 3\n\n 1 2\n\n 1 2\n

##> case: DISCLOSE of a nested vector of two items reports 973 and leaves it
##> args: -q
##> stdin
1 2 CATENATE ENCLOSE 3 CATENATE DISCLOSE .
##> stdout esc
\n At pc = 6, fp = 0, sp = 0, level = 0\n\n\n  ( 1 2 )  3\n
##> stderr esc
\n973 - DISCLOSE can not work on structured spaces - implementation restriction.\n\nInstruction:\n . OPERATOR: DISCLOSE\n

##> case: FIRST of a scalar, of a vector, of a nested vector and of an empty vector
##> args: -q
##> stdin
7 FIRST .
1 2 CATENATE 3 CATENATE FIRST .
RANK .
4 5 CATENATE ENCLOSE 6 CATENATE FIRST .
DEPTH .
4 5 CATENATE ENCLOSE 6 CATENATE FIRST DISCLOSE .
1 2 CATENATE 0 COMPRESS FIRST .
RANK .
##> stdout esc
\n\n 7\n\n 1\n\n 0\n\n  ( 4 5 ) \n\n 2\n\n 4 5\n\n 0\n\n 0\n\n 0\n

##> case: FIRST of the empty character vector is the blank
##> args: -q
##> stdin
QUOTEDIN FIRST .

RANK .
##> stdout esc
\n\n \n\n 0\n\n 0\n

##> case: REST of a scalar and of a one-element vector is the empty vector; of a vector, all but its first cell
##> args: -q
##> stdin
7 REST .
5 RAVEL REST SHAPE .
1 2 CATENATE 3 CATENATE REST .
4 5 CATENATE ENCLOSE 6 CATENATE 7 CATENATE REST .
DEPTH .
##> stdout esc
\n\n.\n\n\n 0\n\n 2 3\n\n 6 7\n\n 1\n\n 1\n

##> case: REST keeps nested items and their depth
##> args: -q
##> stdin
6 4 5 CATENATE ENCLOSE CATENATE 7 CATENATE REST .
DEPTH .
##> stdout esc
\n\n  ( 4 5 )  7\n\n 2\n\n 2\n

##> case: REST of the empty character vector is the empty character vector
##> args: -q
##> stdin
QUOTEDIN REST FIRST .

##> stdout esc
\n\n \n\n \n

##> case: ENLIST of characters and an empty item is a text: its flags are the leaves'
##> args: -q
##> stdin
(() 'ab') ENLIST .
##> stdout esc
\n\nab\n\nab\n

##> case: ENLIST lists the leaves depth first; a simple value is handled as RAVEL
##> args: -q
##> stdin
1 2 CATENATE ENCLOSE 3 CATENATE ENLIST .
DEPTH .
1 2 CATENATE ENCLOSE ENCLOSE 3 CATENATE 4 5 CATENATE ENCLOSE CATENATE ENLIST .
SHAPE .
5 ENLIST RANK .
##> stdout esc
\n\n 1 2 3\n\n 1\n\n 1 2 3 4 5\n\n 5\n\n 1\n\n 1\n

##> case: ENLIST skips empty items
##> args: -q
##> stdin
1 2 3 CATENATE 0 COMPRESS ENCLOSE CATENATE 4 CATENATE ENLIST .
##> stdout esc
\n\n 1 4\n\n 1 4\n

##> case: SHAPE of a scalar is the empty vector; of a vector, its extent
##> args: -q
##> stdin
5 SHAPE .
5 SHAPE RANK .
1 2 CATENATE 3 CATENATE SHAPE .
DEPTH .
##> stdout esc
\n\n.\n\n\n 1\n\n 3\n\n 1\n\n 1\n

##> case: ENCLOSE of a FUNCTION with arguments or locals encloses it whole; the enclosed FUNCTION counts as an item of depth 1
##> args: -q
##> stdin
MONADIC 1 ADD ; ENCLOSE DEPTH .
MONADIC 1 ADD ; ENCLOSE DISCLOSE 2 SWAP EXECUTE .
VARS 2 DYADIC ; ENCLOSE ENCLOSE DEPTH .
FUNCTION ; ENCLOSE DEPTH .
##> stdout esc
\n\n 2\n\n 3\n\n 3\n\n 2\n\n 2\n

##> case: REST of a character value leaves the empty character vector the literal '' makes
##> args: -q
##> stdin
'.' REST DEPTH .
'.' REST '' MATCH .
##> stdout esc
\n\n 1\n\n 1\n\n 1\n
