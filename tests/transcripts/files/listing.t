What WRITE writes: the listing form, which the compiler reads back.  WRITE
with the empty name shows it on standard output.

##> case: empty values are written as the literals that compile to them; an empty item of depth 0, which no vector literal holds, as an expression
##> args: -q
##> stdin esc
1 2 CATENATE 0 COMPRESS QUOTEDIN WRITE .\n\nQUOTEDIN QUOTEDIN WRITE .\n\n\n1 2 CATENATE 0 COMPRESS ENCLOSE 3 CATENATE QUOTEDIN WRITE .\n\n
##> stdout esc
 #NIL\n\n\n.\n ''\n\n\n.\n #NIL ENCLOSE 3 CATENATE\n\n\n    .\n  3\n\n    .\n  3\n

##> case: characters DECAPSULATE made into items leave no character mark on the item that holds them
##> args: -q
##> stdin esc
('LO') DECAPSULATE QUOTEDIN WRITE .\n\n
##> stdout esc
 ( (  ( 'L' )  ( 'O' ) ) )\n\n\n  (  L   O  ) \n\n  (  L   O  ) \n

##> case: a mixed literal cut by its shape to numbers alone leaves no character mark on the item
##> args: -q
##> stdin esc
((0 'c')[1]) QUOTEDIN WRITE .\n\n
##> stdout esc
 ( ( 0 ) )\n\n\n  ( 0 ) \n\n  ( 0 ) \n

##> case: a one-element character vector is written as a vector of one character
##> args: -q
##> stdin esc
QUOTEDIN RAVEL QUOTEDIN WRITE .\na\n\nQUOTEDIN QUOTEDIN WRITE .\na\n\n
##> stdout esc
 ( 'a' )\n\n\na 'a'\n\n\na\n\na\n

##> case: quotes are doubled; inside a vector, a text that would begin with a one-character item is written as characters
##> args: -q
##> stdin esc
QUOTEDIN QUOTEDIN WRITE .\nit's\n\nPRINT QUOTEDIN ENCLOSE 5 CATENATE QUOTEDIN WRITE .\n'ab\n\nPRINT QUOTEDIN ENCLOSE 5 CATENATE QUOTEDIN WRITE .\na'b\n\nPRINT QUOTEDIN ENCLOSE 5 CATENATE QUOTEDIN WRITE .\nab'\n\n
##> stdout esc
 'it''s'\n\n\nit's\nit's (  ( '''' 'a' 'b' ) 5 )\n\n\n  'ab  5\n  'ab  5 (  ( 'a' '''' 'b' ) 5 )\n\n\n  a'b  5\n  a'b  5 (  'ab''' 5 )\n\n\n  ab'  5\n\n  ab'  5\n

##> case: reals that keep their real cells are written as reals, integral ones with a fraction
##> args: -q
##> stdin esc
5 5 MATCH 1 2 MATCH CATENATE QUOTEDIN WRITE .\n\n1 2 MATCH QUOTEDIN WRITE .\n\n
##> stdout esc
 ( 1.0 0.75 )\n\n\n 1 0.75 0.75\n\n\n 0.75\n\n 0.75\n

##> case: each WRITE is a sentence of its own: a symbol named like a keyword that the table lacks is made and forgotten again in every one, so that a second file read alone leaves no such symbol behind
##> args: -q
##> stdin
3 'FLOOR' AT SET .
MONADIC FLOOR ; @_f SET .
'FLOOR' AT FORGET .
_f '' WRITE _f '' WRITE CLEAR .
_f 'w2' WRITE _f 'w2' WRITE CLEAR .
'w2' READ CLEAR .
2.5 FLOOR .
##> stdout esc
\n-\n\n-\n\n-\n NILADIC NILADIC ::ADD FLOOR ; ::AT ::SHAPE NILADIC ::ADD ::FLOOR ; ::AT ::SHAPE ::EXACTMATCH ::CHECK NILADIC 'FLOOR' ::FORGET ; IF_YES ; ::EXECUTE @\x02FLOOR\x03 DISCARD\n MONADIC\n   \n    FLOOR ;\n\n NILADIC NILADIC ::ADD FLOOR ; ::AT ::SHAPE NILADIC ::ADD ::FLOOR ; ::AT ::SHAPE ::EXACTMATCH ::CHECK NILADIC 'FLOOR' ::FORGET ; IF_YES ; ::EXECUTE @\x02FLOOR\x03 DISCARD\n MONADIC\n   \n    FLOOR ;\n\n\n-\n\n-\n\n-\n\n\n 2\n\n 2\n

##> case: an expression ends its sentence once it has 256 records: one of exactly 256 ends its sentence after its last record; one of 260 goes on in the next sentence; both read back
##> args: -q
##> stdin
(97 0) (34 97) (126) RESHAPE CATENATE ENASCII '' WRITE CLEAR .
(97 0) (34 97) (128) RESHAPE CATENATE ENASCII '' WRITE CLEAR .
(97 0) (34 97) (126) RESHAPE CATENATE ENASCII DUP 'w' WRITE 'w' READ EXACTMATCH .
(97 0) (34 97) (128) RESHAPE CATENATE ENASCII DUP 'w' WRITE 'w' READ EXACTMATCH .
##> stdout re noeol
 'a' \( 0 \) ENASCII CATENATE( \( '"' \) CATENATE 'a' CATENATE){63}\n\.\n\n\n-\n 'a' \( 0 \) ENASCII CATENATE( \( '"' \) CATENATE 'a' CATENATE){63}\n\.\n \( '"' \) CATENATE 'a' CATENATE\n\n-\n\n\n 1\n\n 1\n\n 1\n
