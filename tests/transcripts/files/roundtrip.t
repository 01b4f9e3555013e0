What WRITE writes reads back through READ as the same value: scalars,
vectors, arrays, nested values, characters with quotes, reals with all
their digits, hypercomplex numbers and empty values.  Each sentence writes
a value, reads the file back and compares the two with EXACTMATCH.

##> case: WRITE then READ gives back every kind of value
##> args: -q
##> stdin
5 'v00' WRITE 'v00' READ EXACTMATCH .
2.5 'v01' WRITE 'v01' READ EXACTMATCH .
'a' 'v02' WRITE 'v02' READ EXACTMATCH .
(1 2 3) 'v03' WRITE 'v03' READ EXACTMATCH .
(5) 'v04' WRITE 'v04' READ EXACTMATCH .
(1 2 3 4 5 6)[2 3] 'v05' WRITE 'v05' READ EXACTMATCH .
'abc'[2 2] 'v06' WRITE 'v06' READ EXACTMATCH .
'it''s' 'v07' WRITE 'v07' READ EXACTMATCH .
(1 (2 3) 'ab') 'v08' WRITE 'v08' READ EXACTMATCH .
((1 2 3 4)[2 2] 'ab' ('c' 'd') 5) 'v09' WRITE 'v09' READ EXACTMATCH .
(1 '''') 'v10' WRITE 'v10' READ EXACTMATCH .
('x') 'v11' WRITE 'v11' READ EXACTMATCH .
(1 ('x')) 'v12' WRITE 'v12' READ EXACTMATCH .
0.30000000000000004 'v13' WRITE 'v13' READ EXACTMATCH .
(0.1 0.30000000000000004) 'v14' WRITE 'v14' READ EXACTMATCH .
(2.0 2.5) 'v15' WRITE 'v15' READ EXACTMATCH .
(Inf -Inf NaN) 'v16' WRITE 'v16' READ EXACTMATCH .
4611686018427387904 'v17' WRITE 'v17' READ EXACTMATCH .
(3i0 1i2) 'v18' WRITE 'v18' READ EXACTMATCH .
3i0 'v19' WRITE 'v19' READ EXACTMATCH .
(1j0 1j2) 'v20' WRITE 'v20' READ EXACTMATCH .
(1l0 2l1) 'v21' WRITE 'v21' READ EXACTMATCH .
1e20i1e-300 'v22' WRITE 'v22' READ EXACTMATCH .
0.1i0.30000000000000004 'v23' WRITE 'v23' READ EXACTMATCH .
#NIL 'v24' WRITE 'v24' READ EXACTMATCH .
'' 'v25' WRITE 'v25' READ EXACTMATCH .
() 'v26' WRITE 'v26' READ EXACTMATCH .
('' 3) 'v27' WRITE 'v27' READ EXACTMATCH .
(() 3) 'v28' WRITE 'v28' READ EXACTMATCH .
(1 2 3)[0 2] 'v29' WRITE 'v29' READ EXACTMATCH .
##> stdout esc
\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n
##> expect-file v00 esc
 5\n
##> expect-file v01 esc
 2.5\n
##> expect-file v02 esc
 'a'\n
##> expect-file v03 esc
 ( 1 2 3 )\n
##> expect-file v04 esc
 ( 5 )\n
##> expect-file v05 esc
 ( 1 2 3 4 5 6 ) [ 2 3 ]\n
##> expect-file v06 esc
 'abca' [ 2 2 ]\n
##> expect-file v07 esc
 'it''s'\n
##> expect-file v08 esc
 ( 1 ( 2 3 )  'ab' )\n
##> expect-file v09 esc
 ( ( 1 2 3 4 ) [ 2 2 ]  'ab'  'cd' 5 )\n
##> expect-file v10 esc
 ( 1 '''' )\n
##> expect-file v11 esc
 ( 'x' )\n
##> expect-file v12 esc
 ( 1  ( 'x' ) )\n
##> expect-file v13 esc
 0.30000000000000004\n
##> expect-file v14 esc
 ( 0.1 0.30000000000000004 )\n
##> expect-file v15 esc
 ( 2.0 2.5 )\n
##> expect-file v16 esc
 ( inf -inf nan )\n
##> expect-file v17 esc
 4611686018427387904\n
##> expect-file v18 esc
 ( 3i0 1i2 )\n
##> expect-file v19 esc
 3i0\n
##> expect-file v20 esc
 ( 1i0j0 1i0j2 )\n
##> expect-file v21 esc
 ( 1i0j0k0l0 2i0j0k0l1 )\n
##> expect-file v22 esc
 1e20i1e-300\n
##> expect-file v23 esc
 0.1i0.30000000000000004\n
##> expect-file v24 esc
 #NIL\n
##> expect-file v25 esc
 ''\n
##> expect-file v26 esc
 ()\n
##> expect-file v27 esc
 (  '' 3 )\n
##> expect-file v28 esc
 ( () 3 )\n
##> expect-file v29 esc
 () [ 0 2 ]\n

##> case: nested character vectors that begin with a quote read back too
##> args: -q
##> stdin
QUOTEDIN ENCLOSE 5 CATENATE 'f' WRITE 'f' READ EXACTMATCH .
'ab
QUOTEDIN ENCLOSE 5 CATENATE 'g' WRITE 'g' READ EXACTMATCH .
a'b
##> stdout esc
\n\n 1\n\n 1\n\n 1\n
##> expect-file f esc
 (  ( '''' 'a' 'b' ) 5 )\n
##> expect-file g esc
 (  ( 'a' '''' 'b' ) 5 )\n

##> case: two APPENDs read back as the two values
##> args: -q
##> stdin
1 'log' APPEND (2 3) 'log' APPEND .
PRINT PRINT 'log' READ .
PRINT PRINT .
##> stdout esc
\n\n 2 3\n 2 3\n 1\n\n 2 3\n 2 3\n 1\n-\n\n-\n\n
##> expect-file log esc
 1 ( 2 3 )

##> case: DUMPSTACK writes the stack as source text that READ pushes again, in order
##> args: -q
##> stdin
1 (2 3) 'xy' 'st' DUMPSTACK .
'st' READ .
PRINT PRINT PRINT PRINT PRINT PRINT .
##> stdout esc
\n\nxy\n\nxy\nxy\n 2 3\n 1\nxy\n 2 3\n 1\n-\n\n-\n\n
##> expect-file st esc
 1\n ( 2 3 )\n 'xy'\n.\n

##> case: FUNCTION values written by DUMPSTACK read back with their valence and locals
##> args: -q
##> stdin
ARGS -1 VARS 2 FUNCTION 1 2 ; ARGS 5 FUNCTION 3 ; VARS 1 MONADIC L1 ; 'd' DUMPSTACK .
'd' READ DEPTH .
PRINT DEPTH .
PRINT DEPTH .
##> stdout esc
\n\n\nVARS 1 MONADIC\n    L1 ;\n\n\n 65537\n 65537\n\n 327680\n 327680\n\n 4294901762\n\n 4294901762\n
##> expect-file d esc
\nVARS 2 ARGS -1 FUNCTION\n    1 2 ;\n\n\n ARGS 5 FUNCTION\n    3 ;\n\n\nVARS 1 MONADIC\n    L1 ;\n\n.\n

##> case: LOAD in a new interpreter pushes again the stack that SAVE wrote
##> args: -q
##> file ws
.
 1
 ( 2 3 )
 'xy'
.
##> stdin
9 'ws' LOAD .
PRINT PRINT .
##> stdout esc
\n\nxy\nxy\n 2 3\n\n 1\n\n 1\n

##> case: SAVE of the stack writes what LOAD reads
##> args: -q
##> stdin
1 (2 3) 'xy' 'ws' SAVE .
##> stdout esc
\n\nxy\n\nxy\n
##> expect-file ws esc
.\n 1\n ( 2 3 )\n 'xy'\n.\n

##> case: a quaternion narrowed to an integer of 10^17 is saved with all its digits, reads back as that integer and is saved alike
##> args: -q
##> stdin
100000000000000000j3 2j3 SUBTRACT @q SET . 'a' SAVE .
'a' LOAD 'b' SAVE .
'b' LOAD q 1 ADD .
##> stdout esc
\n-\n\n-\n\n-\n\n\n 100000000000000001\n\n 100000000000000001\n
##> expect-file a esc
 100000000000000000 @\x02q\x03 SET\n.\n.\n
##> expect-file b esc
 100000000000000000 @\x02q\x03 SET\n.\n.\n

##> case: hypercomplex cells narrowed to integers of 10^16 and more are written with all their digits, alone, in vectors, nested items and arrays, and read back alike; cells that keep their type keep their zero parts
##> args: -q
##> stdin
1e17l1 0l1 SUBTRACT 'w0' WRITE 'w0' READ 'r0' WRITE EXACTMATCH .
(1 1e16i0) 'w1' WRITE 'w1' READ 'r1' WRITE EXACTMATCH .
(100000000000000016i0 2.5) 'w2' WRITE 'w2' READ 'r2' WRITE EXACTMATCH .
((1 2) 1e17j0) 'w3' WRITE 'w3' READ 'r3' WRITE EXACTMATCH .
((1 1e17l0) 2) 'w4' WRITE 'w4' READ 'r4' WRITE EXACTMATCH .
(1 1e17j0 2 -1e17k0)[2 2] 'w5' WRITE 'w5' READ 'r5' WRITE EXACTMATCH .
4611686018427387904j0 'w6' WRITE 'w6' READ 'r6' WRITE EXACTMATCH .
1e17i0 'w7' WRITE 'w7' READ 'r7' WRITE EXACTMATCH .
1e19j0 'w8' WRITE 'w8' READ 'r8' WRITE EXACTMATCH .
(1.0e17 5.0e17) 'w9' WRITE 'w9' READ 'r9' WRITE EXACTMATCH .
##> stdout esc
\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n\n 1\n
##> expect-file w0 esc
 100000000000000000\n
##> expect-file r0 esc
 100000000000000000\n
##> expect-file w1 esc
 ( 1 10000000000000000 )\n
##> expect-file r1 esc
 ( 1 10000000000000000 )\n
##> expect-file w2 esc
 ( 100000000000000016 2.5 )\n
##> expect-file r2 esc
 ( 100000000000000016 2.5 )\n
##> expect-file w3 esc
 ( ( 1 2 ) 100000000000000000 )\n
##> expect-file r3 esc
 ( ( 1 2 ) 100000000000000000 )\n
##> expect-file w4 esc
 ( ( 1 100000000000000000 ) 2 )\n
##> expect-file r4 esc
 ( ( 1 100000000000000000 ) 2 )\n
##> expect-file w5 esc
 ( 1 100000000000000000 2 -100000000000000000 ) [ 2 2 ]\n
##> expect-file r5 esc
 ( 1 100000000000000000 2 -100000000000000000 ) [ 2 2 ]\n
##> expect-file w6 esc
 4611686018427387904\n
##> expect-file r6 esc
 4611686018427387904\n
##> expect-file w7 esc
 1e17i0\n
##> expect-file r7 esc
 1e17i0\n
##> expect-file w8 esc
 1e19i0j0\n
##> expect-file r8 esc
 1e19i0j0\n
##> expect-file w9 esc
 ( 1.0e+17 5.0e+17 )\n
##> expect-file r9 esc
 ( 1.0e+17 5.0e+17 )\n

##> case: a VARS instruction before a count and a FUNCTION reads back as itself, not as a FUNCTION's header
##> args: -q
##> stdin esc
MONADIC VARS\t2 MONADIC 1 ; ; 'w1' WRITE 'w1' READ 'w2' WRITE DISCARD DISCARD 'w1' TEXTREAD 'w2' TEXTREAD EXACTMATCH .\n
'w2' READ .\n
##> stdout esc
\n\n 1\n\n\n MONADIC\n    VARS 2\n    MONADIC\n       1 ;\n    ;\n\n\n\n MONADIC\n    VARS 2\n    MONADIC\n       1 ;\n    ;\n\n
