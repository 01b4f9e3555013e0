The marks of a draw, seen through RESULT: a FUNCTION whose result carries
ISPROBABLE is not memoised, and every later RESULT calls it plainly.  The
functions count their runs in the key-addressed variable .c.  A BOOLEAN
that draws marks its result whether the tie lies in the main thread's
share or in a coprocessor's (40 cells: on 16 slots the last cell falls to
slot 13, on 7 slots to slot 6), and NOT keeps the mark; one that draws
nothing marks nothing.  A tie inside a nested item marks that item only.
Every case ends with the sentence of the end of input, which shows the
top value once more, and the final newline of quiet mode.

##> case: a BOOLEAN that draws marks its result, a tie in any share, one slot
##> args: -q
##> stdin
MONADIC '.c' GET 1 ADD '.c' AT SET BOOLEAN ; @.b SET .
(0.25)[39] 0.75 CATENATE @_c SET .
_c .b RESULT DISCARD _c .b RESULT DISCARD '.c' GET .
CLEAR (0.25)[39] 0.5 CATENATE @_t SET .
_t .b RESULT DISCARD _t .b RESULT DISCARD '.c' GET .
CLEAR MONADIC '.c' GET 1 ADD '.c' AT SET BOOLEAN NOT ; @.e SET .
CLEAR 0.5 (0.25)[39] CATENATE @_h SET .
_h .e RESULT DISCARD _h .e RESULT DISCARD '.c' GET .
##> stdout esc noeol
\n-\n\n-\n\n\n 1\n-\n\n\n 3\n-\n\n-\n\n\n 5\n\n 5\n

##> case: a BOOLEAN that draws marks its result, a tie in any share, 16 slots
##> args: -q -c2
##> stdin
MONADIC '.c' GET 1 ADD '.c' AT SET BOOLEAN ; @.b SET .
(0.25)[39] 0.75 CATENATE @_c SET .
_c .b RESULT DISCARD _c .b RESULT DISCARD '.c' GET .
CLEAR (0.25)[39] 0.5 CATENATE @_t SET .
_t .b RESULT DISCARD _t .b RESULT DISCARD '.c' GET .
CLEAR MONADIC '.c' GET 1 ADD '.c' AT SET BOOLEAN NOT ; @.e SET .
CLEAR 0.5 (0.25)[39] CATENATE @_h SET .
_h .e RESULT DISCARD _h .e RESULT DISCARD '.c' GET .
##> stdout esc noeol
\n-\n\n-\n\n\n 1\n-\n\n\n 3\n-\n\n-\n\n\n 5\n\n 5\n

##> case: a BOOLEAN that draws marks its result, a tie in any share, 7 slots
##> args: -q -c7 -th1
##> stdin
MONADIC '.c' GET 1 ADD '.c' AT SET BOOLEAN ; @.b SET .
(0.25)[39] 0.75 CATENATE @_c SET .
_c .b RESULT DISCARD _c .b RESULT DISCARD '.c' GET .
CLEAR (0.25)[39] 0.5 CATENATE @_t SET .
_t .b RESULT DISCARD _t .b RESULT DISCARD '.c' GET .
CLEAR MONADIC '.c' GET 1 ADD '.c' AT SET BOOLEAN NOT ; @.e SET .
CLEAR 0.5 (0.25)[39] CATENATE @_h SET .
_h .e RESULT DISCARD _h .e RESULT DISCARD '.c' GET .
##> stdout esc noeol
\n-\n\n-\n\n\n 1\n-\n\n\n 3\n-\n\n-\n\n\n 5\n\n 5\n

##> case: a tie inside a nested item marks the item, not the value; NOT marks nothing
##> args: -q
##> stdin
MONADIC '.c' GET 1 ADD '.c' AT SET BOOLEAN ; @.b SET .
((0.25 0.5) 0.75) .b RESULT DISCARD ((0.25 0.5) 0.75) .b RESULT DISCARD '.c' GET .
CLEAR MONADIC '.c' GET 1 ADD '.c' AT SET NOT ; @.n SET .
0.5 .n RESULT DISCARD 0.5 .n RESULT DISCARD '.c' GET .
##> stdout esc noeol
\n-\n\n\n 1\n-\n\n\n 2\n\n 2\n
