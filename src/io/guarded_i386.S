/* guarded_i386.S - the file and stream functions that hold a library lock
 * run with _critlib_except registered. */
#include "core/guard_i386.inc"

XRUN_GUARDED _umask, __xrun_umask, 1
XRUN_GUARDED fopen, __xrun_fopen, 2
XRUN_GUARDED _fdopen, __xrun_fdopen, 2
XRUN_GUARDED freopen, __xrun_freopen, 3
XRUN_GUARDED fclose, __xrun_fclose, 1
XRUN_GUARDED _fcloseall, __xrun_fcloseall, 0
XRUN_GUARDED _rmtmp, __xrun_rmtmp, 0
XRUN_GUARDED setvbuf, __xrun_setvbuf, 4
XRUN_GUARDED _fileno, __xrun_fileno, 1

        .section .note.GNU-stack,"",@progbits
