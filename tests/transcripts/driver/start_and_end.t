The banner, the processor line, the hello line, the prompt, the end of the
input and the good-bye line.  This machine's resident-set limit is
unlimited, so no memory line is printed.

##> case: no options, empty input
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nSingle processor\n\n\n\nOstrel [0]> \n-\n\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: the prompt counts the stack; the last sentence has no full stop
##> stdin
1 .
2 .
3 4
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nSingle processor\n\n\n\nOstrel [0]> \n\n 1\n\nOstrel [1]> \n\n 2\n\nOstrel [2]> \n\n 4\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: two sentences on one line; a newline is a blank inside a sentence
##> args: -q
##> stdin
1 . 2
3 .
##> stdout esc
\n\n 1\n\n 3\n\n 3\n

##> case: -q keeps results and error messages and the final newline
##> args: -q
##> stdin
5 .
##> stdout esc
\n\n 5\n\n 5\n

##> case: -c2 makes 16 slots
##> args: -c2
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nProcessors: 2, Threads: 16\n\n\n\nOstrel [0]> \n-\n\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: -c2 -c4: the leftmost option is acted on last and wins
##> args: -c2 -c4
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nProcessors: 2, Threads: 16\n\n\n\nOstrel [0]> \n-\n\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: -c2 -th1 makes 2 slots
##> args: -c2 -th1
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nProcessors: 2, Threads: 2\n\n\n\nOstrel [0]> \n-\n\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: -c1 warns and runs with one slot
##> args: -c1
##> stdout esc
Warning: -c1 does not allow vector coprocessing!\n\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nSingle processor\n\n\n\nOstrel [0]> \n-\n\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---
