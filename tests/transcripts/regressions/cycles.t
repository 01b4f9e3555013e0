Cycles of references through forgotten variables: what only cycles hold
is given back by the end of the sentence that lets it go, wherever the
count that goes down lies on the way from what held it.  The leak-checking
build runs these too: after every sentence nothing only cycles hold may be
left, and at the end every block must be given back.

##> case: a ring kept by an address and by a copy of its FUNCTION on the stack goes once both are let go
##> args: -q
##> stdin
MONADIC _a ; @_a SET .
@_a @_k SET .
_a 0 .
@_a FORGET .
@_k FORGET .
##> stdout esc
\n-\n\n-\n\n\n 0\n\n 0\n\n 0\n\n 0\n

##> case: a FUNCTION kept alive through another's address goes once the last name that reaches it is let go
##> args: -q
##> stdin
MONADIC _a ; @_b SET .
MONADIC @_b ; @_c SET .
@_b FORGET .
_c @_a SET .
_c @_d SET .
@_a FORGET @_c FORGET .
0 @_d SET .
@_d FORGET .
##> stdout esc
\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n

##> case: a ring through an item that another value shares goes once that value is let go
##> args: -q
##> stdin
@_a ENCLOSE @_a SET .
_a _a CATENATE @_h SET .
@_a FORGET .
0 @_h SET .
##> stdout esc
\n-\n\n-\n\n-\n\n-\n\n-\n\n

##> case: a ring through the cells of a value another variable shares goes once that variable is let go
##> args: -q
##> stdin
@_a ENCLOSE @_a SET .
_a @_h SET .
@_a FORGET .
0 @_h SET .
##> stdout esc
\n-\n\n-\n\n-\n\n-\n\n-\n\n

##> case: a ring reached only through a forgotten variable written through an address goes with the address
##> args: -q
##> stdin
@_r @_k SET .
MONADIC _r ; @_f SET .
@_r FORGET .
_f _k SET .
@_f FORGET .
@_k FORGET .
##> stdout esc
\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n
