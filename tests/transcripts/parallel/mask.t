MASK multiplies nested items through MULTIPLY, which splits large products
among the coprocessor slots: the results and the messages are the serial
ones, on lengths around the slot boundaries (16 slots with -c2, 7 with
-c7 -th1).

##> case: products of a nested item with an integer mask cell (-q)
##> args: -q
##> stdin
16 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
17 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
32 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
33 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
##> stdout esc noeol
\n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 99 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 99 ) \n

##> case: products of a nested item with an integer mask cell (-q -c2)
##> args: -q -c2
##> stdin
16 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
17 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
32 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
33 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
##> stdout esc noeol
\n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 99 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 99 ) \n

##> case: products of a nested item with an integer mask cell (-q -c7 -th1)
##> args: -q -c7 -th1
##> stdin
16 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
17 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
32 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
33 INTERVAL ENCLOSE (3) MONADIC DISCLOSE ; MASK .
##> stdout esc noeol
\n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 99 ) \n\n  ( 3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 78 81 84 87 90 93 96 99 ) \n

##> case: products of a nested item with a complex mask cell (-q)
##> args: -q
##> stdin
16 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
17 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
32 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
33 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
##> stdout esc noeol
\n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 33i33 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 33i33 ) \n

##> case: products of a nested item with a complex mask cell (-q -c2)
##> args: -q -c2
##> stdin
16 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
17 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
32 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
33 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
##> stdout esc noeol
\n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 33i33 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 33i33 ) \n

##> case: products of a nested item with a complex mask cell (-q -c7 -th1)
##> args: -q -c7 -th1
##> stdin
16 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
17 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
32 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
33 INTERVAL ENCLOSE (1i1) MONADIC DISCLOSE ; MASK .
##> stdout esc noeol
\n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 33i33 ) \n\n  ( 1i1 2i2 3i3 4i4 5i5 6i6 7i7 8i8 9i9 10i10 11i11 12i12 13i13 14i14 15i15 16i16 17i17 18i18 19i19 20i20 21i21 22i22 23i23 24i24 25i25 26i26 27i27 28i28 29i29 30i30 31i31 32i32 33i33 ) \n

##> case: a vector with a nested item under a mask of three (-q)
##> args: -q
##> stdin
16 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
17 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
32 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
33 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 66 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 66 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 )  10 0 ) \n

##> case: a vector with a nested item under a mask of three (-q -c2)
##> args: -q -c2
##> stdin
16 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
17 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
32 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
33 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 66 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 66 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 )  10 0 ) \n

##> case: a vector with a nested item under a mask of three (-q -c7 -th1)
##> args: -q -c7 -th1
##> stdin
16 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
17 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
32 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
33 INTERVAL ENCLOSE 5 CATENATE (1 2 3) MONADIC ; MASK .
##> stdout esc noeol
\n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 66 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 )  10 0 ) \n\n  ( 0  ( 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 52 54 56 58 60 62 64 66 )  15 )   (  ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 )  10 0 ) \n

##> case: a character item times 2 is refused once, after every slice (-q)
##> args: -q
##> stdin
'abcdefghijklmnopq' ENCLOSE (2) MONADIC ; MASK .
CLEAR 'abcdefghijklmnopqrstuvwxyz0123456' ENCLOSE (2) MONADIC ; MASK .
##> stdout esc noeol
\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\n  abcdefghijklmnopqrstuvwxyz0123456 \n
##> stderr esc noeol
\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MASK\n\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MASK\n

##> case: a character item times 2 is refused once, after every slice (-q -c2)
##> args: -q -c2
##> stdin
'abcdefghijklmnopq' ENCLOSE (2) MONADIC ; MASK .
CLEAR 'abcdefghijklmnopqrstuvwxyz0123456' ENCLOSE (2) MONADIC ; MASK .
##> stdout esc noeol
\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\n  abcdefghijklmnopqrstuvwxyz0123456 \n
##> stderr esc noeol
\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MASK\n\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MASK\n

##> case: a character item times 2 is refused once, after every slice (-q -c7 -th1)
##> args: -q -c7 -th1
##> stdin
'abcdefghijklmnopq' ENCLOSE (2) MONADIC ; MASK .
CLEAR 'abcdefghijklmnopqrstuvwxyz0123456' ENCLOSE (2) MONADIC ; MASK .
##> stdout esc noeol
\nException processing:...\n At pc = 4, fp = 0, sp = 0, level = 0\n\nException processing:...\n At pc = 5, fp = 0, sp = 0, level = 0\n\n\n  abcdefghijklmnopqrstuvwxyz0123456 \n
##> stderr esc noeol
\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MASK\n\n149 - characters may be multiplied only by boolean values.\n\nInstruction:\n . OPERATOR: MASK\n
