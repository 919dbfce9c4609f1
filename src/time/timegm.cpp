// timegm.cpp - timegm: universal broken-down time to calendar time, the
// inverse of gmtime.
#include <time.h>

#include "time/convert.h"

extern "C" time_t timegm(struct tm *t) {
  if (!t) return (time_t)-1;
  return xrun::time::from_universal(t);
}
