Number literals of every form and how they split.  Each sentence pushes
one constant; the value on top is shown after it, and once more after the
empty sentence at the end of the input.  Sequences of tokens are shown
through a FUNCTION, whose body lists each record in its source form; a
last sentence without a full stop ends with the input, and its value is
shown once.

##> case: integers, exponents without a sign, the high minus, 2^62 and digits read exactly
##> args: -q
##> stdin esc
0 .\n42 .\n-7 .\n\xAF3 .\n1E3 .\n1e3 .\n1e+3 .\n4611686018427387904 .\n9007199254740993 .\n
##> stdout esc
\n\n 0\n\n 42\n\n -7\n\n -3\n\n 1000\n\n 1000\n\n 1000\n\n 4611686018427387904\n\n 9007199254740993\n\n 9007199254740993\n

##> case: the largest integer read exactly with either minus: -4611686018427387903 and its high-minus form stay one above -2^62
##> args: -q
##> stdin esc
4611686018427387903 .\n-4611686018427387903 .\n\xAF4611686018427387903 .\n
##> stdout esc
\n\n 4611686018427387903\n\n -4611686018427387903\n\n -4611686018427387903\n\n -4611686018427387903\n

##> case: integers beyond 2^62 are reals; 1e400 is an infinity
##> args: -q
##> stdin
4611686018427389000 .
1e400 .
-1e400 .
##> stdout esc
\n\n 4.611686018e+18\n\n inf\n\n -inf\n\n -inf\n

##> case: reals: a negative exponent, a full stop, the high minus, ten digits shown
##> args: -q
##> stdin esc
1e-3 .\n1.e3 .\n.5 .\n-.5 .\n\xAF.5 .\n1.5e\xAF2 .\n2.5E+1 .\n0.1 .\n1.23456789012345 .\n123456789012.5 .\n
##> stdout esc
\n\n 0.001\n\n 1000\n\n 0.5\n\n -0.5\n\n -0.5\n\n 0.015\n\n 25\n\n 0.1\n\n 1.23456789\n\n 1.23456789e+11\n\n 1.23456789e+11\n

##> case: infinities and not-a-numbers
##> args: -q
##> stdin
Inf .
inf .
Infinity .
-Inf .
Infe5 .
NaN .
nan .
##> stdout esc
\n\n inf\n\n inf\n\n inf\n\n -inf\n\n inf\n\n nan\n\n nan\n\n nan\n

##> case: -NaN is SUBTRACT and a NaN; infinity is inf and a name; -Inf is one number
##> args: -q
##> stdin
FUNCTION -NaN infinity -Inf ;
##> stdout esc
\n\n\n FUNCTION\n    - nan inf\n    inity -inf ;\n\n

##> case: complex numbers
##> args: -q
##> stdin
1i2 .
-1i-2 .
1inan .
Infinityi2 .
1e5i2 .
1.5i-.25 .
1i0 .
##> stdout esc
\n\n 1i2\n\n -1i-2\n\n 1inan\n\n infi2\n\n 100000i2\n\n 1.5i-0.25\n\n 1\n\n 1\n

##> case: quaternions
##> args: -q
##> stdin
1j2 .
1k4 .
1jinf .
1i2j3 .
1i2j3k4 .
1i2j0 .
3j0 .
##> stdout esc
\n\n 1i0j2\n\n 1i0j0k4\n\n 1i0jinf\n\n 1i2j3\n\n 1i2j3k4\n\n 1i2\n\n 3\n\n 3\n

##> case: octonions
##> args: -q
##> stdin
1l5 .
infl2 .
1m2 .
1i2j3k4l5m6n7o8 .
-1n-1 .
2l0 .
##> stdout esc
\n\n 1i0j0k0l5\n\n infi0j0k0l2\n\n 1i0j0k0l0m2\n\n 1i2j3k4l5m6n7o8\n\n -1i0j0k0l0m0n-1\n\n 2\n\n 2\n

##> case: texts outside the forms split into several tokens
##> args: -q
##> stdin esc
FUNCTION 1e+5i2 1e\xAF5 1eX 1j2i3 1i+2 ;\n
##> stdout esc
\n\n\n FUNCTION\n    100000\n    i2 1\n    e\xAF5 1 eX 1i0j2\n    i3 1\n    i+2 ;\n\n

##> case: a minus belongs to the number it touches; full stops between digits
##> args: -q
##> stdin
FUNCTION 5-1 5 - 1 .. ..5 1..3 -.5 - .5 ;
##> stdout esc
\n\n\n FUNCTION\n    5 -1 5 - 1 .. .. 5 1 0.3 -0.5 - 0.5 ;\n\n
