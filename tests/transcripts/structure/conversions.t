The conversions of the cells of the top value: ENASCII turns integers 0
to 255 and reals less than the comparison tolerance (1e-7) above such an
integer into 8-bit characters; DEASCII turns characters into their codes;
ENCAPSULATE makes one hypercomplex scalar of a numeric vector of 2 to 8
elements; DECAPSULATE makes the vector of a number's parts.  All four work
through nested items, and a value held elsewhere too (a variable's) is not
changed.  A mixed vector shows characters run together; a nested item
stands between blanks.  Every case ends with the sentence of the end of
input, which shows the top value once more.

##> case: ENASCII converts what is a character code and leaves the rest
##> args: -q
##> stdin
(65 66 -1 300) ENASCII .
65.00000001 ENASCII .
(64.99999999 255.5 -0.5 256.0) ENASCII .
(0 255) ENASCII DEASCII (0 255) EXACTMATCH .
(1.5 66) ENASCII .
255 ENASCII .
(254.0 255.0 256.0) ENASCII .
##> stdout esc
\n\n AB -1 300
\n\nA
\n\n 64.99999999 255.5 -0.5 256
\n\n 1
\n\n 1.5 B
\n\n\xFF
\n\n \xFE\xFF 256
\n\n \xFE\xFF 256
\n

##> case: a mixed vector whose every cell ENASCII turns into a character is a text
##> args: -q
##> stdin
'a' 98 CATENATE ENASCII .
##> stdout esc
\n\nab\n\nab\n

##> case: ENASCII and DEASCII convert the cells of nested items; the outer cells too
##> args: -q
##> stdin
((65 66) (67 1.5)) ENASCII .
((65 66) 67) ENASCII .
('ab' 'c') DEASCII .
('ab' 'c') DEASCII ((97 98) 99) EXACTMATCH .
##> stdout esc
\n\n  AB   ( C 1.5 ) 
\n\n  AB  C
\n\n  ( 97 98 )  99
\n\n 1
\n\n 1
\n

##> case: DEASCII gives the codes as integers; the word DEASCII is not DECAPSULATE
##> args: -q
##> stdin
'AB' DEASCII .
'AB' DEASCII (65 66) EXACTMATCH .
'a' DEASCII .
'a' DECAPSULATE .
(1 2.5) DEASCII .
##> stdout esc
\n\n 65 66
\n\n 1
\n\n 97
\n\na
\n\n 1 2.5
\n\n 1 2.5
\n

##> case: a value that a variable holds too keeps its cells, nested items included
##> args: -q
##> stdin
CLEAR (65 66) @v SET .
v ENASCII .
v .
CLEAR ((65 66) 67) @w SET .
w ENASCII .
w .
CLEAR 1i2 @c SET .
c DECAPSULATE .
c .
CLEAR ((1 2) (3 4)) @n SET .
n ENCAPSULATE .
n .
##> stdout esc
\n-\n
\n\nAB
\n\n 65 66
\n-\n
\n\n  AB  C
\n\n  ( 65 66 )  67
\n-\n
\n\n 1 2
\n\n 1i2
\n-\n
\n\n 1i2 3i4
\n\n  ( 1 2 )   ( 3 4 ) 
\n\n  ( 1 2 )   ( 3 4 ) 
\n

##> case: ENCAPSULATE of 2 to 8 numbers gives one complex, quaternion or octonion scalar
##> args: -q
##> stdin
(1 2) ENCAPSULATE .
(1 2.5) ENCAPSULATE .
(1 2 3) ENCAPSULATE .
(1 2 3) ENCAPSULATE 1i2j3k0 EXACTMATCH .
(1 2 3 4 5) ENCAPSULATE .
(1 2 3 4 5) ENCAPSULATE 1i2j3k4l5m0n0o0 EXACTMATCH .
(1 2 3 4 5 6 7 8) ENCAPSULATE RANK .
##> stdout esc
\n\n 1i2
\n\n 1i2.5
\n\n 1i2j3
\n\n 1
\n\n 1i2j3k4l5
\n\n 1
\n\n 0
\n\n 0
\n

##> case: ENCAPSULATE leaves characters, hypercomplex cells and vectors of 1 or more than 8 elements silently
##> args: -q
##> stdin
'ab' ENCAPSULATE .
(1i2 3) ENCAPSULATE .
(5) ENCAPSULATE RANK .
(1 2 3 4 5 6 7 8 9) ENCAPSULATE .
##> stdout esc
\n\nab
\n\n 1i2 3
\n\n 1
\n\n 1 2 3 4 5 6 7 8 9
\n\n 1 2 3 4 5 6 7 8 9
\n

##> case: ENCAPSULATE warns and leaves a matrix, a scalar and a nested value of mixed cells
##> args: -q
##> stdin
(1 2 3 4)[2 2] ENCAPSULATE .
5 ENCAPSULATE .
((1 2) 3 'a') ENCAPSULATE .
##> stdout esc
\n\n 1 2\n 3 4
\n\n 5
\n\n  ( 1 2 )  3 a
\n\n  ( 1 2 )  3 a
\n
##> stderr esc
\n1004 - Warning: ENCAPSULATE can not work on multidimensional spaces. The data will not be converted.\n\nInstruction:\n . OPERATOR: ENCAPSULATE\n
\n1004 - Warning: ENCAPSULATE can not work on multidimensional spaces. The data will not be converted.\n\nInstruction:\n . OPERATOR: ENCAPSULATE\n
\n1003 - Warning: ENCAPSULATE can not work on COMLPLEXED STRUCTURED spaces. The data will not be converted.\n\nInstruction:\n . OPERATOR: ENCAPSULATE\n

##> case: ENCAPSULATE of nested items: the scalars made take the items' places, other items stay nested; a simple cell stays
##> args: -q
##> stdin
((1 2) 3) ENCAPSULATE .
((1 2) (3 4)) ENCAPSULATE .
DEPTH .
((1 2) (3 4)) ENCAPSULATE (1i2 3i4) EXACTMATCH .
((1 2) (3 4) 'abc') ENCAPSULATE .
DEPTH .
((1 2)) ENCAPSULATE .
##> stdout esc
\n\n 1i2 3
\n\n 1i2 3i4
\n\n 1
\n\n 1
\n\n 1i2 3i4  abc 
\n\n 2
\n\n 1i2
\n\n 1i2
\n

##> case: DECAPSULATE of a number: its parts up to the last that is not 0, at least one
##> args: -q
##> stdin
3i0 DECAPSULATE .
3i0 DECAPSULATE (3.0) EXACTMATCH .
0i0j0k5 DECAPSULATE .
1i2j3k4l5m6n7o8 DECAPSULATE .
1i0j0k0l0m0n0o0 DECAPSULATE .
7 DECAPSULATE .
SHAPE .
2.5 DECAPSULATE SHAPE .
##> stdout esc
\n\n 3
\n\n 1
\n\n 0 0 0 5
\n\n 1 2 3 4 5 6 7 8
\n\n 1
\n\n 7
\n\n 1
\n\n 1
\n\n 1
\n

##> case: DECAPSULATE of an array: every cell becomes the nested vector of its parts
##> args: -q
##> stdin
(1i2 3) DECAPSULATE .
DEPTH .
(1i2 3) DECAPSULATE ((1.0 2.0) (3)) EXACTMATCH .
((1i2)) DECAPSULATE DEPTH .
((1i2) 3) DECAPSULATE .
DEPTH .
CLEAR ((1i2) 3) @d SET .
d DECAPSULATE DEPTH .
d .
##> stdout esc
\n\n  ( 1 2 )   ( 3 ) 
\n\n 2
\n\n 1
\n\n 3
\n\n  (  ( 1 2 )  )   ( 3 ) 
\n\n 3
\n-\n
\n\n 3
\n\n  ( 1i2 )  3
\n\n  ( 1i2 )  3
\n

##> case: the conversions leave an empty value, and a record that is no array, as they are
##> args: -q
##> stdin
#NIL ENASCII .
#NIL DEASCII .
#NIL ENCAPSULATE .
#NIL DECAPSULATE .
CLEAR FUNCTION 1 ; ENASCII DEASCII DECAPSULATE .
##> stdout esc
\n\n.\n
\n\n.\n
\n\n.\n
\n\n.\n
\n\n\n FUNCTION\n    1 ;\n
\n\n\n FUNCTION\n    1 ;\n\n
