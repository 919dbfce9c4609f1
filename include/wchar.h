/* wchar.h - wide characters and wide strings. */
#ifndef _WCHAR_H
#define _WCHAR_H

#include <_xrun_defs.h>

#ifndef __XRUN_WCHAR_T
#define __XRUN_WCHAR_T
#ifndef __cplusplus
typedef __WCHAR_TYPE__ wchar_t;
#endif
#endif

#ifndef __XRUN_WINT_T
#define __XRUN_WINT_T
typedef __WINT_TYPE__ wint_t;
#endif

#ifndef WEOF
#define WEOF ((wint_t)-1)
#endif

__XRUN_BEGIN_DECLS

long wcstol(const wchar_t *__restrict text, wchar_t **__restrict end, int base);
unsigned long wcstoul(const wchar_t *__restrict text, wchar_t **__restrict end, int base);

__XRUN_END_DECLS

#endif
