Saved sessions read back exactly, and the end of a file ends its last
token.  The symbols of a saved file come in bucket order: _u (bucket 5760),
ADD (6182), _r (15159), _f (18327), _t (54551).

##> case: the last token of a file ends with the file: a name, an address waiting for its name, an unclosed comment
##> args: -q
##> file f1 noeol
7 @abc SET . abc
##> file f2 noeol
1 @
##> file f3 noeol
1 "abc def
##> stdin
'f1' READ .
5 6 ADD .
'f2' READ .
'f3' READ .
DISCARD 5 6 ADD .
##> stdout esc
\n\n 7\n\n 11\n\n 1\n\n 1\n\n 11\n\n 11\n

##> case: a symbol named with a blank is saved framed; symbols without a value are not saved, and stay without one
##> args: -q
##> stdin
6 '_k y' AT SET 'zz' GET DISCARD FUNCTION _u ; DISCARD 's' SAVE .
WIPE 's' LOAD '_k y' GET .
CLEAR _u .
##> stdout esc
\n-\n\n\n 6\n At pc = 1, fp = 1, sp = -1, level = 0\n\n-\n\n
##> stderr esc
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . VARIABLE: _u
##> expect-file s esc
 6 @\x02_k y\x03 SET\n.\n.\n

##> case: a key holding the byte that ends a raw name is saved as characters and AT
##> args: -q
##> stdin esc
7 'a\x03b' AT SET 's' SAVE .\nWIPE 's' LOAD 'a\x03b' GET .\n
##> stdout esc
\n-\n\n\n 7\n\n 7\n
##> expect-file s esc
 7 'a\x03b' AT SET\n.\n.\n

##> case: a conditional mark on a variable of a body is saved with it
##> args: -q
##> stdin
NILADIC 0 CHECK _y ?Y 5 ; @.f SET 's' SAVE .
WIPE 's' LOAD .f EXECUTE .
##> stdout esc
\n-\n\n\n 5\n\n 5\n
##> expect-file s esc
\n NILADIC\n    0 CHECK\n   \n    _y IF_YES 5 ;\n @\x02.f\x03 SET\n.\n.\n

##> case: character vectors holding double quotes are saved as items, and with newlines as an expression, which has sentences of its own
##> args: -q
##> file t noeol
a"b
c
##> stdin
QUOTEDIN DUP 's' SAVE .
say "hi"
's' LOAD EXACTMATCH .
't' TEXTREAD DUP 's2' SAVE .
's2' LOAD EXACTMATCH .
##> stdout esc
\n\nsay "hi"\n\n 1\n\na"b\nc\n\n 1\n\n 1\n
##> expect-file s esc
.\n ( 's' 'a' 'y' ' ' '"' 'h' 'i' '"' )\n ( 's' 'a' 'y' ' ' '"' 'h' 'i' '"' )\n.\n
##> expect-file s2 esc
.\n 1\n.\n 'a' ( '"' ) CATENATE 'b\nc' CATENATE\n.\n 'a' ( '"' ) CATENATE 'b\nc' CATENATE\n.\n.\n

##> case: a symbol named like a keyword restored before a FUNCTION whose body uses the keyword
##> args: -q
##> stdin
100 'ADD' AT SET MONADIC 1 ADD ; @_f SET 's' SAVE .
WIPE 's' LOAD 2 _f EXECUTE .
##> stdout esc
\n-\n\n\n 3\n\n 3\n
##> expect-file s esc
 100 @\x02ADD\x03 SET\n\n MONADIC\n    1 ::ADD ;\n @_f SET\n.\n.\n

##> case: a body that uses a symbol named like a keyword reads back with it, the symbol made before the body is read
##> args: -q
##> stdin
100 'ADD' AT SET .
MONADIC ADD ; @_u SET 's' SAVE .
WIPE 's' LOAD 2 _u EXECUTE .
##> stdout esc
\n-\n\n-\n\n\n 100\n\n 100\n
##> expect-file s esc
 @\x02ADD\x03 DISCARD\n MONADIC\n   \n    ADD ;\n @_u SET\n 100 @\x02ADD\x03 SET\n.\n.\n

