Character literals: doubled quotes, one character as a scalar, the empty
character vector, newlines kept, the double quote left out (and copied to
standard output), and character items of vector literals.  A NUL byte
inside a quoted text is left out and copied out like the double quote,
and ends nothing, wherever the text is read from.

##> case: character vectors and scalars at the top level print their bare characters
##> args: -q
##> stdin
'abc' .
'a' .
'' .
'it''s' .
'a"b' .
'ab
cd' .
##> stdout esc
\n\nabc\n\na\n\n.\n\n\nit's"\n\nab\n\nab\ncd\n\nab\ncd\n

##> case: an explicit shape after the closing quote; rows of a character matrix
##> args: -q
##> stdin
'abc'[2 2] .
'ab'[3] .
'a'[3] .
''[0] .
##> stdout esc
\n\nab\nca\n\naba\n\naaa\n\n.\n\n\n.\n\n

##> case: one-character items of a vector, the quote item, and nested character vectors
##> args: -q
##> stdin
('a' 'b') .
('''' 'x') .
(''') .
('ab' 'c') .
('' 'c') .
##> stdout esc
\n\nab\n\n'x\n\n'\n\n  ab  c\n\n    .\n  c\n\n    .\n  c\n

##> case: inside a body a character vector prints after a blank, with its marks
##> args: -q
##> stdin
FUNCTION 'abc' 'a' ?Y 'ab' ?N ;
##> stdout esc
\n\n\n FUNCTION\n    abc a IF_YES ab IF_NO ;\n\n

##> case: a NUL inside a quoted text read by READ, by LOAD and by EXECUTE of the file's text: the text goes on past it, x is 7, and the code inside the text never runs (no _in)
##> args: -q
##> file nul.txt esc
'a\0. 9 @_in SET . ' 7 @x SET .\n
##> stdin
'nul.txt' READ .
x . VARIABLES .
'nul.txt' LOAD .
x . VARIABLES .
WIPE 'nul.txt' TEXTREAD EXECUTE .
x . VARIABLES .
##> stdout esc
\0\n\na. 9 @_in SET . \n\n 7\n\n.\n\0\n\na. 9 @_in SET . \n\n 7\n\n.\n\0\n\na. 9 @_in SET . \n\n 7\n\n.\n\n\n.\n\n

##> case: ... by ASSEMBLE of the file's text, which enters the names of the code it compiles: none of the text's
##> args: -q
##> file nul.txt esc
'a\0. 9 @_in SET . ' 7 @x SET .\n
##> stdin
'nul.txt' TEXTREAD ASSEMBLE . VARIABLES .
##> stdout esc
\0\n-\n\n\n.\n\n\n.\n\n

##> case: ... at the prompt and by INPUT
##> args: -q
##> stdin esc
'a\0. 9 @_in SET . ' 7 @x SET .\nx . VARIABLES .\nINPUT DISCARD .\n'a\0. 9 @_in SET . ' 7 @x SET .\nx . VARIABLES .\n
##> stdout esc
\0\n\na. 9 @_in SET . \n\n 7\n\n.\n\0\n\n.\n\n\n 7\n\n.\n\n\n.\n\n

##> case: ... in a text made with ENASCII: a NUL ends nothing in a quoted text, a vector literal or a comment of an executed text
##> args: -q
##> stdin
'7 @x SET ''a' 0 ENASCII CATENATE 'b'' 9 @x SET .' CATENATE EXECUTE . x .
'(1 ' 0 ENASCII CATENATE ' 2) @y SET' CATENATE EXECUTE . y .
34 ENASCII 'c' CATENATE 0 ENASCII CATENATE 'd' CATENATE 34 ENASCII CATENATE ' 5 @z SET' CATENATE EXECUTE . z .
##> stdout esc
\0\n\nab\n\n 9\n\n 9\n\n 1 2\n\n 1 2\n\n 5\n\n 5\n

##> case: ... and a comment keeps its text past a NUL: shown whole, saved whole, and read back by LOAD and by EXECUTE of the saved text
##> args: -q
##> stdin esc
MONADIC "c\0d" 1 ; @_f SET . 'f1' SAVE . 'f1' LOAD . _f . 'f1' TEXTREAD EXECUTE . _f .\n
##> stdout esc
\n-\n\n-\n\n-\n\n\n\n MONADIC\n    "cd"\n 1 ;\n\n\n\n MONADIC\n    "cd"\n 1 ;\n\n\n\n MONADIC\n    "cd"\n 1 ;\n\n\n\n MONADIC\n    "cd"\n 1 ;\n\n
