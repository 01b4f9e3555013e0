Start and end of the program.

##> case: quiet, empty input: the empty end-of-input sentence shows "-", then the final newline
##> args: -q
##> stdout esc
\n-\n\n
