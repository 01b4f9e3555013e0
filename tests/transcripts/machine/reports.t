The lines of -t, -p and -pp after a top-level sentence: their shape, with
the times and rates matched as numbers.  The sentence of the end of input
has no operators: -p prints only its newline there.

##> case: -t prints the elapsed time before the value
##> args: -q -t
##> stdin
1 2 ADD .
##> stdout esc re noeol
\n--> \t\xE4t = 00\.00 [0-9]{3}mS [0-9]{3}uS\n\n\n 3\n--> \t\xE4t = 00\.00 [0-9]{3}mS [0-9]{3}uS\n\n\n 3\n
##> case: -p counts the operators and the element operations
##> args: -q -p
##> stdin
1 2 ADD 3 SUBTRACT .
##> stdout esc re noeol
\n\n-->\tExecuted 5 operators, 2 operations\.\n-->\tPerformance:\t([0-9]+\.[0-9]{2}|inf) Ostrel operators/sec,\n\t\t\t([0-9]+\.[0-9]{2}|inf) scalar operations/sec\.\n\n\n 0\n\n\n 0\n
##> case: -pp prints the rate per MHz
##> args: -q -pp1000
##> stdin
1 2 ADD .
##> stdout esc re noeol
\n\n-->\tProcessor performance: ([-0-9.e+]+|inf) Ostrel operations per Mhz\n\n\n 3\n\n-->\tProcessor performance: ([-0-9.e+]+|nan) Ostrel operations per Mhz\n\n\n 3\n
##> case: -p, -pp and -t together, in that order; a failed sentence prints none of them
##> args: -q -p -pp500 -t
##> stdin
4 ADD .
##> stdout esc re noeol
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\n-->\tProcessor performance: ([-0-9.e+]+|nan) Ostrel operations per Mhz\n\n--> \t\xE4t = 00\.00 [0-9]{3}mS [0-9]{3}uS\n\n\n 4\n
##> stderr esc noeol
\n800 - not enough arguments on stack for the reqested operation.\n\nInstruction:\n . OPERATOR: ADD\n
