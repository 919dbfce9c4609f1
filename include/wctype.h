/* wctype.h - classes and case of wide characters.

   Wide characters are 16-bit values: a byte, or a double-byte character
   as lead byte * 256 + trail byte. Values below 256 are classified by the
   narrow class table (ctype.h); others through the wide tables of the
   current LC_CTYPE locale: an index table gives, for the high byte of w,
   a page (0: w has no entry), and the value is entry page * 256 + (w & 255)
   of the value table. Arguments must be WEOF or 0 to 0xFFFF. */
#ifndef _WCTYPE_H
#define _WCTYPE_H

#include <_xrun_defs.h>

#include <_xrun_wchar.h>

/* A class mask from wctype. Masks above 0x8000 (as signed numbers) name
   extended classes, whose bits lie in the upper half. */
typedef unsigned long wctype_t;

__XRUN_BEGIN_DECLS

int iswalnum(wint_t w);
int iswalpha(wint_t w);
int iswblank(wint_t w);
int iswcntrl(wint_t w);
int iswdigit(wint_t w);
int iswgraph(wint_t w);
int iswlower(wint_t w);
int iswprint(wint_t w);
int iswpunct(wint_t w);
int iswspace(wint_t w);
int iswupper(wint_t w);
int iswxdigit(wint_t w);

/* The case mappings of the current locale; WEOF comes back as 0xFFFF. */
wint_t towupper(wint_t w);
wint_t towlower(wint_t w);

/* The mask of a named class of the current locale ("alpha", ...; names
   compare exactly), 0 if there is none; iswctype tests w against it. */
wctype_t wctype(const char *name);
int iswctype(wint_t w, wctype_t mask);

/* The members of a named class: stores the address of its ascending list
   of wide characters in *members and returns their count, or -1 (and
   stores nothing) if the current locale has no such class. */
int cclass(const char *name, wchar_t **members);

__XRUN_END_DECLS

#endif
