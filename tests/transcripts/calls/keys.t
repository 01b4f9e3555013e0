Variables keyed by values (AT, GET, DO, FORGET), assignment, WIPE and the
name lists VARIABLES and FUNCTIONS.
##> case: AT of the character vector _x is the ADDRESS of the variable _x
##> args: -q
##> stdin
7 '_x' AT SET '_x' GET .
_x .
'_x' AT .
##> stdout esc noeol
\n\n 7\n\n 7\n\n . ADDRESS: _x\n\n\n . ADDRESS: _x\n\n
##> case: any value is a key: AT, SET, ASSIGN, GET and FORGET round trips on the key 5
##> args: -q
##> stdin
7 5 AT SET 5 GET .
5 AT .
CLEAR 8 (1 2) AT ASSIGN .
CLEAR (1 2) GET .
(1 2) FORGET (1 2) GET .
##> stdout esc noeol
\n\n 7\n\n . ADDRESS: $E\n\n\n 8\n\n 8\n\n.\n\n\n.\n\n
##> case: GET of a key that was never set gives an empty vector; FORGET by ADDRESS
##> args: -q
##> stdin
'_never' GET .
CLEAR 3 @_y SET @_y FORGET '_y' GET .
##> stdout esc noeol
\n\n.\n\n\n.\n\n\n.\n\n
##> case: an ADDRESS made by AT still reaches its value record after the key is forgotten
##> args: -q
##> stdin
9 '_z' AT SET '_z' AT '_z' FORGET GET .
CLEAR 5 '_w' AT '_w' FORGET SET '_w' GET .
##> stdout esc noeol
\n\n 9\n\n.\n\n\n.\n\n
##> case: DO executes the keyed value: a FUNCTION, a text, 995 for a number, nothing when unset
##> args: -q
##> stdin
MONADIC 1 ADD ; '.inc' AT SET 4 '.inc' DO .
CLEAR '1 2 ADD' '.t' AT SET '.t' DO .
CLEAR 3 4 AT SET 4 DO .
CLEAR 2 DO .
##> stdout esc noeol
\n\n 5\n\n 3\n At pc = 6, fp = 0, sp = 0, level = 0\n\n\n.\n\n\n.\n\n
##> stderr esc noeol
\n995 - only FUNCTIONs and ASCII vectors can be EXECUTEd.\n\nInstruction:\n . OPERATOR: DO\n
##> case: ASSIGN and SET need an ADDRESS on top (55); ASSIGN keeps the value, SET removes it
##> args: -q
##> stdin
1 2 ASSIGN .
CLEAR 1 2 SET .
CLEAR 6 @_v ASSIGN .
CLEAR 6 @_v SET .
##> stdout esc noeol
\n At pc = 2, fp = -1, sp = 1, level = 0\n\n At pc = 3, fp = -1, sp = 1, level = 0\n\n\n 6\n-\n\n-\n\n
##> stderr esc noeol
\n55 - error in assign - cannot assign to non-variable.\n\nInstruction:\n . OPERATOR: ASSIGN\n\n55 - error in assign - cannot assign to non-variable.\n\nInstruction:\n . OPERATOR: SET\n
##> case: a local slot by its ADDRESS: ASSIGN, GET, DUP of the ADDRESS, FORGET of it
##> args: -q
##> stdin
VARS 1 NILADIC 4 @L1 ASSIGN DISCARD @L1 DUP GET SWAP FORGET ; EXECUTE .
##> stdout esc noeol
\n\n 4\n\n 4\n
##> case: a name of one byte is listed as a one-element vector, which extends over another as a scalar does
##> args: -q
##> stdin
@_ VARIABLES DISCLOSE 'ab' EQUAL .
@. FUNCTIONS DISCLOSE '..' EQUAL .
##> stdout esc noeol
\n\n 0 0\n\n 1 1\n\n 1 1\n
##> case: VARIABLES lists the names beginning with _, FUNCTIONS those beginning with .; WIPE empties the table
##> args: -q
##> stdin
VARIABLES .
FUNCTIONS .
CLEAR 5 @_a SET MONADIC ; @.f SET VARIABLES .
FUNCTIONS .
CLEAR WIPE VARIABLES FUNCTIONS .
_a .
##> stdout esc noeol
\n\n.\n\n\n.\n\n\n  _a \n\n  .f \n\n.\n\n At pc = 0, fp = -1, sp = 1, level = 0\n\n\n.\n\n
##> stderr esc noeol
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . VARIABLE: _a
