Named constants: reals shown with ten significant digits, the integer
selectors and truth values, the empty vector #NIL; inside a vector
literal only the integer constants are items.

##> case: the real constants and their lower-case forms
##> args: -q
##> stdin
#PI . #pi . #2PI . #2pi . #PI_2 . #pi_2 . #PI_4 . #pi_4 .
#1_PI . #1_pi . #2_PI . #2_pi . #2_SQRTPI . #2_SQRTpi .
#SQRT2 . #SQRT3 . #SQRT1_2 .
#E . #e . #EULER . #NAPIER . #LOG2E . #LOG2e . #LOG10E . #LOG10e . #LN2 . #LN10 .
##> stdout esc
\n\n 3.141592654\n\n 3.141592654\n\n 6.283185307\n\n 6.283185307\n\n 1.570796327\n\n 1.570796327
\n\n 0.7853981634\n\n 0.7853981634
\n\n 0.3183098862\n\n 0.3183098862\n\n 0.6366197724\n\n 0.6366197724\n\n 1.128379167\n\n 1.128379167
\n\n 1.414213562\n\n 1.732050808\n\n 0.7071067812
\n\n 2.718281828\n\n 2.718281828\n\n 2.718281828\n\n 2.718281828\n\n 1.442695041\n\n 1.442695041
\n\n 0.4342944819\n\n 0.4342944819\n\n 0.6931471806\n\n 2.302585093\n\n 2.302585093\n

##> case: the integer constants
##> args: -q
##> stdin
#ATANH . #ACOSH . #ASINH . #SQRTX2m1 . #ATAN . #ACOS . #ASIN . #SQRT1mX2 . #FALSE . #END .
#SIN . #TRUE . #COS . #TAN . #SQRTX2p1 . #SINH . #COSH . #TANH .
##> stdout esc
\n\n -7\n\n -6\n\n -5\n\n -4\n\n -3\n\n -2\n\n -1\n\n 0\n\n 0\n\n 0
\n\n 1\n\n 1\n\n 2\n\n 3\n\n 4\n\n 5\n\n 6\n\n 7\n\n 7\n

##> case: #NIL is the empty vector; a longer word after a constant is a name
##> args: -q
##> stdin
#NIL .
FUNCTION #PIX #TRUEX #NIL ;
##> stdout esc
\n\n.\n\n\n\n FUNCTION\n    3.141592654\n    X 1\n    X   .\n ;\n\n

##> case: inside a vector only the integer constants other than #END are items
##> args: -q
##> stdin
(#TRUE #FALSE #ATANH) .
(#SIN #TANH #SQRTX2p1) .
(#PI) .
(1 #END 2) .
(#NIL) .
##> stdout esc
\n\n 1 0 -7\n\n 1 7 4#PI\n\n.\n#END\n\n 1 2#NIL\n\n.\n\n\n.\n\n
