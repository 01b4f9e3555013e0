A session's variables written by SAVE and REMEMBER are read back by LOAD:
in the same interpreter after WIPE, and in a new interpreter.  The symbols
come in bucket order (_y, _x, _a, _b, _d, _e, .f, _c), and the symbols of
one bucket by name: %h2826 and %h4794 share one, which reading back makes
in another order than they were made.

##> case: SAVE then WIPE then LOAD gives back the variables and the stack
##> args: -q
##> stdin
(1 2 3) @_x SET .
'it''s' @_y SET .
7 8 'ws' SAVE .
WIPE .
'ws' LOAD .
_x .
_y .
##> stdout esc
\n-\n\n-\n\n\n 8\n\n 8\n\n 8\n\n 1 2 3\n\nit's\n\nit's\n
##> expect-file ws esc
 'it''s' @_y SET\n ( 1 2 3 ) @_x SET\n.\n 7\n 8\n.\n

##> case: LOAD in a new interpreter sets the variables that SAVE wrote and pushes its stack
##> args: -q
##> file ws
 'it''s' @_y SET
 ( 1 2 3 ) @_x SET
.
 7
 8
.
##> stdin
9 'ws' LOAD .
_x .
_y .
PRINT PRINT PRINT PRINT .
##> stdout esc
\n\n 8\n\n 1 2 3\n\nit's\nit's\n 1 2 3\n 8\n 7\n-\n\n-\n\n

##> case: REMEMBER then WIPE then LOAD gives back nested, array, empty and real values and a FUNCTION
##> args: -q
##> stdin
(1 (2 3) 'ab') @_a SET .
(1 2 3 4 5 6)[2 3] @_b SET .
'' @_c SET .
(0.1 0.30000000000000004) @_d SET .
#NIL @_e SET .
ARGS 5 VARS 2 FUNCTION 1 ; @.f SET .
'syms' REMEMBER .
WIPE .
'syms' LOAD .
_a (1 (2 3) 'ab') EXACTMATCH .
_b (1 2 3 4 5 6)[2 3] EXACTMATCH .
_c '' EXACTMATCH .
_d (0.1 0.30000000000000004) EXACTMATCH .
_e #NIL EXACTMATCH .
.f DEPTH .
##> stdout esc
\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 327682\n\n 327682\n
##> expect-file syms esc
 ( 1 ( 2 3 )  'ab' ) @_a SET\n ( 1 2 3 4 5 6 ) [ 2 3 ] @_b SET\n ( 0.1 0.30000000000000004 ) @_d SET\n #NIL @_e SET\n\nVARS 2 ARGS 5 FUNCTION\n    1 ;\n @\x02.f\x03 SET\n '' @_c SET\n.\n

##> case: symbols of one chain made in another order than LOAD makes them save the same again
##> args: -q
##> stdin
1 '%h2826' AT SET .
MONADIC %h4794 %h2826 ; @_v16 SET .
7 '%h2826' AT SET 2 '%h4794' AT SET .
's1' SAVE .
's1' LOAD .
's2' SAVE .
's1' TEXTREAD 's2' TEXTREAD EXACTMATCH .
'%h2826' GET '%h4794' GET CATENATE .
##> stdout esc
\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n\n 1\n\n 7 2\n\n 7 2\n

##> case: REMEMBER writes the symbols of one chain by name, not in the order they were made
##> args: -q
##> stdin
7 '%h4794' AT SET 2 '%h2826' AT SET 'r' REMEMBER .
##> stdout esc
\n-\n\n-\n\n
##> expect-file r esc
 2 @\x02%h2826\x03 SET\n 7 @\x02%h4794\x03 SET\n.\n
