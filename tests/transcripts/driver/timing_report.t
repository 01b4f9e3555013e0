The per-opcode timing report of -i and -is at the end of the program.

##> case: -i with no operator executed prints no report
##> args: -i
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nSingle processor\n\n\n\nOstrel [0]> \n-\n\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: -i lists each opcode that ran; a name of at most 6 characters gets two tabs
##> args: -i
##> stdin
1 TABLE . 2 TRANSPOSE .
##> stdout esc re
\n\n-- Ostrel 0\.5 version n0\.6 smp0\.4 \[build 1866\] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language\.\nIt comes with no warranty of any kind\.\n\nSingle processor\n\n\n\nOstrel \[0\]> \n\n 1\n\nOstrel \[1\]> \n\n 2\n\nOstrel \[2\]> \n\n 2\n\nExecution timing per operation:\n\n
TABLE:\t\t[ 0-9.]{7}(   nS |  uS  | mS   | S    )avg, [ 0-9.]{7}(   nS |  uS  | mS   | S    )sdev, n=1\n
TRANSPOSE:\t[ 0-9.]{7}(   nS |  uS  | mS   | S    )avg, [ 0-9.]{7}(   nS |  uS  | mS   | S    )sdev, n=1\n
-{80}\n
Summary:\t[ 0-9.]{7}(   nS |  uS  | mS   | S    )avg, [ 0-9.]{7}(   nS |  uS  | mS   | S    )sdev, n=2\n\t\t\t\t[ 0-9.inf]{7}( Gop/S|  Mop/S|   Kop/S|    op/S)\n
\n--- Good bye\. \(999\) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: -is prints only the summary
##> args: -is
##> stdin
1 TABLE .
##> stdout esc re
\n\n-- Ostrel 0\.5 version n0\.6 smp0\.4 \[build 1866\] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language\.\nIt comes with no warranty of any kind\.\n\nSingle processor\n\n\n\nOstrel \[0\]> \n\n 1\n\nOstrel \[1\]> \n\n 1\n\nExecution timing per operation:\n-{31}\n
Summary:\t[ 0-9.]{7}(   nS |  uS  | mS   | S    )avg, [ 0-9.]{7}(   nS |  uS  | mS   | S    )sdev, n=1\n\t\t\t\t[ 0-9.inf]{7}( Gop/S|  Mop/S|   Kop/S|    op/S)\n
\n--- Good bye\. \(999\) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: -q suppresses the report
##> args: -q -i
##> stdin
1 TABLE .
##> stdout esc
\n\n 1\n\n 1\n

##> case: -pp adds the cycle column and the rate per MHz after every sentence
##> args: -is -pp1000
##> stdin
1 TABLE .
##> stdout esc re
\n\n-- Ostrel 0\.5 version n0\.6 smp0\.4 \[build 1866\] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language\.\nIt comes with no warranty of any kind\.\n\nSingle processor\n\n\n\nOstrel \[0\]> \n\n-->\tProcessor performance: [0-9.e+inf]+ Ostrel operations per Mhz\n\n\n 1
\n\nOstrel \[1\]> \n\n-->\tProcessor performance: [0-9.e+nainf]+ Ostrel operations per Mhz\n\n\n 1
\n\nExecution timing per operation:\n-{31}\n
Summary:\t[ 0-9.]{6}(     cy\t|   Kcy\t|  Mcy\t| Gcy\t)[ 0-9.]{7}(   nS |  uS  | mS   | S    )avg, [ 0-9.]{7}(   nS |  uS  | mS   | S    )sdev, n=1\n\t\t\t\t[ 0-9.inf]{7}( Gop/S|  Mop/S|   Kop/S|    op/S)\n
\n--- Good bye\. \(999\) ---\n\n
##> stderr esc
\n--- Hello. (0) ---
