The first steps the README shows a newcomer, run as a script with -q: a
name set and read back, a FUNCTION made and run, the order of a dyadic
function's operands, a comment, a matrix shown one column to a line, and
the top value shown again at the end of the input.  The stdin is the
README's sentences, line for line (a unit test holds the two together).

##> case: the README's first steps
##> args: -q
##> stdin
(1 2 3) @_x SET .
_x .
MONADIC 2 MULTIPLY ; @.double SET .
5 .double EXECUTE .
10 3 SUBTRACT .
10 3 RESIDUE .
3 10 RESIDUE .
"add 1 and 2" 1 2 ADD .
(1 2 3 4 5 6) (2 3) RESHAPE .
##> stdout esc
\n-\n
\n\n 1 2 3
\n\n 1 2 3
\n\n 10
\n\n 7
\n\n 3
\n\n 1
\n\n 3
\n\n 1 2\n 3 4\n 5 6
\n\n 1 2\n 3 4\n 5 6
\n
