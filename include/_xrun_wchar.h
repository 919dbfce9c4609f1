/* _xrun_wchar.h - wchar_t (16 bits) for the public headers, and wint_t and
   WEOF unless __XRUN_ONLY_WCHAR_T is defined. Each piece has its own guard,
   so the file may be included any number of times. */
#ifndef __XRUN_WCHAR_T
#define __XRUN_WCHAR_T
#ifndef __cplusplus
typedef __WCHAR_TYPE__ wchar_t;
#endif
#endif

#ifndef __XRUN_ONLY_WCHAR_T
#ifndef __XRUN_WINT_T
#define __XRUN_WINT_T
typedef __WINT_TYPE__ wint_t;
#endif
#ifndef WEOF
#define WEOF ((wint_t)-1)
#endif
#endif
