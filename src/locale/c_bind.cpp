// c_bind.cpp - the built-in locale object's methods and the bind methods.
//
// Binding fills a locale object's items and lconv record from its category
// objects: the locale's bind hook calls the bind method of each of them,
// and each copies what its category contributes.
#include "locale/builtin.h"

namespace xrun::locale {

char *c_nl_langinfo(LocaleObject *self, nl_item item) {
  if (item < 0 || item >= kItems) return nullptr;
  return (char *)self->items[item];
}

struct lconv *c_localeconv(LocaleObject *self) { return self->conv; }

namespace {

// Calls a category object's bind method, when there are both.
template <class T>
void bind_category(T *object, LocaleObject *loc) {
  if (object && object->bind) object->bind(object, loc);
}

}  // namespace

void c_bind_locale(LocaleObject *loc) {
  bind_category(loc->codeset, loc);
  bind_category(loc->collate, loc);
  bind_category(loc->ctype, loc);
  bind_category(loc->monetary, loc);
  bind_category(loc->numeric, loc);
  bind_category(loc->messages, loc);
  bind_category(loc->time, loc);
  bind_category(loc->syntax, loc);
  bind_category(loc->tod, loc);
}

void c_bind_codeset(CodeSet *self, LocaleObject *loc) { loc->items[CODESET] = self->name; }

void c_bind_numeric(Numeric *self, LocaleObject *loc) {
  loc->items[RADIXCHAR] = self->decimal_point;
  loc->items[THOUSEP] = self->thousands_sep;
  if (struct lconv *c = loc->conv) {
    c->decimal_point = (char *)self->decimal_point;
    c->thousands_sep = (char *)self->thousands_sep;
    c->grouping = (char *)self->grouping;
  }
}

void c_bind_messages(Messages *self, LocaleObject *loc) {
  loc->items[YESEXPR] = self->yes_expr;
  loc->items[NOEXPR] = self->no_expr;
}

void c_bind_time(Time *self, LocaleObject *loc) {
  loc->items[D_T_FMT] = self->date_time_format;
  loc->items[D_FMT] = self->date_format;
  loc->items[T_FMT] = self->time_format;
  loc->items[T_FMT_AMPM] = self->time12_format;
  loc->items[AM_STR] = self->am;
  loc->items[PM_STR] = self->pm;
  for (int i = 0; i < 7; ++i) {
    loc->items[ABDAY_1 + i] = self->abday[i];
    loc->items[DAY_1 + i] = self->day[i];
  }
  for (int i = 0; i < 12; ++i) {
    loc->items[ABMON_1 + i] = self->abmon[i];
    loc->items[MON_1 + i] = self->mon[i];
  }
}

void c_bind_monetary(Monetary *self, LocaleObject *loc) {
  loc->items[CRNCYSTR] = self->currency_symbol;
  struct lconv *c = loc->conv;
  if (!c) return;
  c->int_curr_symbol = (char *)self->int_curr_symbol;
  c->currency_symbol = (char *)self->currency_symbol;
  c->mon_decimal_point = (char *)self->mon_decimal_point;
  c->mon_thousands_sep = (char *)self->mon_thousands_sep;
  c->mon_grouping = (char *)self->mon_grouping;
  c->positive_sign = (char *)self->positive_sign;
  c->negative_sign = (char *)self->negative_sign;
  c->int_frac_digits = (char)self->int_frac_digits;
  c->frac_digits = (char)self->frac_digits;
  c->p_cs_precedes = (char)self->p_cs_precedes;
  c->p_sep_by_space = (char)self->p_sep_by_space;
  c->n_cs_precedes = (char)self->n_cs_precedes;
  c->n_sep_by_space = (char)self->n_sep_by_space;
  c->p_sign_posn = (char)self->p_sign_posn;
  c->n_sign_posn = (char)self->n_sign_posn;
  c->left_parenthesis = (char *)self->left_parenthesis;
  c->right_parenthesis = (char *)self->right_parenthesis;
  c->debit_sign = (char *)self->sign_word1;
  c->credit_sign = (char *)self->sign_word2;
}

// These categories contribute nothing to the locale object.
void c_bind_collate(Collate *, LocaleObject *) {}
void c_bind_ctype(Ctype *, LocaleObject *) {}
void c_bind_syntax(Syntax *, LocaleObject *) {}
void c_bind_tod(Tod *, LocaleObject *) {}

}  // namespace xrun::locale
