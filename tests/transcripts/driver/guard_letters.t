The file-name guard and the letter that lifts it.  Without -u a name must
be relative: an absolute one is refused even where it names a file inside
the working directory (/proc/self/cwd is that directory).  The letter u
lifts the guard wherever it stands, with or without a dash.

##> case: an absolute name of a file inside the working directory is refused with 720
##> args: -q
##> file f
inside
##> stdin
QUOTEDIN TEXTREAD .
/proc/self/cwd/f
##> stdout esc
\n At pc = 1, fp = 0, sp = 0, level = 0\n\n\n/proc/self/cwd/f\n
##> stderr esc
\n720 - the access to files in this directory is not allowed.\n\nInstruction:\n . OPERATOR: TEXTREAD\n

##> case: with -u the same name is read
##> args: -q -u
##> file f
inside
##> stdin
QUOTEDIN TEXTREAD SHAPE .
/proc/self/cwd/f
##> stdout esc
\n\n 7\n\n 7\n

##> case: a u without a dash lifts the guard: the argument run acts as -u
##> args: -q run
##> file f
inside
##> stdin
QUOTEDIN TEXTREAD SHAPE .
/proc/self/cwd/f
##> stdout esc
\n\n 7\n\n 7\n

##> case: a u among other letters left of a dash lifts it too
##> args: xuy -q
##> file f
inside
##> stdin
QUOTEDIN TEXTREAD SHAPE .
/proc/self/cwd/f
##> stdout esc
\n\n 7\n\n 7\n
