Values given back: records that still name a forgotten or wiped symbol,
FUNCTIONs that change or forget their own variable while they run, local
addresses that outlive their frame, shared nested values taken apart.  The
leak-checking build runs these too and must find every block given back.

##> case: an ADDRESS compiled before FORGET still reads the forgotten value
##> args: -q
##> stdin
5 @_x SET .
@_x @_x FORGET GET .
##> stdout esc
\n-\n\n\n 5\n\n 5\n

##> case: a FUNCTION that forgets its own variable runs to its end
##> args: -q
##> stdin
MONADIC @.f FORGET 1 ADD ; @.f SET 5 .f EXECUTE .
##> stdout esc
\n\n 6\n\n 6\n

##> case: a FUNCTION that sets its own variable runs to its end
##> args: -q
##> stdin
NILADIC 3 @.f SET 8 ; @.f SET .f EXECUTE .
##> stdout esc
\n\n 8\n\n 8\n

##> case: a FUNCTION that LOADs a file runs to its end, though the table is wiped
##> args: -q
##> file f.s
9 .
##> stdin
NILADIC 'f.s' LOAD 1 ADD ; @.g SET .g EXECUTE .
##> stdout esc
\n\n 10\n\n 10\n

##> case: WIPE of FUNCTIONs that name themselves and each other
##> args: -q
##> stdin
MONADIC .f ; @.f SET DYADIC .h ; @.g SET DYADIC .g ; @.h SET WIPE .
##> stdout esc
\n-\n\n-\n\n

##> case: the address of a local slot works while its frame lasts
##> args: -q
##> stdin
VARS 1 NILADIC 7 @L1 ASSIGN DISCARD @L1 GET ; EXECUTE .
##> stdout esc
\n\n 7\n\n 7\n

##> case: the address of a local slot after its frame has ended is an unset variable
##> args: -q
##> stdin
VARS 1 NILADIC @L1 ; EXECUTE 5 SWAP SET .
CLEAR VARS 1 NILADIC @L1 ; EXECUTE GET .
##> stdout esc
\n At pc = 4, fp = -1, sp = 1, level = 0\n
\n At pc = 3, fp = 0, sp = 0, level = 0\n\n\n . ADDRESS: \n\n
##> stderr esc
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . OPERATOR: SET\n
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n . OPERATOR: GET\n

##> case: DISCLOSE of a variable's value leaves the variable whole
##> args: -q
##> stdin
(1 2) ENCLOSE @_a SET _a DISCLOSE . _a .
##> stdout esc
\n\n 1 2\n\n  ( 1 2 ) \n\n  ( 1 2 ) \n

##> case: a nested value added to itself leaves the variable whole
##> args: -q
##> stdin
((1 2) (3 4)) @_a SET _a DUPLICATE ADD . _a .
##> stdout esc
\n\n  ( 2 4 )   ( 6 8 ) \n\n  ( 1 2 )   ( 3 4 ) \n\n  ( 1 2 )   ( 3 4 ) \n

##> case: an error in a FUNCTION after it took its argument: the records it left above are given back
##> args: -q
##> stdin
MONADIC DISCARD 'a' 1 ADD ; @.e SET 5 .e EXECUTE .
##> stdout esc
\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\na\n
##> stderr esc
\n17 - dyadic function arguments are not conformable.\n\nInstruction:\n . OPERATOR: ADD\n

##> case: a conditioned CHECK in a body marks the FUNCTION through its own code block
##> args: -q
##> stdin
NILADIC 1 CHECK 0.5 CHECK ?Y 5 ; EXECUTE .
##> stdout esc
\n\n 5\n\n 5\n

##> case: a suffix word after a label's mark: the rewritten record gives the label's name back
##> args: -q
##> stdin
%D REDUCE .
##> stdout esc
\n At pc = 0, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: REDUCE\n

##> case: an address left on the stack after WIPE holds the wiped value until it goes
##> args: -q
##> stdin
5 @_e SET . @_e WIPE GET .
##> stdout esc
\n-\n\n\n 5\n\n 5\n

##> case: a CHECK that suffix words or marks rewrote into another operation gives back nothing of its FUNCTION's code, closed or left open at the end of input
##> args: -q
##> stdin
FUNCTION CHECK \\ \\ ; DISCARD .
FUNCTION CHECK \\ ?Y ; DISCARD .
FUNCTION CHECK ?Y ?N ?Y ; DISCARD .
FUNCTION CHECK \\ \\
##> stdout esc
\n-\n\n-\n\n-\n
\nFUNCTION definition pending, please finish the FUNCTION first.\n\n-\n\n
