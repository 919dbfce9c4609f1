/* mod_unresolved.c - a module that imports a function nobody exports. */
extern int xrt_no_such_function(void);
extern int xrt_module_events;
__attribute__((constructor)) static void started(void) { xrt_module_events += 1000; }
int mod_call(void) { return xrt_no_such_function(); }
