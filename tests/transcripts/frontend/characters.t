Character literals: doubled quotes, one character as a scalar, the empty
character vector, newlines kept, the double quote left out (and copied to
standard output), and character items of vector literals.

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