##> case: integers of more than 53 bits are read exactly, and saved ones read back alike
##> args: -q
##> stdin
4611686018427387903 @_m SET 9007199254740993 's' SAVE .
WIPE 's' LOAD _m .
9007199254740993 1 SUBTRACT .
##> stdout esc
\n\n 9007199254740993\n\n 4611686018427387903\n\n 9007199254740992\n\n 9007199254740992\n
##> expect-file s esc
 4611686018427387903 @_m SET\n.\n 9007199254740993\n.\n

##> case: reductions that leave one cell, saved and loaded: the values extend over others as one-element values before and after alike
##> args: -q
##> stdin
(2 3)[2 1] ADD REDUCE @_r SET ((1 2) (3 4))[1 2] MAXIMUM REDUCELASTAXIS @_t SET (1 2 3)[3 1 1] SUM 's' SAVE .
DUP (10 20) ADD .
DISCARD DISCARD _r (1 2) ADD .
_t (1 2) ADD .
WIPE CLEAR 's' LOAD 's2' SAVE DUP (10 20) ADD .
DISCARD DISCARD _r (1 2) ADD .
_t (1 2) ADD .
##> stdout esc
\n\n 6\n\n 16 26\n\n 6 7\n\n  ( 4 5 )   ( 5 6 ) \n\n 16 26\n\n 6 7\n\n  ( 4 5 )   ( 5 6 ) \n\n  ( 4 5 )   ( 5 6 ) \n
##> expect-file s esc
 ( 5 ) @_r SET\n ( ( 3 4 ) ) @_t SET\n.\n ( 6 ) [ 1 1 ]\n.\n
##> expect-file s2 esc
 ( 5 ) @_r SET\n ( ( 3 4 ) ) @_t SET\n.\n ( 6 ) [ 1 1 ]\n.\n

##> case: a label defined again in a saved FUNCTION is set again after it; a long expression is cut into sentences
##> args: -q
##> stdin
FUNCTION %x 1 ; @_f SET 5 %x DISCARD 's' SAVE .
WIPE 's' LOAD '%x' GET .
@_x ENCLOSE (600) RESHAPE @_b SET 's2' SAVE .
WIPE 's2' LOAD _b SHAPE .
##> stdout esc
\n-\n\n\n 6\n\n 6\n\n 600\n\n 600\n
##> expect-file s esc
\n FUNCTION\n   \n  %x 1 ;\n @_f SET\n 6 @\x02%x\x03 SET\n 6 @\x02%x\x03 SET\n.\n.\n

##> case: DUMPSTACK sets the labels its FUNCTION defines again after the dump, in the order the dump defines them
##> args: -q
##> stdin
FUNCTION %b 1 %c 2 %a 3 ; 7 '%a' AT SET 8 '%b' AT SET 9 '%c' AT SET 'd' DUMPSTACK DISCARD .
'd' READ DISCARD '%a' GET '%b' GET '%c' GET CATENATE CATENATE .
##> stdout esc
\n-\n\n\n 7 8 9\n\n 7 8 9\n
##> expect-file d esc
\n FUNCTION\n   \n  %b 1\n  %c 2\n  %a 3 ;\n\n.\n 8 @\x02%b\x03 SET\n 9 @\x02%c\x03 SET\n 7 @\x02%a\x03 SET\n.\n

##> case: a newline among cells of other types is saved as an expression (a newline is no one-character item) and reads back as the same cell
##> args: -q
##> stdin
'
' 4 CATENATE @_m SET .
's' SAVE .
's' LOAD .
_m '
' 4 CATENATE EXACTMATCH .
##> stdout esc
\n-\n\n-\n\n-\n\n\n 1\n\n 1\n

##> case: items that are simple scalars (what the logic functions leave for an empty item beside a simple cell) are saved as an expression that leaves them so
##> args: -q
##> stdin
(()) 1 ^ @_m SET (() (1 2) ()) (1 2.5 3i4) ^ @_n SET (()) 1 ^ FIRST @_f SET .
's' SAVE .
's' LOAD .
_m (()) 1 ^ EXACTMATCH _n (() (1 2) ()) (1 2.5 3i4) ^ EXACTMATCH _f (()) 1 ^ FIRST EXACTMATCH ADD ADD .
##> stdout esc
\n-\n\n-\n\n-\n\n\n 3\n\n 3\n

