INTERVAL of complex, quaternion and octonion arguments: grids in which
axis k runs over the values of part k (axis 0 fastest: the display breaks
a row after every extent-0 cells, and one line more at every higher axis).
A count's parts count from the index origin, downwards for a negative part;
from and to step by 1 towards to; from, to and step take the step's parts.
Higher parts that are 0 everywhere make the argument one of a smaller type,
down to the real forms.  Every case ends with the sentence of the end of
input, which shows the top value once more.

##> case: a complex count: the real part along axis 0, the imaginary part along axis 1
##> args: -q
##> stdin
3i4 INTERVAL .
SHAPE .
-2i3 INTERVAL .
2i-2 INTERVAL .
##> stdout esc
\n\n 1i1 2i1 3i1\n 1i2 2i2 3i2\n 1i3 2i3 3i3\n 1i4 2i4 3i4
\n\n 3 4
\n\n -1i1 -2i1\n -1i2 -2i2\n -1i3 -2i3
\n\n 1i-1 2i-1\n 1i-2 2i-2
\n\n 1i-1 2i-1\n 1i-2 2i-2
\n

##> case: a complex count without an imaginary part is an integer count; a one-cell grid; a part of 0 extent
##> args: -q
##> stdin
2i0 INTERVAL .
2i0 INTERVAL (1 2) EXACTMATCH .
0.999999999i0 INTERVAL .
2.5i0 INTERVAL .
-2.5i0 INTERVAL .
1i1 INTERVAL .
SHAPE .
0i3 INTERVAL .
0i3 INTERVAL SHAPE .
0i3 INTERVAL DEPTH .
1i0j1 INTERVAL DEPTH .
1i0j1 INTERVAL SHAPE .
##> stdout esc
\n\n 1 2
\n\n 1
\n\n 1
\n\n 1 2
\n\n -1 -2
\n\n 1i1
\n\n 1 1
\n\n.\n
\n\n 0 3
\n\n 1
\n\n 1
\n\n 1 0 1
\n\n 1 0 1
\n

##> case: complex from and to, upwards and downwards, with zero and negative parts
##> args: -q
##> stdin
(1i2 3i5) INTERVAL .
(3i5 1i2) INTERVAL .
(-1i-1 1i-2) INTERVAL .
(1i0 5i0) INTERVAL .
(1i0 5i0) INTERVAL (1 2 3 4 5) EXACTMATCH .
##> stdout esc
\n\n 1i2 2i2 3i2\n 1i3 2i3 3i3\n 1i4 2i4 3i4\n 1i5 2i5 3i5
\n\n 3i5 2i5 1i5\n 3i4 2i4 1i4\n 3i3 2i3 1i3\n 3i2 2i2 1i2
\n\n -1i-1 0i-1 1i-1\n -1i-2 0i-2 1i-2
\n\n 1 2 3 4 5
\n\n 1
\n\n 1
\n

##> case: complex from, to and step, fractional and negative steps
##> args: -q
##> stdin
(1i1 2i2 0.5i0.5) INTERVAL .
(1i0 0i-1 -0.5i-0.5) INTERVAL .
(1i0 2i0 0.5i0) INTERVAL .
(1i0 2i0 0.5i0) INTERVAL (1.0 1.5 2.0) EXACTMATCH .
##> stdout esc
\n\n 1i1 1.5i1 2i1\n 1i1.5 1.5i1.5 2i1.5\n 1i2 1.5i2 2i2
\n\n 1 0.5 0\n 1i-0.5 0.5i-0.5 0i-0.5\n 1i-1 0.5i-1 0i-1
\n\n 1 1.5 2
\n\n 1
\n\n 1
\n

##> case: quaternion counts: three axes when the k part is 0, four otherwise; without j and k parts a complex grid
##> args: -q
##> stdin
2i2j2 INTERVAL .
2i3j4 INTERVAL SHAPE .
2i3j4k5 INTERVAL SHAPE .
1i1j1k2 INTERVAL .
-1i2j-2 INTERVAL .
2i3j0k0 INTERVAL 2i3 INTERVAL EXACTMATCH .
2i2j2 INTERVAL RAVEL FIRST DECAPSULATE .
##> stdout esc
\n\n 1i1j1 2i1j1\n 1i2j1 2i2j1\n\n 1i1j2 2i1j2\n 1i2j2 2i2j2
\n\n 2 3 4
\n\n 2 3 4 5
\n\n 1i1j1k1\n\n\n 1i1j1k2
\n\n -1i1j-1\n -1i2j-1\n\n -1i1j-2\n -1i2j-2
\n\n 1
\n\n 1 1 1
\n\n 1 1 1
\n

