/* libgen.h - the parts of a path name (POSIX). Both functions may change
   the string they are given (trailing separators are cut off) and may
   return a constant "." for an empty or null name.

   Separators are '/' and '\'. A leading drive ("C:") belongs to the
   directory and never to the last part: dirname keeps it ("C:\a" gives
   "C:\", "C:a" gives "C:", "C:" stays "C:"), basename leaves it out ("C:a"
   gives "a", "C:\" gives "\", "C:" alone gives "."). */
#ifndef _LIBGEN_H
#define _LIBGEN_H

#include <_xrun_defs.h>

__XRUN_BEGIN_DECLS
char *basename(char *path);
char *dirname(char *path);
__XRUN_END_DECLS

#endif
