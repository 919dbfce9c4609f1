// timegm.cpp - timegm: universal broken-down time to calendar time, the
// inverse of gmtime over all the times gmtime shows.
#include <time.h>

#include "time/convert.h"

extern "C" time_t timegm(struct tm *t) {
  if (!t) return (time_t)-1;
  return xrun::time::from_universal_full(t);
}
