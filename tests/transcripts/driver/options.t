Option scanning: right to left, character by character, with the dash flag
that is never cleared.

##> case: -c0 is refused
##> args: -c0
##> stdout
Number of processors shall be given for -c option
##> status 1

##> case: -c without a number is refused
##> args: -q -c
##> stdout
Number of processors shall be given for -c option
##> status 1

##> case: a negative processor count is refused
##> args: -c-3
##> stdout
Number of processors shall be given for -c option
##> status 1

##> case: a count is no missing count however large: a pool past the bound gets the pool's own line
##> args: -q -c200 -th100000
##> stderr
Cannot start 20000000 coprocessor threads: at most 16777216 are allowed
##> status 1

##> case: -th0 is refused
##> args: -th0
##> stdout
The number of threads must be given for -th option
##> status 1

##> case: -th without a number is refused
##> args: -q -th
##> stdout
The number of threads must be given for -th option
##> status 1

##> case: -pp without a speed is refused
##> args: -pp
##> stdout
Processor speed must be given for -pp option
##> status 1

##> case: -tp is an unrecognized option and ends the program
##> args: -tp
##> stdout
Unrecognized option
##> status 1

##> case: -ix is an unrecognized option and ends the program
##> args: -ix
##> stdout
Unrecognized option
##> status 1

##> case: -pt is reported, skipped, and the program runs with neither -p nor -t
##> args: -q -pt
##> stdin
1 .
##> stdout esc
Unrecognized option\n\n\n 1\n\n 1\n

##> case: an error on the right ends the scan before a -h on the left
##> args: -h -c0
##> stdout
Number of processors shall be given for -c option
##> status 1

##> case: letters without a dash are ignored: v alone does not print the version
##> args: v
##> stdin
.
##> stdout esc
\n\n-- Ostrel 0.5 version n0.6 smp0.4 [build 1866] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language.\nIt comes with no warranty of any kind.\n\nSingle processor\n\n\n\nOstrel [0]> \n-\n\n\nOstrel [0]> \n-\n\n--- Good bye. (999) ---\n\n
##> stderr esc
\n--- Hello. (0) ---

##> case: -q placed left of a dash still counts (the dash flag carries to the left)
##> args: q -h
##> stdout esc re
Usage: ostrel -h -v -q -u -c<arg> -th<arg> -t -p -pp<arg> -i\{s\} \n\n[\s\S]*MAXINTEGER = 4611686018427387903\n\n

##> case: -h prints the usage text and exits with status 0
##> args: -h
##> stdout keep
Usage: ostrel -h -v -q -u -c<arg> -th<arg> -t -p -pp<arg> -i{s} 

Where:
	-h 	This usage message
	-v 	Print version information.

	-q 	Quiet, non-interactive mode:
		no banner, prompt, notice or any other text is printed
		except error messages.

	-u 	Unconstrain the access to files in directories of higher
		hierarchical position. Any file the user has permissions
		to read/write/append to will be accepted.

	-c<number of processors>
		Use SMP with <number of processors>.
	-th<threads per processor>
		Specify number of threads per processor (SMP only)
		The default is 8.

	-t 	Print process timing information.
	-p 	Print performance information.
	-pp<processor speed in MHz>
		Print processor performance information.
	-i 	Print summary of instruction timings when exiting
		(if not quiet).
	-is 	Print just the summary of average operation timings
		when exiting (if not quiet).

MAXINTEGER = 4611686018427387903

##> case: -v prints the version and the build identification
##> args: -v
##> stdout esc re
\n\n-- Ostrel 0.5 version n0.6 smp0.4 \[build 1866\] 64-bit --\n\nAn interactive interpreter for a postfix, stack-based array language\.\nIt comes with no warranty of any kind\.\n\n\n Compiled on: \S+ at \d\d:\d\d\.\d\d \d\d/\d\d/\d\d with\n [^\n]+\n\n\n

##> case: an i without a dash sets the report flag; the program starts normally
##> args: -q ix
##> stdin
1 .
##> stdout esc
\n\n 1\n\n 1\n

##> case: the letter t as an argument left of -p sets -t as well as -p
##> args: -q t -p
##> stdin
1 .
##> stdout esc re
\n\n-->\tExecuted 1 operators, 0 operations\.\n-->\tPerformance:\t([0-9]+\.[0-9]{2}|inf) Ostrel operators/sec,\n\t\t\t(0\.00|nan) scalar operations/sec\.\n\n--> \t\xE4t = 00\.\d\d \d\d\dmS \d\d\duS\n\n\n 1\n\n--> \t\xE4t = 00\.\d\d \d\d\dmS \d\d\duS\n\n\n 1\n
