MULTIPLY and DIVIDE on every pair of numeric cell types (integer,
real, complex, quaternion, octonion), in every loop family: a mixed vector
with a scalar of each type on either side (fresh and in place), two-element
homogeneous vectors with scalars on either side and with each other, the
25 pairs at once between two arrays (fresh and in place), and a mixed array
against homogeneous ones on either side.  The left cell is always the left
factor (the dividend).  Multiply's samples are 2, 0.5, 1+2i, 1+2i+3j+4k and
1+e4; divide's are 2, 0.5, 1+i, 1+i+j+k and 1+e1+...+e7, whose squared
norms are powers of two.  Every case ends with the sentence of the end of
input, which shows the top value once more, and the final newline of quiet
mode.

##> case: products of every type pair in every family
##> args: -q
##> stdin
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 2 * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0.5 * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 1i2 * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 1i2j3k4 * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 1i0j0k0l1 * .
2 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
0.5 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
1i2 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
1i2j3k4 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
1i0j0k0l1 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + 2 * .
2 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + 0.5 * .
0.5 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + 1i2 * .
1i2 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + 1i2j3k4 * .
1i2j3k4 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + 1i0j0k0l1 * .
1i0j0k0l1 (2 0.5 1i2 1i2j3k4 1i0j0k0l1) 0 + * .
(2 2) 2 * .
2 (2 2) * .
(2 2) (2 2) * .
(2 2) 0.5 * .
2 (0.5 0.5) * .
(2 2) (0.5 0.5) * .
(2 2) 1i2 * .
2 (1i2 1i2) * .
(2 2) (1i2 1i2) * .
(2 2) 1i2j3k4 * .
2 (1i2j3k4 1i2j3k4) * .
(2 2) (1i2j3k4 1i2j3k4) * .
(2 2) 1i0j0k0l1 * .
2 (1i0j0k0l1 1i0j0k0l1) * .
(2 2) (1i0j0k0l1 1i0j0k0l1) * .
(0.5 0.5) 2 * .
0.5 (2 2) * .
(0.5 0.5) (2 2) * .
(0.5 0.5) 0.5 * .
0.5 (0.5 0.5) * .
(0.5 0.5) (0.5 0.5) * .
(0.5 0.5) 1i2 * .
0.5 (1i2 1i2) * .
(0.5 0.5) (1i2 1i2) * .
(0.5 0.5) 1i2j3k4 * .
0.5 (1i2j3k4 1i2j3k4) * .
(0.5 0.5) (1i2j3k4 1i2j3k4) * .
(0.5 0.5) 1i0j0k0l1 * .
0.5 (1i0j0k0l1 1i0j0k0l1) * .
(0.5 0.5) (1i0j0k0l1 1i0j0k0l1) * .
(1i2 1i2) 2 * .
1i2 (2 2) * .
(1i2 1i2) (2 2) * .
(1i2 1i2) 0.5 * .
1i2 (0.5 0.5) * .
(1i2 1i2) (0.5 0.5) * .
(1i2 1i2) 1i2 * .
1i2 (1i2 1i2) * .
(1i2 1i2) (1i2 1i2) * .
(1i2 1i2) 1i2j3k4 * .
1i2 (1i2j3k4 1i2j3k4) * .
(1i2 1i2) (1i2j3k4 1i2j3k4) * .
(1i2 1i2) 1i0j0k0l1 * .
1i2 (1i0j0k0l1 1i0j0k0l1) * .
(1i2 1i2) (1i0j0k0l1 1i0j0k0l1) * .
(1i2j3k4 1i2j3k4) 2 * .
1i2j3k4 (2 2) * .
(1i2j3k4 1i2j3k4) (2 2) * .
(1i2j3k4 1i2j3k4) 0.5 * .
1i2j3k4 (0.5 0.5) * .
(1i2j3k4 1i2j3k4) (0.5 0.5) * .
(1i2j3k4 1i2j3k4) 1i2 * .
1i2j3k4 (1i2 1i2) * .
(1i2j3k4 1i2j3k4) (1i2 1i2) * .
(1i2j3k4 1i2j3k4) 1i2j3k4 * .
1i2j3k4 (1i2j3k4 1i2j3k4) * .
(1i2j3k4 1i2j3k4) (1i2j3k4 1i2j3k4) * .
(1i2j3k4 1i2j3k4) 1i0j0k0l1 * .
1i2j3k4 (1i0j0k0l1 1i0j0k0l1) * .
(1i2j3k4 1i2j3k4) (1i0j0k0l1 1i0j0k0l1) * .
(1i0j0k0l1 1i0j0k0l1) 2 * .
1i0j0k0l1 (2 2) * .
(1i0j0k0l1 1i0j0k0l1) (2 2) * .
(1i0j0k0l1 1i0j0k0l1) 0.5 * .
1i0j0k0l1 (0.5 0.5) * .
(1i0j0k0l1 1i0j0k0l1) (0.5 0.5) * .
(1i0j0k0l1 1i0j0k0l1) 1i2 * .
1i0j0k0l1 (1i2 1i2) * .
(1i0j0k0l1 1i0j0k0l1) (1i2 1i2) * .
(1i0j0k0l1 1i0j0k0l1) 1i2j3k4 * .
1i0j0k0l1 (1i2j3k4 1i2j3k4) * .
(1i0j0k0l1 1i0j0k0l1) (1i2j3k4 1i2j3k4) * .
(1i0j0k0l1 1i0j0k0l1) 1i0j0k0l1 * .
1i0j0k0l1 (1i0j0k0l1 1i0j0k0l1) * .
(1i0j0k0l1 1i0j0k0l1) (1i0j0k0l1 1i0j0k0l1) * .
(2 2 2 2 2 0.5 0.5 0.5 0.5 0.5 1i2 1i2 1i2 1i2 1i2 1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1) (2 0.5 1i2 1i2j3k4 1i0j0k0l1)[25] * .
(2 2 2 2 2 0.5 0.5 0.5 0.5 0.5 1i2 1i2 1i2 1i2 1i2 1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1) 0 + (2 0.5 1i2 1i2j3k4 1i0j0k0l1)[25] 0 + * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) (2 2 2 2 2) * .
(2 2 2 2 2) (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) (0.5 0.5 0.5 0.5 0.5) * .
(0.5 0.5 0.5 0.5 0.5) (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) (1i2 1i2 1i2 1i2 1i2) * .
(1i2 1i2 1i2 1i2 1i2) (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) (1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4) * .
(1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4 1i2j3k4) (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
(2 0.5 1i2 1i2j3k4 1i0j0k0l1) (1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1) * .
(1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1 1i0j0k0l1) (2 0.5 1i2 1i2j3k4 1i0j0k0l1) * .
##> stdout esc noeol
\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2\n\n 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5\n\n 2i4 0.5i1 -3i4 -3i4j11k-2 1i2j0k0l1m-2\n\n 2i4j6k8 0.5i1j1.5k2 -3i4j-5k10 -28i4j6k8 1i2j3k4l1m-2n-3o-4\n\n 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m2 1i2j3k4l1m2n3o4 0i0j0k0l2\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2\n\n 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5\n\n 2i4 0.5i1 -3i4 -3i4j-5k10 1i2j0k0l1m2\n\n 2i4j6k8 0.5i1j1.5k2 -3i4j11k-2 -28i4j6k8 1i2j3k4l1m2n3o4\n\n 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m-2 1i2j3k4l1m-2n-3o-4 0i0j0k0l2\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2\n\n 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5\n\n 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5\n\n 2i4 0.5i1 -3i4 -3i4j11k-2 1i2j0k0l1m-2\n\n 2i4 0.5i1 -3i4 -3i4j-5k10 1i2j0k0l1m2\n\n 2i4j6k8 0.5i1j1.5k2 -3i4j-5k10 -28i4j6k8 1i2j3k4l1m-2n-3o-4\n\n 2i4j6k8 0.5i1j1.5k2 -3i4j11k-2 -28i4j6k8 1i2j3k4l1m2n3o4\n\n 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m2 1i2j3k4l1m2n3o4 0i0j0k0l2\n\n 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m-2 1i2j3k4l1m-2n-3o-4 0i0j0k0l2\n\n 4 4\n\n 4 4\n\n 4 4\n\n 1 1\n\n 1 1\n\n 1 1\n\n 2i4 2i4\n\n 2i4 2i4\n\n 2i4 2i4\n\n 2i4j6k8 2i4j6k8\n\n 2i4j6k8 2i4j6k8\n\n 2i4j6k8 2i4j6k8\n\n 2i0j0k0l2 2i0j0k0l2\n\n 2i0j0k0l2 2i0j0k0l2\n\n 2i0j0k0l2 2i0j0k0l2\n\n 1 1\n\n 1 1\n\n 1 1\n\n 0.25 0.25\n\n 0.25 0.25\n\n 0.25 0.25\n\n 0.5i1 0.5i1\n\n 0.5i1 0.5i1\n\n 0.5i1 0.5i1\n\n 0.5i1j1.5k2 0.5i1j1.5k2\n\n 0.5i1j1.5k2 0.5i1j1.5k2\n\n 0.5i1j1.5k2 0.5i1j1.5k2\n\n 0.5i0j0k0l0.5 0.5i0j0k0l0.5\n\n 0.5i0j0k0l0.5 0.5i0j0k0l0.5\n\n 0.5i0j0k0l0.5 0.5i0j0k0l0.5\n\n 2i4 2i4\n\n 2i4 2i4\n\n 2i4 2i4\n\n 0.5i1 0.5i1\n\n 0.5i1 0.5i1\n\n 0.5i1 0.5i1\n\n -3i4 -3i4\n\n -3i4 -3i4\n\n -3i4 -3i4\n\n -3i4j-5k10 -3i4j-5k10\n\n -3i4j-5k10 -3i4j-5k10\n\n -3i4j-5k10 -3i4j-5k10\n\n 1i2j0k0l1m2 1i2j0k0l1m2\n\n 1i2j0k0l1m2 1i2j0k0l1m2\n\n 1i2j0k0l1m2 1i2j0k0l1m2\n\n 2i4j6k8 2i4j6k8\n\n 2i4j6k8 2i4j6k8\n\n 2i4j6k8 2i4j6k8\n\n 0.5i1j1.5k2 0.5i1j1.5k2\n\n 0.5i1j1.5k2 0.5i1j1.5k2\n\n 0.5i1j1.5k2 0.5i1j1.5k2\n\n -3i4j11k-2 -3i4j11k-2\n\n -3i4j11k-2 -3i4j11k-2\n\n -3i4j11k-2 -3i4j11k-2\n\n -28i4j6k8 -28i4j6k8\n\n -28i4j6k8 -28i4j6k8\n\n -28i4j6k8 -28i4j6k8\n\n 1i2j3k4l1m2n3o4 1i2j3k4l1m2n3o4\n\n 1i2j3k4l1m2n3o4 1i2j3k4l1m2n3o4\n\n 1i2j3k4l1m2n3o4 1i2j3k4l1m2n3o4\n\n 2i0j0k0l2 2i0j0k0l2\n\n 2i0j0k0l2 2i0j0k0l2\n\n 2i0j0k0l2 2i0j0k0l2\n\n 0.5i0j0k0l0.5 0.5i0j0k0l0.5\n\n 0.5i0j0k0l0.5 0.5i0j0k0l0.5\n\n 0.5i0j0k0l0.5 0.5i0j0k0l0.5\n\n 1i2j0k0l1m-2 1i2j0k0l1m-2\n\n 1i2j0k0l1m-2 1i2j0k0l1m-2\n\n 1i2j0k0l1m-2 1i2j0k0l1m-2\n\n 1i2j3k4l1m-2n-3o-4 1i2j3k4l1m-2n-3o-4\n\n 1i2j3k4l1m-2n-3o-4 1i2j3k4l1m-2n-3o-4\n\n 1i2j3k4l1m-2n-3o-4 1i2j3k4l1m-2n-3o-4\n\n 0i0j0k0l2 0i0j0k0l2\n\n 0i0j0k0l2 0i0j0k0l2\n\n 0i0j0k0l2 0i0j0k0l2\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5 2i4 0.5i1 -3i4 -3i4j-5k10 1i2j0k0l1m2 2i4j6k8 0.5i1j1.5k2 -3i4j11k-2 -28i4j6k8 1i2j3k4l1m2n3o4 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m-2 1i2j3k4l1m-2n-3o-4 0i0j0k0l2\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5 2i4 0.5i1 -3i4 -3i4j-5k10 1i2j0k0l1m2 2i4j6k8 0.5i1j1.5k2 -3i4j11k-2 -28i4j6k8 1i2j3k4l1m2n3o4 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m-2 1i2j3k4l1m-2n-3o-4 0i0j0k0l2\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2\n\n 4 1 2i4 2i4j6k8 2i0j0k0l2\n\n 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5\n\n 1 0.25 0.5i1 0.5i1j1.5k2 0.5i0j0k0l0.5\n\n 2i4 0.5i1 -3i4 -3i4j11k-2 1i2j0k0l1m-2\n\n 2i4 0.5i1 -3i4 -3i4j-5k10 1i2j0k0l1m2\n\n 2i4j6k8 0.5i1j1.5k2 -3i4j-5k10 -28i4j6k8 1i2j3k4l1m-2n-3o-4\n\n 2i4j6k8 0.5i1j1.5k2 -3i4j11k-2 -28i4j6k8 1i2j3k4l1m2n3o4\n\n 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m2 1i2j3k4l1m2n3o4 0i0j0k0l2\n\n 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m-2 1i2j3k4l1m-2n-3o-4 0i0j0k0l2\n\n 2i0j0k0l2 0.5i0j0k0l0.5 1i2j0k0l1m-2 1i2j3k4l1m-2n-3o-4 0i0j0k0l2\n

##> case: quotients of every type pair in every family
##> args: -q
##> stdin
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 2 / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0.5 / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 1i1 / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 1i1j1k1 / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 1i1j1k1l1m1n1o1 / .
2 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
0.5 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
1i1 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
1i1j1k1 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
1i1j1k1l1m1n1o1 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + 2 / .
2 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + 0.5 / .
0.5 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + 1i1 / .
1i1 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + 1i1j1k1 / .
1i1j1k1 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + 1i1j1k1l1m1n1o1 / .
1i1j1k1l1m1n1o1 (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) 0 + / .
(2 2) 2 / .
2 (2 2) / .
(2 2) (2 2) / .
(2 2) 0.5 / .
2 (0.5 0.5) / .
(2 2) (0.5 0.5) / .
(2 2) 1i1 / .
2 (1i1 1i1) / .
(2 2) (1i1 1i1) / .
(2 2) 1i1j1k1 / .
2 (1i1j1k1 1i1j1k1) / .
(2 2) (1i1j1k1 1i1j1k1) / .
(2 2) 1i1j1k1l1m1n1o1 / .
2 (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(2 2) (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(0.5 0.5) 2 / .
0.5 (2 2) / .
(0.5 0.5) (2 2) / .
(0.5 0.5) 0.5 / .
0.5 (0.5 0.5) / .
(0.5 0.5) (0.5 0.5) / .
(0.5 0.5) 1i1 / .
0.5 (1i1 1i1) / .
(0.5 0.5) (1i1 1i1) / .
(0.5 0.5) 1i1j1k1 / .
0.5 (1i1j1k1 1i1j1k1) / .
(0.5 0.5) (1i1j1k1 1i1j1k1) / .
(0.5 0.5) 1i1j1k1l1m1n1o1 / .
0.5 (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(0.5 0.5) (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(1i1 1i1) 2 / .
1i1 (2 2) / .
(1i1 1i1) (2 2) / .
(1i1 1i1) 0.5 / .
1i1 (0.5 0.5) / .
(1i1 1i1) (0.5 0.5) / .
(1i1 1i1) 1i1 / .
1i1 (1i1 1i1) / .
(1i1 1i1) (1i1 1i1) / .
(1i1 1i1) 1i1j1k1 / .
1i1 (1i1j1k1 1i1j1k1) / .
(1i1 1i1) (1i1j1k1 1i1j1k1) / .
(1i1 1i1) 1i1j1k1l1m1n1o1 / .
1i1 (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(1i1 1i1) (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(1i1j1k1 1i1j1k1) 2 / .
1i1j1k1 (2 2) / .
(1i1j1k1 1i1j1k1) (2 2) / .
(1i1j1k1 1i1j1k1) 0.5 / .
1i1j1k1 (0.5 0.5) / .
(1i1j1k1 1i1j1k1) (0.5 0.5) / .
(1i1j1k1 1i1j1k1) 1i1 / .
1i1j1k1 (1i1 1i1) / .
(1i1j1k1 1i1j1k1) (1i1 1i1) / .
(1i1j1k1 1i1j1k1) 1i1j1k1 / .
1i1j1k1 (1i1j1k1 1i1j1k1) / .
(1i1j1k1 1i1j1k1) (1i1j1k1 1i1j1k1) / .
(1i1j1k1 1i1j1k1) 1i1j1k1l1m1n1o1 / .
1i1j1k1 (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(1i1j1k1 1i1j1k1) (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) 2 / .
1i1j1k1l1m1n1o1 (2 2) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) (2 2) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) 0.5 / .
1i1j1k1l1m1n1o1 (0.5 0.5) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) (0.5 0.5) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) 1i1 / .
1i1j1k1l1m1n1o1 (1i1 1i1) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) (1i1 1i1) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) 1i1j1k1 / .
1i1j1k1l1m1n1o1 (1i1j1k1 1i1j1k1) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) (1i1j1k1 1i1j1k1) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) 1i1j1k1l1m1n1o1 / .
1i1j1k1l1m1n1o1 (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(2 2 2 2 2 0.5 0.5 0.5 0.5 0.5 1i1 1i1 1i1 1i1 1i1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1)[25] / .
(2 2 2 2 2 0.5 0.5 0.5 0.5 0.5 1i1 1i1 1i1 1i1 1i1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) 0 + (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1)[25] 0 + / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) (2 2 2 2 2) / .
(2 2 2 2 2) (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) (0.5 0.5 0.5 0.5 0.5) / .
(0.5 0.5 0.5 0.5 0.5) (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) (1i1 1i1 1i1 1i1 1i1) / .
(1i1 1i1 1i1 1i1 1i1) (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) (1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1) / .
(1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1 1i1j1k1) (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
(2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) (1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) / .
(1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1 1i1j1k1l1m1n1o1) (2 0.5 1i1 1i1j1k1 1i1j1k1l1m1n1o1) / .
##> stdout esc noeol
\n\n 1 0.25 0.5i0.5 0.5i0.5j0.5k0.5 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5\n\n 4 1 2i2 2i2j2k2 2i2j2k2l2m2n2o2\n\n 1i-1 0.25i-0.25 1 1i0j0k1 1i0j0k1l0m1n1\n\n 0.5i-0.5j-0.5k-0.5 0.125i-0.125j-0.125k-0.125 0.5i0j0k-0.5 1 1i0j0k0l-0.5m0.5n0.5o0.5\n\n 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.25i0j0k-0.25l0m-0.25n-0.25 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 1\n\n 1 4 1i-1 0.5i-0.5j-0.5k-0.5 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25\n\n 0.25 1 0.25i-0.25 0.125i-0.125j-0.125k-0.125 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625\n\n 0.5i0.5 2i2 1 0.5i0j0k-0.5 0.25i0j0k-0.25l0m-0.25n-0.25\n\n 0.5i0.5j0.5k0.5 2i2j2k2 1i0j0k1 1 0.5i0j0k0l0.25m-0.25n-0.25o-0.25\n\n 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 2i2j2k2l2m2n2o2 1i0j0k1l0m1n1 1i0j0k0l-0.5m0.5n0.5o0.5 1\n\n 1 0.25 0.5i0.5 0.5i0.5j0.5k0.5 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5\n\n 1 4 1i-1 0.5i-0.5j-0.5k-0.5 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25\n\n 4 1 2i2 2i2j2k2 2i2j2k2l2m2n2o2\n\n 0.25 1 0.25i-0.25 0.125i-0.125j-0.125k-0.125 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625\n\n 1i-1 0.25i-0.25 1 1i0j0k1 1i0j0k1l0m1n1\n\n 0.5i0.5 2i2 1 0.5i0j0k-0.5 0.25i0j0k-0.25l0m-0.25n-0.25\n\n 0.5i-0.5j-0.5k-0.5 0.125i-0.125j-0.125k-0.125 0.5i0j0k-0.5 1 1i0j0k0l-0.5m0.5n0.5o0.5\n\n 0.5i0.5j0.5k0.5 2i2j2k2 1i0j0k1 1 0.5i0j0k0l0.25m-0.25n-0.25o-0.25\n\n 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.25i0j0k-0.25l0m-0.25n-0.25 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 1\n\n 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 2i2j2k2l2m2n2o2 1i0j0k1l0m1n1 1i0j0k0l-0.5m0.5n0.5o0.5 1\n\n 1 1\n\n 1 1\n\n 1 1\n\n 4 4\n\n 4 4\n\n 4 4\n\n 1i-1 1i-1\n\n 1i-1 1i-1\n\n 1i-1 1i-1\n\n 0.5i-0.5j-0.5k-0.5 0.5i-0.5j-0.5k-0.5\n\n 0.5i-0.5j-0.5k-0.5 0.5i-0.5j-0.5k-0.5\n\n 0.5i-0.5j-0.5k-0.5 0.5i-0.5j-0.5k-0.5\n\n 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25\n\n 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25\n\n 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25\n\n 0.25 0.25\n\n 0.25 0.25\n\n 0.25 0.25\n\n 1 1\n\n 1 1\n\n 1 1\n\n 0.25i-0.25 0.25i-0.25\n\n 0.25i-0.25 0.25i-0.25\n\n 0.25i-0.25 0.25i-0.25\n\n 0.125i-0.125j-0.125k-0.125 0.125i-0.125j-0.125k-0.125\n\n 0.125i-0.125j-0.125k-0.125 0.125i-0.125j-0.125k-0.125\n\n 0.125i-0.125j-0.125k-0.125 0.125i-0.125j-0.125k-0.125\n\n 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625\n\n 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625\n\n 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625\n\n 0.5i0.5 0.5i0.5\n\n 0.5i0.5 0.5i0.5\n\n 0.5i0.5 0.5i0.5\n\n 2i2 2i2\n\n 2i2 2i2\n\n 2i2 2i2\n\n 1 1\n\n 1 1\n\n 1 1\n\n 0.5i0j0k-0.5 0.5i0j0k-0.5\n\n 0.5i0j0k-0.5 0.5i0j0k-0.5\n\n 0.5i0j0k-0.5 0.5i0j0k-0.5\n\n 0.25i0j0k-0.25l0m-0.25n-0.25 0.25i0j0k-0.25l0m-0.25n-0.25\n\n 0.25i0j0k-0.25l0m-0.25n-0.25 0.25i0j0k-0.25l0m-0.25n-0.25\n\n 0.25i0j0k-0.25l0m-0.25n-0.25 0.25i0j0k-0.25l0m-0.25n-0.25\n\n 0.5i0.5j0.5k0.5 0.5i0.5j0.5k0.5\n\n 0.5i0.5j0.5k0.5 0.5i0.5j0.5k0.5\n\n 0.5i0.5j0.5k0.5 0.5i0.5j0.5k0.5\n\n 2i2j2k2 2i2j2k2\n\n 2i2j2k2 2i2j2k2\n\n 2i2j2k2 2i2j2k2\n\n 1i0j0k1 1i0j0k1\n\n 1i0j0k1 1i0j0k1\n\n 1i0j0k1 1i0j0k1\n\n 1 1\n\n 1 1\n\n 1 1\n\n 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 0.5i0j0k0l0.25m-0.25n-0.25o-0.25\n\n 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 0.5i0j0k0l0.25m-0.25n-0.25o-0.25\n\n 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 0.5i0j0k0l0.25m-0.25n-0.25o-0.25\n\n 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5\n\n 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5\n\n 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5\n\n 2i2j2k2l2m2n2o2 2i2j2k2l2m2n2o2\n\n 2i2j2k2l2m2n2o2 2i2j2k2l2m2n2o2\n\n 2i2j2k2l2m2n2o2 2i2j2k2l2m2n2o2\n\n 1i0j0k1l0m1n1 1i0j0k1l0m1n1\n\n 1i0j0k1l0m1n1 1i0j0k1l0m1n1\n\n 1i0j0k1l0m1n1 1i0j0k1l0m1n1\n\n 1i0j0k0l-0.5m0.5n0.5o0.5 1i0j0k0l-0.5m0.5n0.5o0.5\n\n 1i0j0k0l-0.5m0.5n0.5o0.5 1i0j0k0l-0.5m0.5n0.5o0.5\n\n 1i0j0k0l-0.5m0.5n0.5o0.5 1i0j0k0l-0.5m0.5n0.5o0.5\n\n 1 1\n\n 1 1\n\n 1 1\n\n 1 4 1i-1 0.5i-0.5j-0.5k-0.5 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.25 1 0.25i-0.25 0.125i-0.125j-0.125k-0.125 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.5i0.5 2i2 1 0.5i0j0k-0.5 0.25i0j0k-0.25l0m-0.25n-0.25 0.5i0.5j0.5k0.5 2i2j2k2 1i0j0k1 1 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 2i2j2k2l2m2n2o2 1i0j0k1l0m1n1 1i0j0k0l-0.5m0.5n0.5o0.5 1\n\n 1 4 1i-1 0.5i-0.5j-0.5k-0.5 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.25 1 0.25i-0.25 0.125i-0.125j-0.125k-0.125 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.5i0.5 2i2 1 0.5i0j0k-0.5 0.25i0j0k-0.25l0m-0.25n-0.25 0.5i0.5j0.5k0.5 2i2j2k2 1i0j0k1 1 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 2i2j2k2l2m2n2o2 1i0j0k1l0m1n1 1i0j0k0l-0.5m0.5n0.5o0.5 1\n\n 1 0.25 0.5i0.5 0.5i0.5j0.5k0.5 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5\n\n 1 4 1i-1 0.5i-0.5j-0.5k-0.5 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25\n\n 4 1 2i2 2i2j2k2 2i2j2k2l2m2n2o2\n\n 0.25 1 0.25i-0.25 0.125i-0.125j-0.125k-0.125 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625\n\n 1i-1 0.25i-0.25 1 1i0j0k1 1i0j0k1l0m1n1\n\n 0.5i0.5 2i2 1 0.5i0j0k-0.5 0.25i0j0k-0.25l0m-0.25n-0.25\n\n 0.5i-0.5j-0.5k-0.5 0.125i-0.125j-0.125k-0.125 0.5i0j0k-0.5 1 1i0j0k0l-0.5m0.5n0.5o0.5\n\n 0.5i0.5j0.5k0.5 2i2j2k2 1i0j0k1 1 0.5i0j0k0l0.25m-0.25n-0.25o-0.25\n\n 0.25i-0.25j-0.25k-0.25l-0.25m-0.25n-0.25o-0.25 0.0625i-0.0625j-0.0625k-0.0625l-0.0625m-0.0625n-0.0625o-0.0625 0.25i0j0k-0.25l0m-0.25n-0.25 0.5i0j0k0l0.25m-0.25n-0.25o-0.25 1\n\n 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 2i2j2k2l2m2n2o2 1i0j0k1l0m1n1 1i0j0k0l-0.5m0.5n0.5o0.5 1\n\n 0.5i0.5j0.5k0.5l0.5m0.5n0.5o0.5 2i2j2k2l2m2n2o2 1i0j0k1l0m1n1 1i0j0k0l-0.5m0.5n0.5o0.5 1\n

