The coprocessor pool starts after the hello line and ends with the program.

##> case: -c2 (16 slots): the end of input ends every thread, status 0
##> args: -q -c2
##> stdin
1 .
##> stdout esc
\n\n 1\n\n 1\n

##> case: -c3 -th1 (3 slots) and -c7 -th1 (7 slots)
##> args: -q -c3 -th1
##> stdin
2 .
##> stdout esc
\n\n 2\n\n 2\n

##> case: -c7 -th1
##> args: -q -th1 -c7
##> stdout esc
\n-\n\n

##> case: the pool's size in the banner: -c2 -th3 makes 6 slots; the threads end with the program
##> args: -c2 -th3
##> stdin
1 .
##> stdout re
[\s\S]*\nProcessors: 2, Threads: 6\n[\s\S]*\n\n 1\n--- Good bye\. \(999\) ---\n
##> stderr esc noeol
\n--- Hello. (0) ---

##> case: a split in the sentence that the end of input ends: the threads are running, status 0
##> args: -q -c2
##> stdin noeol
(1 2 3)[20] 1 +
##> stdout esc noeol
\n\n 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3\n

##> case: the end of input right after a split on 7 slots
##> args: -q -th1 -c7
##> stdin
(1 2 3)[20] 1 + .
##> stdout esc noeol
\n\n 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3\n\n 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3\n

##> case: 128 slots: 100 elements stay serial, 200 are split two to a slot and the last 28 slots take nothing
##> args: -q -c16
##> stdin
(1 2 3 4 5 6 7 8 9 10)[100] 1 - .
(1 2 3 4 5 6 7 8 9 10)[200] 1 - .
##> stdout esc noeol
\n\n 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9\n\n 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9\n\n 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9\n

##> case: ENDPROCESS right after a split ends every thread and the program, status 0
##> args: -q -c2
##> stdin
(1 2 3)[20] 1 + .
(1 2 3)[40] 1 - ENDPROCESS .
5 .
##> stdout esc noeol
\n\n 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3\n At pc = 3, fp = -1, sp = 1, level = 0\n\n

##> case: OFF on 7 slots with the result of a split on the stack
##> args: -q -c7 -th1
##> stdin
(1 2 3)[20] 1 + OFF .
##> stdout esc noeol
\n At pc = 3, fp = 0, sp = 0, level = 0\n\n

##> case: ENDPROCESS in a nested run sends no order: the threads go on taking orders
##> args: -q -c3 -th1
##> stdin
'2 ENDPROCESS 3' EXECUTE .
(1 2 3)[20] 1 + .
##> stdout esc noeol
\n\n 2\n\n 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3\n\n 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3 4 2 3\n
