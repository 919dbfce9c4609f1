/* locale.h - locale categories, setlocale, localeconv, nl_langinfo and the
   syntax record.

   The library carries the "C" locale (also named "POSIX") in itself; every
   other locale is a locale module (a file NAME.LCL) that setlocale finds
   in the current directory or along LOCPATH. */
#ifndef _LOCALE_H
#define _LOCALE_H

#include <_xrun_defs.h>

/* Categories: the first argument of setlocale. */
#define LC_ALL      (-1)
#define LC_COLLATE  0
#define LC_CTYPE    1
#define LC_NUMERIC  2
#define LC_MONETARY 3
#define LC_TIME     4
#define LC_TOD      5
#define LC_MESSAGES 6
#define LC_SYNTAX   7

/* Numeric and monetary conventions of the current locale. The eight char
   fields hold 255 (CHAR_MAX as a byte) where the locale has no value. */
struct lconv {
  char *decimal_point;
  char *thousands_sep;
  char *grouping;
  char *int_curr_symbol;
  char *currency_symbol;
  char *mon_decimal_point;
  char *mon_thousands_sep;
  char *mon_grouping;
  char *positive_sign;
  char *negative_sign;
  char int_frac_digits;
  char frac_digits;
  char p_cs_precedes;
  char p_sep_by_space;
  char n_cs_precedes;
  char n_sep_by_space;
  char p_sign_posn;
  char n_sign_posn;
  char *left_parenthesis;
  char *right_parenthesis;
  char *debit_sign;
  char *credit_sign;
};

/* Items of nl_langinfo (0 is unused; the abbreviated and full day names
   run from Sunday, the month names from January). */
typedef int nl_item;
#define CODESET     1
#define D_T_FMT     2
#define D_FMT       3
#define T_FMT       4
#define T_FMT_AMPM  5
#define AM_STR      6
#define PM_STR      7
#define ABDAY_1     8
#define DAY_1       15
#define ABMON_1     22
#define MON_1       34
#define RADIXCHAR   46
#define THOUSEP     47
#define YESEXPR     48
#define NOEXPR      49
#define CRNCYSTR    50

/* The syntax record of getsyntx: the code-set name of the current
   LC_SYNTAX category and the characters it uses for these thirteen
   symbols, followed by a NUL. */
struct _lc_syntax {
  const char *codeset;
  char backslash;
  char right_brace;
  char left_brace;
  char right_bracket;
  char left_bracket;
  char circumflex;
  char tilde;
  char exclamation_mark;
  char number_sign;
  char vertical_line;
  char dollar_sign;
  char commercial_at;
  char grave_accent;
  char end;
};

__XRUN_BEGIN_DECLS

/* Sets the locale of a category (LC_ALL: all of them) and returns the name
   now in force, or null on failure (the previous setting stays). A null
   name only asks. The name "" takes the environment's defaults (LC_ALL,
   the category's variable, LANG); for LC_ALL, a name of seven or eight
   comma-separated fields sets each category in turn. */
char *setlocale(int category, const char *name);
struct lconv *localeconv(void);
/* Item 0 to 50 of the current locale; null for any other item. */
char *nl_langinfo(nl_item item);
struct _lc_syntax *getsyntx(void);

__XRUN_END_DECLS

#endif