##> case: character items of that kind, a newline among them, read back alike
##> args: -q
##> stdin
(()) 'a' ^ @_c SET (() 2) ('
' 1) ^ @_d SET .
's' SAVE .
's' LOAD .
_c (()) 'a' ^ EXACTMATCH _d (() 2) ('
' 1) ^ EXACTMATCH ADD .
##> stdout esc
\n-\n\n-\n\n-\n\n\n 2\n\n 2\n

##> case: a label whose mark REDUCE takes as its operand is set again after the saved FUNCTION that defines it, and saves again alike
##> args: -q
##> stdin
FUNCTION %l REDUCE ; %l '%l' GET .
DISCARD 's1' SAVE '%l' GET .
's1' LOAD '%l' GET .
DISCARD 's2' SAVE '%l' GET .
##> stdout esc
\n\n 3\n\n 3\n\n 3\n\n 3\n\n 3\n
##> expect-file s1 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l REDUCE ;\n\n.\n 3 @\x02%l\x03 SET\n.\n
##> expect-file s2 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l REDUCE ;\n\n.\n 3 @\x02%l\x03 SET\n.\n

##> case: a label whose mark REDUCELASTAXIS takes as its operand is set again after the saved FUNCTION that defines it, and saves again alike
##> args: -q
##> stdin
FUNCTION %l REDUCELASTAXIS ; %l '%l' GET .
DISCARD 's1' SAVE '%l' GET .
's1' LOAD '%l' GET .
DISCARD 's2' SAVE '%l' GET .
##> stdout esc
\n\n 3\n\n 3\n\n 3\n\n 3\n\n 3\n
##> expect-file s1 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l REDUCELASTAXIS ;\n\n.\n 3 @\x02%l\x03 SET\n.\n
##> expect-file s2 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l REDUCELASTAXIS ;\n\n.\n 3 @\x02%l\x03 SET\n.\n

##> case: a label's mark under two conditional marks (?Y, then IF_NO over it) is set again after the saved FUNCTION that defines it, and saves again alike
##> args: -q
##> stdin
FUNCTION %l ?YIF_NO ; %l '%l' GET .
DISCARD 's1' SAVE '%l' GET .
's1' LOAD '%l' GET .
DISCARD 's2' SAVE '%l' GET .
##> stdout esc
\n\n 3\n\n 3\n\n 3\n\n 3\n\n 3\n
##> expect-file s1 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l ?Y IF_NO ;\n\n.\n 3 @\x02%l\x03 SET\n.\n
##> expect-file s2 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l ?Y IF_NO ;\n\n.\n 3 @\x02%l\x03 SET\n.\n

##> case: a label's mark rewritten by the suffix word \\ (SCAN) is set again after the saved FUNCTION that defines it, and saves again alike
##> args: -q
##> stdin
FUNCTION %l \\ ; %l '%l' GET .
DISCARD 's1' SAVE '%l' GET .
's1' LOAD '%l' GET .
DISCARD 's2' SAVE '%l' GET .
##> stdout esc
\n\n 3\n\n 3\n\n 3\n\n 3\n\n 3\n
##> expect-file s1 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l \\\\ ;\n\n.\n 3 @\x02%l\x03 SET\n.\n
##> expect-file s2 esc
 3 @\x02%l\x03 SET\n.\n\n FUNCTION\n    %l \\\\ ;\n\n.\n 3 @\x02%l\x03 SET\n.\n

##> case: labels of rewritten marks in two FUNCTIONs of one sentence, defined again after them: those whose values differ are set again, in the order written (%l 5, %n 7; %m 4 as its body has it), and save again alike
##> args: -q
##> stdin
FUNCTION 1 %l REDUCE %m ?N ; FUNCTION %n \\ ; %m %l "" %n '%l' GET '%m' GET '%n' GET CATENATE CATENATE .
DISCARD 's1' SAVE '%l' GET '%m' GET '%n' GET CATENATE CATENATE .
's1' LOAD '%l' GET '%m' GET '%n' GET CATENATE CATENATE .
DISCARD 's2' SAVE '%l' GET '%m' GET '%n' GET CATENATE CATENATE .
##> stdout esc
\n\n 5 4 7\n\n 5 4 7\n\n 5 4 7\n\n 5 4 7\n\n 5 4 7\n
##> expect-file s1 esc
 5 @\x02%l\x03 SET\n 7 @\x02%n\x03 SET\n 4 @\x02%m\x03 SET\n.\n\n FUNCTION\n    1 %l REDUCE %m ?N ;\n\n\n FUNCTION\n    %n \\\\ ;\n\n.\n 5 @\x02%l\x03 SET\n 7 @\x02%n\x03 SET\n.\n
##> expect-file s2 esc
 5 @\x02%l\x03 SET\n 7 @\x02%n\x03 SET\n 4 @\x02%m\x03 SET\n.\n\n FUNCTION\n    1 %l REDUCE %m ?N ;\n\n\n FUNCTION\n    %n \\\\ ;\n\n.\n 5 @\x02%l\x03 SET\n 7 @\x02%n\x03 SET\n.\n

##> case: that saved session READ into a session with labels and a variable of its own: the labels as the writer had them, the variable kept
##> args: -q
##> stdin
FUNCTION 1 %l REDUCE %m ?N ; FUNCTION %n \\ ; %m %l "" %n 's1' SAVE CLEAR .
WIPE .
8 @_own SET 1 '%l' AT SET 9 '%n' AT SET .
's1' READ DISCARD DISCARD '%l' GET '%m' GET '%n' GET CATENATE CATENATE _own CATENATE .
##> stdout esc
\n-\n\n-\n\n-\n\n\n 5 4 7 8\n\n 5 4 7 8\n

##> case: a FUNCTION holding a label since forgotten keeps its value (2, its place in its sentence): the saved session makes the label again, sets it and forgets it again after the FUNCTION's line, and reads back to give 7 again, saving again alike
##> args: -q
##> stdin
%a 1 DISCARD .
MONADIC @%a ADD ; @_f SET .
'%a' AT FORGET .
5 _f EXECUTE PRINT .
's1' SAVE .
's1' LOAD 5 _f EXECUTE PRINT .
CLEAR 's2' SAVE .
##> stdout esc
\n-\n\n-\n\n-\n\n 7\n-\n\n-\n\n 7\n-\n\n-\n\n-\n\n
##> expect-file s1 esc
 @\x02%a\x03 FORGET\n.\n\n MONADIC\n   \n    @%a ADD ;\n @_f SET\n 2 @\x02%a\x03 SET\n @\x02%a\x03 FORGET\n.\n.\n.\n
##> expect-file s2 esc
 @\x02%a\x03 FORGET\n.\n\n MONADIC\n   \n    @%a ADD ;\n @_f SET\n 2 @\x02%a\x03 SET\n @\x02%a\x03 FORGET\n.\n.\n.\n

##> case: a FUNCTION holding a variable since forgotten, READ into a session with a variable of that name and a FUNCTION of its own naming it: the listing's FUNCTION adds 2, the reader's FUNCTION keeps its own variable (99)
##> args: -q
##> stdin
2 @_x SET .
MONADIC _x ADD ; @_f SET .
@_x FORGET .
's1' SAVE .
WIPE .
99 @_x SET NILADIC _x ; @_g SET .
's1' READ .
5 _f EXECUTE PRINT .
_g EXECUTE PRINT .
##> stdout esc
\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n-\n\n 7\n-\n\n 99\n-\n\n-\n\n
##> expect-file s1 esc
 @_x FORGET\n.\n\n MONADIC\n   \n    _x ADD ;\n @_f SET\n 2 @_x SET\n @_x FORGET\n.\n.\n.\n

##> case: a label the writer holds without a value, named by a remembered FUNCTION, is left without one by READ into a session that set it
##> args: -q
##> stdin
MONADIC @%l ; @.h SET .
'lib.sav' REMEMBER .
WIPE .
5 %l .
'lib.sav' READ .
@%l .
##> stdout esc
\n-\n\n-\n\n-\n\n\n 5\n\n 5\n At pc = 0, fp = 0, sp = 0, level = 0\n\n\n 5\n
##> stderr esc
\n23 - value has been passed an empty variable, i.e. can not use un-initialized variable.\n\nInstruction:\n\n . LABEL: %l
##> expect-file lib.sav esc
 VARS 1 NILADIC OFF ; EXECUTE @\x02%l\x03 SET\n.\n\n MONADIC\n   \n    @%l ;\n @\x02.h\x03 SET\n.\n
