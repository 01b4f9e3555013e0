Vector literals: mixed items, nesting and depth, one-item and empty
vectors, explicit shapes (the cells repeated or cut), and bytes that begin
no item, which are copied to standard output.

##> case: simple vectors
##> args: -q
##> stdin
(1 2 3) .
(1 2.5) .
(1 2.0) .
(2.0 2.5) .
(5) .
() .
(1i2 3) .
##> stdout esc
\n\n 1 2 3\n\n 1 2.5\n\n 1 2\n\n 2 2.5\n\n 5\n\n.\n\n\n 1i2 3\n\n 1i2 3\n

##> case: nested vectors print each item between brackets with a blank around it
##> args: -q
##> stdin
(1 (2 3) 'ab') .
((1 (2)) 3) .
((1 2)(3 4)) .
##> stdout esc
\n\n 1  ( 2 3 )   ab \n\n  ( 1  ( 2 )  )  3\n\n  ( 1 2 )   ( 3 4 ) \n\n  ( 1 2 )   ( 3 4 ) \n

##> case: blanks, tabs and newlines between items; other bytes are copied out
##> args: -q
##> stdin esc
(1\t2\n 3\r) .\n(1 x 2) .\n(1 - 2 ; . END) .\n
##> stdout esc
\n\n 1 2 3x\n\n 1 2-;.END\n\n 1 2\n\n 1 2\n

##> case: explicit shapes: matrices, three axes, cyclic repetition, cutting, a zero extent
##> args: -q
##> stdin
(1 2 3 4 5 6)[2 3] .
(1 2 3 4 5 6 7 8)[2 2 2] .
(1 2)[5] .
(1 2 3 4)[3] .
(1 2 3)[0] .
(7)[1 1] .
(1 2 3)[3 1] .
(1 2 3 4)[1 4] .
##> stdout esc
\n\n 1 2\n 3 4\n 5 6\n\n 1 2\n 3 4\n\n 5 6\n 7 8\n\n 1 2 1 2 1\n\n 1 2 3\n\n.\n\n\n 7\n\n 1 2 3\n\n 1\n 2\n 3\n 4\n\n 1\n 2\n 3\n 4\n

##> case: an extent of an integer form; blanks and newlines between extents; other bytes are copied out
##> args: -q
##> stdin
(1 2)[1e1] .
(1 2)[2
 x 2] .
(1 2)[2.5] .
##> stdout esc
\n\n 1 2 1 2 1 2 1 2 1 2x\n\n 1 2\n 1 2.\n\n 1 2\n 1 2\n 1 2\n 1 2\n 1 2\n\n 1 2\n 1 2\n 1 2\n 1 2\n 1 2\n

##> case: a shaped item of a vector
##> args: -q
##> stdin
((1 2 3 4)[2 2] 5) .
##> stdout esc
\n\n  ( 1 2\n 3 4 ) [ 2 2 ]  5\n\n  ( 1 2\n 3 4 ) [ 2 2 ]  5\n

##> case: a shape on nothing reports 11 and the literal stays as it was written
##> args: -q
##> stdin
()[3] .
##> stdout esc
\n\n.\n\n\n.\n\n
##> stderr esc
\n11 - can't reshape something from nothing.\n\nInstruction:\n .

##> case: negative, real and absurd extents are refused, and the literal keeps no shape
##> args: -q
##> stdin
(1 2)[-2] .
(1 2)[1e19] .
(1 2)[100000 100000] .
(1 2)[] .
##> stdout esc
\n\n 1 2\n\n 1 2\n\n 1 2\n\n 1 2\n\n 1 2\n
##> stderr esc
\n113 - right argument to reshape must contain only zero or positive integers.\n\nInstruction:\n 1 2
\n113 - right argument to reshape must contain only zero or positive integers.\n\nInstruction:\n 1 2
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n 1 2

##> case: the shape suffix of the listing form, " [ " after the literal, is read as its shape; "[]" stays INDEXING
##> args: -q
##> stdin
(1 2 3 4) [ 2 2 ] .
'abca' [ 2 2 ] .
(( 1 2 3 4 ) [ 2 2 ] 5 ) .
FUNCTION (1 2) [] (1 2) [ 2 1 ] ;
##> stdout esc
\n\n 1 2\n 3 4\n\nab\nca\n\n  ( 1 2\n 3 4 ) [ 2 2 ]  5\n\n\n FUNCTION\n    ( 1 2 ) [] ( 1 2 ) [ 2 1 ] ;\n\n
