The byte after a full stop, which the scanner looks at to know that the
sentence has ended, is the caller's: a compilation nested in the sentence
begins with its own text, and the caller goes on with its byte after it, as
it would after a blank.

##> case: EXECUTE of a text, and a quote right after the full stop
##> args: -q
##> stdin
'1' EXECUTE .'x' PRINT .
##> stdout esc
\n\n 1\nx\n\n 1\n\n 1\n

##> case: READ of a file, and a quote right after the full stop
##> args: -q
##> file f
2 PRINT .
##> stdin
'f' READ .'x' PRINT .
##> stdout esc
\n 2\n-\n\nx\n-\n\n-\n\n

##> case: LOAD of a file, and a vector right after the full stop
##> args: -q
##> file f
2 PRINT .
##> stdin
'f' LOAD .(7 8) PRINT .
##> stdout esc
\n 2\n-\n\n 7 8\n-\n\n-\n\n

##> case: ASSEMBLE of a text, and an address right after the full stop
##> args: -q
##> stdin
'1 PRINT' ASSEMBLE .@_q DISCARD 'q' PRINT .
##> stdout esc
\n-\n\nq\n-\n\n-\n\n

##> case: a file's own byte after its full stop stays the file's, under an EXECUTE in the file
##> args: -q
##> file f
'1' EXECUTE .'y' PRINT .
##> stdin
'f' READ . 'z' PRINT .
##> stdout esc
\ny\n\n 1\nz\n\n 1\n\n 1\n
