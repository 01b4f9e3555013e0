Inputs the fuzzers found: items that share blocks at many levels.  A
literal reshaped from a nested item repeats that item, and a deeper literal
reshaped from it repeats the whole again, so that the paths to the inner
blocks grow exponentially with the depth; copying such a value must not take
time in proportion to the paths.
##> case: a literal of items repeated a thousandfold at three levels compiles at once
##> args: -q
##> stdin
(((((((((1 2) (3 4))[1000]))[1000]))[1000]))[1000]) DISCARD 7 .
##> stdout esc
\n\n 7\n\n 7\n

