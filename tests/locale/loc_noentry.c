/* loc_noentry.c - test locale module XTNOENT: a loadable module without
   the entry point "instantiate". */
extern int xt_loc_instantiated;

int not_instantiate(void) { return ++xt_loc_instantiated; }