##> case: quaternion from and to and from, to and step, with a part that is 0 below the highest
##> args: -q
##> stdin
(1i0j1 2i0j2) INTERVAL .
(2i1j1 1i2j1 -1i1j1) INTERVAL .
(1i1j1k1 2i2j2k2 1i1j1k1) INTERVAL SHAPE .
(1i1j0k0 3i2j0k0) INTERVAL (1i1 3i2) INTERVAL EXACTMATCH .
##> stdout esc
\n\n 1i0j1 2i0j1\n\n 1i0j2 2i0j2
\n\n 2i1j1 1i1j1\n 2i2j1 1i2j1
\n\n 2 2 2 2
\n\n 1
\n\n 1
\n

##> case: octonion counts: as many axes as the highest part that is not 0; parts 4 to 7 all 0 make a quaternion grid
##> args: -q
##> stdin
1i1j1k1l2 INTERVAL .
SHAPE .
2i2j1k1l2 INTERVAL .
2i2j1k1l2 INTERVAL RAVEL FIRST DECAPSULATE .
-2i-1j-1k-1l-1 INTERVAL .
1i1j1k1l1m1n1o2 INTERVAL RANK .
2i3j4k0l0m0n0o0 INTERVAL 2i3j4 INTERVAL EXACTMATCH .
##> stdout esc
\n\n 1i1j1k1l1\n\n\n\n 1i1j1k1l2
\n\n 1 1 1 1 2
\n\n 1i1j1k1l1 2i1j1k1l1\n 1i2j1k1l1 2i2j1k1l1\n\n\n\n 1i1j1k1l2 2i1j1k1l2\n 1i2j1k1l2 2i2j1k1l2
\n\n 1 1 1 1 1
\n\n -1i-1j-1k-1l-1 -2i-1j-1k-1l-1
\n\n 8
\n\n 1
\n\n 1
\n

##> case: octonion from and to and from, to and step
##> args: -q
##> stdin
(1i0j0k0l1 1i0j0k0l3) INTERVAL .
(1i1j1k1l1 1i1j1k1l2 1i1j1k1l0.5) INTERVAL .
(1i1j1k1l0 2i2j2k2l0 1i1j1k1l0) INTERVAL (1i1j1k1 2i2j2k2 1i1j1k1) INTERVAL EXACTMATCH .
##> stdout esc
\n\n 1i0j0k0l1\n\n\n\n 1i0j0k0l2\n\n\n\n 1i0j0k0l3
\n\n 1i1j1k1l1\n\n\n\n 1i1j1k1l1.5\n\n\n\n 1i1j1k1l2
\n\n 1
\n\n 1
\n

##> case: refusals: 157 cells of another type, 158 a zero step part or one that leads away
##> args: -q
##> stdin
CLEAR (1i2 5) INTERVAL .
CLEAR (1 1i2) INTERVAL .
CLEAR (1i2 1i2j3) INTERVAL .
CLEAR (1i1 5i5 1i0) INTERVAL .
CLEAR (5i1 1i3 1i1) INTERVAL .
CLEAR (1i1j1k1l1 2i2j2k2l2 1i1j0k1l1) INTERVAL .
CLEAR (1i1 2i2 1i-1) INTERVAL .
CLEAR (1i1 NaNi2) INTERVAL .
CLEAR (1i1 2i2 1iInf) INTERVAL .
##> stdout esc
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\n\n 1i1 2i2 1iinf
\n
##> stderr esc
\n157 - all arguments to INTERVAL shall be of the same dimensionality.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n157 - all arguments to INTERVAL shall be of the same dimensionality.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n157 - all arguments to INTERVAL shall be of the same dimensionality.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n158 - the specified INTERVAL would be infinite.\n\nInstruction:\n . OPERATOR: INTERVAL\n

##> case: refusals of sizes: 153 a count part of 2^62 or more, 146 more cells than 2^62 or than a value holds, before the direction test
##> args: -q
##> stdin
CLEAR 4611686018427387904i1 INTERVAL .
CLEAR 1iInf INTERVAL .
CLEAR 1i2j3k4l5m6n7o4611686018427387904 INTERVAL .
CLEAR 2147483648i4294967296 INTERVAL .
CLEAR 65536i65536 INTERVAL .
CLEAR (0i0 10000000000i10000000000) INTERVAL .
CLEAR (0i0 10000000000i10000000000 -1i-1) INTERVAL .
##> stdout esc
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\nException processing:...\n At pc = 2, fp = 0, sp = 0, level = 0\n
\n\n 0 1e+10i1e+10 -1i-1
\n
##> stderr esc
\n153 - a scalar argument to INTERVAL must consist only of INTEGER elements.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n153 - a scalar argument to INTERVAL must consist only of INTEGER elements.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n153 - a scalar argument to INTERVAL must consist only of INTEGER elements.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
\n146 - resulting array is too big for internal representation.\n\nInstruction:\n . OPERATOR: INTERVAL\n
