/* guarded_i386.S - the environment functions that hold the environment
 * lock run with _critlib_except registered. So do the internal entries
 * through which the spawn and exec families and system take a library
 * lock (the environment copy, the flushing and closing of the streams
 * around an overlay, the streams of popen and pclose); they are hidden,
 * outside the library's interface. */
#include "core/guard_i386.inc"

XRUN_GUARDED getenv, __xrun_getenv, 1
XRUN_GUARDED _putenv, __xrun_putenv, 1
XRUN_GUARDED putenv, __xrun_putenv, 1
XRUN_GUARDED setenv, __xrun_setenv, 3
XRUN_GUARDED unsetenv, __xrun_unsetenv, 1

XRUN_GUARDED __xrun_process_getenv, __xrun_getenv, 1
        .hidden __xrun_process_getenv
XRUN_GUARDED __xrun_process_env_block, __xrun_env_block, 3
        .hidden __xrun_process_env_block
XRUN_GUARDED __xrun_process_flushall, __xrun_flushall, 0
        .hidden __xrun_process_flushall
XRUN_GUARDED __xrun_process_fcloseall, __xrun_fcloseall, 0
        .hidden __xrun_process_fcloseall
XRUN_GUARDED __xrun_process_fdopen, __xrun_fdopen, 2
        .hidden __xrun_process_fdopen
XRUN_GUARDED __xrun_process_fclose, __xrun_fclose, 1
        .hidden __xrun_process_fclose

        .section .note.GNU-stack,"",@progbits
