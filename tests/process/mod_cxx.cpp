// mod_cxx.cpp - a C++ module: a static object constructed when the module
// loads and destroyed when it is freed.
extern "C" int xrt_module_events;

struct Counted {
  Counted() { xrt_module_events += 10; }
  ~Counted() { xrt_module_events += 20; }
  int value = 7;
};
static Counted counted;

extern "C" int mod_value() { return counted.value; }
