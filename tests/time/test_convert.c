/* test_convert.c - calendar time to broken-down time and back: gmtime,
   localtime and mktime across daylight-saving edges (northern and southern
   rules, every week selector), the ends of time_t, and mktime's
   normalisation. Expected values come from the zone databases of the
   real zones these rules describe. */
#include <limits.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "time_util.h"
#include "xtest.h"

/* TZ for a row: "" is the C locale's zone (EST5EDT, April's first Sunday
   at 1:00 to October's last Sunday). */
static void use_zone(const char *tz) {
  if (*tz)
    set_tz(tz);
  else
    setlocale(LC_TOD, "C");
}

typedef struct {
  const char *tz;
  long t;
  int year, mon, mday, hour, min, sec, wday, yday, isdst;
} Row;

static const Row kLocal[] = {
  /* the C locale's zone: daylight time from 1:00 standard time on the
     first Sunday in April, standard again from 1:00 standard time on the
     last Sunday in October */
  {"", 828856799L, 96, 3, 7, 0, 59, 59, 0, 97, 0},
  {"", 828856800L, 96, 3, 7, 2, 0, 0, 0, 97, 1},
  {"", 828856801L, 96, 3, 7, 2, 0, 1, 0, 97, 1},
  {"", 828860399L, 96, 3, 7, 2, 59, 59, 0, 97, 1},
  {"", 828860400L, 96, 3, 7, 3, 0, 0, 0, 97, 2},
  {"", 846392399L, 96, 9, 27, 0, 59, 59, 0, 300, 2},
  {"", 846395999L, 96, 9, 27, 1, 59, 59, 0, 300, 2},
  {"", 846396000L, 96, 9, 27, 1, 0, 0, 0, 300, 0},
  {"", 846396001L, 96, 9, 27, 1, 0, 1, 0, 300, 0},
  {"", 846399600L, 96, 9, 27, 2, 0, 0, 0, 300, 0},
  {"", 836481600L, 96, 6, 4, 8, 0, 0, 4, 185, 2},
  {"", 1806818399L, 127, 3, 4, 0, 59, 59, 0, 93, 0},
  {"", 1806818400L, 127, 3, 4, 2, 0, 0, 0, 93, 1},
  {"", 1806818401L, 127, 3, 4, 2, 0, 1, 0, 93, 1},
  {"", 1806821999L, 127, 3, 4, 2, 59, 59, 0, 93, 1},
  {"", 1806822000L, 127, 3, 4, 3, 0, 0, 0, 93, 2},
  {"", 1824958799L, 127, 9, 31, 0, 59, 59, 0, 303, 2},
  {"", 1824962399L, 127, 9, 31, 1, 59, 59, 0, 303, 2},
  {"", 1824962400L, 127, 9, 31, 1, 0, 0, 0, 303, 0},
  {"", 1824962401L, 127, 9, 31, 1, 0, 1, 0, 303, 0},
  {"", 1824966000L, 127, 9, 31, 2, 0, 0, 0, 303, 0},
  {"", 1814702400L, 127, 6, 4, 8, 0, 0, 0, 184, 2},
  /* US rules of 1987 to 2006, EU rules, Sydney's (a southern zone) */
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828860399L, 96, 3, 7, 1, 59, 59, 0, 97, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828860400L, 96, 3, 7, 3, 0, 0, 0, 97, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828860401L, 96, 3, 7, 3, 0, 1, 0, 97, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828862200L, 96, 3, 7, 3, 30, 0, 0, 97, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828863999L, 96, 3, 7, 3, 59, 59, 0, 97, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828864000L, 96, 3, 7, 4, 0, 0, 0, 97, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828856800L, 96, 3, 7, 1, 0, 0, 0, 97, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 828856799L, 96, 3, 7, 0, 59, 59, 0, 97, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846395999L, 96, 9, 27, 1, 59, 59, 0, 300, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846396000L, 96, 9, 27, 1, 0, 0, 0, 300, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846396001L, 96, 9, 27, 1, 0, 1, 0, 300, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846397800L, 96, 9, 27, 1, 30, 0, 0, 300, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846399599L, 96, 9, 27, 1, 59, 59, 0, 300, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846399600L, 96, 9, 27, 2, 0, 0, 0, 300, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846392400L, 96, 9, 27, 1, 0, 0, 0, 300, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 846392399L, 96, 9, 27, 0, 59, 59, 0, 300, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 836222400L, 96, 6, 1, 8, 0, 0, 1, 182, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 821707200L, 96, 0, 15, 7, 0, 0, 1, 14, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143961199L, 106, 3, 2, 1, 59, 59, 0, 91, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143961200L, 106, 3, 2, 3, 0, 0, 0, 91, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143961201L, 106, 3, 2, 3, 0, 1, 0, 91, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143963000L, 106, 3, 2, 3, 30, 0, 0, 91, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143964799L, 106, 3, 2, 3, 59, 59, 0, 91, 1},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143964800L, 106, 3, 2, 4, 0, 0, 0, 91, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143957600L, 106, 3, 2, 1, 0, 0, 0, 91, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1143957599L, 106, 3, 2, 0, 59, 59, 0, 91, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162101599L, 106, 9, 29, 1, 59, 59, 0, 301, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162101600L, 106, 9, 29, 1, 0, 0, 0, 301, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162101601L, 106, 9, 29, 1, 0, 1, 0, 301, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162103400L, 106, 9, 29, 1, 30, 0, 0, 301, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162105199L, 106, 9, 29, 1, 59, 59, 0, 301, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162105200L, 106, 9, 29, 2, 0, 0, 0, 301, 0},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162098000L, 106, 9, 29, 1, 0, 0, 0, 301, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1162097999L, 106, 9, 29, 0, 59, 59, 0, 301, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1151755200L, 106, 6, 1, 8, 0, 0, 6, 181, 2},
  {"EST5EDT,4,1,0,7200,10,-1,0,7200,3600", 1137326400L, 106, 0, 15, 7, 0, 0, 0, 14, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828233999L, 96, 2, 31, 1, 59, 59, 0, 90, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828234000L, 96, 2, 31, 3, 0, 0, 0, 90, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828234001L, 96, 2, 31, 3, 0, 1, 0, 90, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828235800L, 96, 2, 31, 3, 30, 0, 0, 90, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828237599L, 96, 2, 31, 3, 59, 59, 0, 90, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828237600L, 96, 2, 31, 4, 0, 0, 0, 90, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828230400L, 96, 2, 31, 1, 0, 0, 0, 90, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 828230399L, 96, 2, 31, 0, 59, 59, 0, 90, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846377999L, 96, 9, 27, 2, 59, 59, 0, 300, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846378000L, 96, 9, 27, 2, 0, 0, 0, 300, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846378001L, 96, 9, 27, 2, 0, 1, 0, 300, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846379800L, 96, 9, 27, 2, 30, 0, 0, 300, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846381599L, 96, 9, 27, 2, 59, 59, 0, 300, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846381600L, 96, 9, 27, 3, 0, 0, 0, 300, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846374400L, 96, 9, 27, 2, 0, 0, 0, 300, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 846374399L, 96, 9, 27, 1, 59, 59, 0, 300, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 836222400L, 96, 6, 1, 14, 0, 0, 1, 182, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 821707200L, 96, 0, 15, 13, 0, 0, 1, 14, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806195599L, 127, 2, 28, 1, 59, 59, 0, 86, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806195600L, 127, 2, 28, 3, 0, 0, 0, 86, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806195601L, 127, 2, 28, 3, 0, 1, 0, 86, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806197400L, 127, 2, 28, 3, 30, 0, 0, 86, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806199199L, 127, 2, 28, 3, 59, 59, 0, 86, 1},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806199200L, 127, 2, 28, 4, 0, 0, 0, 86, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806192000L, 127, 2, 28, 1, 0, 0, 0, 86, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1806191999L, 127, 2, 28, 0, 59, 59, 0, 86, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824944399L, 127, 9, 31, 2, 59, 59, 0, 303, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824944400L, 127, 9, 31, 2, 0, 0, 0, 303, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824944401L, 127, 9, 31, 2, 0, 1, 0, 303, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824946200L, 127, 9, 31, 2, 30, 0, 0, 303, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824947999L, 127, 9, 31, 2, 59, 59, 0, 303, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824948000L, 127, 9, 31, 3, 0, 0, 0, 303, 0},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824940800L, 127, 9, 31, 2, 0, 0, 0, 303, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1824940799L, 127, 9, 31, 1, 59, 59, 0, 303, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1814443200L, 127, 6, 1, 14, 0, 0, 4, 181, 2},
  {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1800014400L, 127, 0, 15, 13, 0, 0, 5, 14, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238860799L, 109, 3, 5, 2, 59, 59, 0, 94, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238860800L, 109, 3, 5, 2, 0, 0, 0, 94, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238860801L, 109, 3, 5, 2, 0, 1, 0, 94, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238862600L, 109, 3, 5, 2, 30, 0, 0, 94, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238864399L, 109, 3, 5, 2, 59, 59, 0, 94, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238864400L, 109, 3, 5, 3, 0, 0, 0, 94, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238857200L, 109, 3, 5, 2, 0, 0, 0, 94, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1238857199L, 109, 3, 5, 1, 59, 59, 0, 94, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254585599L, 109, 9, 4, 1, 59, 59, 0, 276, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254585600L, 109, 9, 4, 3, 0, 0, 0, 276, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254585601L, 109, 9, 4, 3, 0, 1, 0, 276, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254587400L, 109, 9, 4, 3, 30, 0, 0, 276, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254589199L, 109, 9, 4, 3, 59, 59, 0, 276, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254589200L, 109, 9, 4, 4, 0, 0, 0, 276, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254582000L, 109, 9, 4, 1, 0, 0, 0, 276, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1254581999L, 109, 9, 4, 0, 59, 59, 0, 276, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1246449600L, 109, 6, 1, 22, 0, 0, 3, 181, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1232020800L, 109, 0, 15, 23, 0, 0, 4, 14, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806767999L, 127, 3, 4, 2, 59, 59, 0, 93, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806768000L, 127, 3, 4, 2, 0, 0, 0, 93, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806768001L, 127, 3, 4, 2, 0, 1, 0, 93, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806769800L, 127, 3, 4, 2, 30, 0, 0, 93, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806771599L, 127, 3, 4, 2, 59, 59, 0, 93, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806771600L, 127, 3, 4, 3, 0, 0, 0, 93, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806764400L, 127, 3, 4, 2, 0, 0, 0, 93, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1806764399L, 127, 3, 4, 1, 59, 59, 0, 93, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822492799L, 127, 9, 3, 1, 59, 59, 0, 275, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822492800L, 127, 9, 3, 3, 0, 0, 0, 275, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822492801L, 127, 9, 3, 3, 0, 1, 0, 275, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822494600L, 127, 9, 3, 3, 30, 0, 0, 275, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822496399L, 127, 9, 3, 3, 59, 59, 0, 275, 1},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822496400L, 127, 9, 3, 4, 0, 0, 0, 275, 2},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822489200L, 127, 9, 3, 1, 0, 0, 0, 275, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1822489199L, 127, 9, 3, 0, 59, 59, 0, 275, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1814443200L, 127, 6, 1, 22, 0, 0, 4, 181, 0},
  {"AES-10AED,10,1,0,7200,4,1,0,10800,3600", 1800014400L, 127, 0, 15, 23, 0, 0, 5, 14, 2},
  /* week selectors -4 to 4 and day values: the start day of March 2027
     and of February 2028 (a leap year) */
  {"UTC0DST,3,1,0,3600,11,1,0,7200,3600", 1804381199L, 127, 2, 7, 0, 59, 59, 0, 65, 0},
  {"UTC0DST,3,1,0,3600,11,1,0,7200,3600", 1804381200L, 127, 2, 7, 2, 0, 0, 0, 65, 1},
  {"UTC0DST,3,2,0,3600,11,1,0,7200,3600", 1804985999L, 127, 2, 14, 0, 59, 59, 0, 72, 0},
  {"UTC0DST,3,2,0,3600,11,1,0,7200,3600", 1804986000L, 127, 2, 14, 2, 0, 0, 0, 72, 1},
  {"UTC0DST,3,3,0,3600,11,1,0,7200,3600", 1805590799L, 127, 2, 21, 0, 59, 59, 0, 79, 0},
  {"UTC0DST,3,3,0,3600,11,1,0,7200,3600", 1805590800L, 127, 2, 21, 2, 0, 0, 0, 79, 1},
  {"UTC0DST,3,4,0,3600,11,1,0,7200,3600", 1806195599L, 127, 2, 28, 0, 59, 59, 0, 86, 0},
  {"UTC0DST,3,4,0,3600,11,1,0,7200,3600", 1806195600L, 127, 2, 28, 2, 0, 0, 0, 86, 1},
  {"UTC0DST,3,-1,0,3600,11,1,0,7200,3600", 1806195599L, 127, 2, 28, 0, 59, 59, 0, 86, 0},
  {"UTC0DST,3,-1,0,3600,11,1,0,7200,3600", 1806195600L, 127, 2, 28, 2, 0, 0, 0, 86, 1},
  {"UTC0DST,3,-2,0,3600,11,1,0,7200,3600", 1805590799L, 127, 2, 21, 0, 59, 59, 0, 79, 0},
  {"UTC0DST,3,-2,0,3600,11,1,0,7200,3600", 1805590800L, 127, 2, 21, 2, 0, 0, 0, 79, 1},
  {"UTC0DST,3,-3,0,3600,11,1,0,7200,3600", 1804985999L, 127, 2, 14, 0, 59, 59, 0, 72, 0},
  {"UTC0DST,3,-3,0,3600,11,1,0,7200,3600", 1804986000L, 127, 2, 14, 2, 0, 0, 0, 72, 1},
  {"UTC0DST,3,-4,0,3600,11,1,0,7200,3600", 1804381199L, 127, 2, 7, 0, 59, 59, 0, 65, 0},
  {"UTC0DST,3,-4,0,3600,11,1,0,7200,3600", 1804381200L, 127, 2, 7, 2, 0, 0, 0, 65, 1},
  {"UTC0DST,3,1,2,3600,11,1,0,7200,3600", 1804553999L, 127, 2, 9, 0, 59, 59, 2, 67, 0},
  {"UTC0DST,3,1,2,3600,11,1,0,7200,3600", 1804554000L, 127, 2, 9, 2, 0, 0, 2, 67, 1},
  {"UTC0DST,3,-1,2,3600,11,1,0,7200,3600", 1806368399L, 127, 2, 30, 0, 59, 59, 2, 88, 0},
  {"UTC0DST,3,-1,2,3600,11,1,0,7200,3600", 1806368400L, 127, 2, 30, 2, 0, 0, 2, 88, 1},
  {"UTC0DST,3,0,15,3600,11,1,0,7200,3600", 1805072399L, 127, 2, 15, 0, 59, 59, 1, 73, 0},
  {"UTC0DST,3,0,15,3600,11,1,0,7200,3600", 1805072400L, 127, 2, 15, 2, 0, 0, 1, 73, 1},
  {"UTC0DST,3,4,6,3600,11,1,0,7200,3600", 1806713999L, 127, 3, 3, 0, 59, 59, 6, 92, 0},
  {"UTC0DST,3,4,6,3600,11,1,0,7200,3600", 1806714000L, 127, 3, 3, 2, 0, 0, 6, 92, 1},
  {"UTC0DST,3,-4,6,3600,11,1,0,7200,3600", 1804899599L, 127, 2, 13, 0, 59, 59, 6, 71, 0},
  {"UTC0DST,3,-4,6,3600,11,1,0,7200,3600", 1804899600L, 127, 2, 13, 2, 0, 0, 6, 71, 1},
  {"UTC0DST,2,1,0,3600,11,1,0,7200,3600", 1833411599L, 128, 1, 6, 0, 59, 59, 0, 36, 0},
  {"UTC0DST,2,1,0,3600,11,1,0,7200,3600", 1833411600L, 128, 1, 6, 2, 0, 0, 0, 36, 1},
  {"UTC0DST,2,2,0,3600,11,1,0,7200,3600", 1834016399L, 128, 1, 13, 0, 59, 59, 0, 43, 0},
  {"UTC0DST,2,2,0,3600,11,1,0,7200,3600", 1834016400L, 128, 1, 13, 2, 0, 0, 0, 43, 1},
  {"UTC0DST,2,3,0,3600,11,1,0,7200,3600", 1834621199L, 128, 1, 20, 0, 59, 59, 0, 50, 0},
  {"UTC0DST,2,3,0,3600,11,1,0,7200,3600", 1834621200L, 128, 1, 20, 2, 0, 0, 0, 50, 1},
  {"UTC0DST,2,4,0,3600,11,1,0,7200,3600", 1835225999L, 128, 1, 27, 0, 59, 59, 0, 57, 0},
  {"UTC0DST,2,4,0,3600,11,1,0,7200,3600", 1835226000L, 128, 1, 27, 2, 0, 0, 0, 57, 1},
  {"UTC0DST,2,-1,0,3600,11,1,0,7200,3600", 1835225999L, 128, 1, 27, 0, 59, 59, 0, 57, 0},
  {"UTC0DST,2,-1,0,3600,11,1,0,7200,3600", 1835226000L, 128, 1, 27, 2, 0, 0, 0, 57, 1},
  {"UTC0DST,2,-2,0,3600,11,1,0,7200,3600", 1834621199L, 128, 1, 20, 0, 59, 59, 0, 50, 0},
  {"UTC0DST,2,-2,0,3600,11,1,0,7200,3600", 1834621200L, 128, 1, 20, 2, 0, 0, 0, 50, 1},
  {"UTC0DST,2,-3,0,3600,11,1,0,7200,3600", 1834016399L, 128, 1, 13, 0, 59, 59, 0, 43, 0},
  {"UTC0DST,2,-3,0,3600,11,1,0,7200,3600", 1834016400L, 128, 1, 13, 2, 0, 0, 0, 43, 1},
  {"UTC0DST,2,-4,0,3600,11,1,0,7200,3600", 1833411599L, 128, 1, 6, 0, 59, 59, 0, 36, 0},
  {"UTC0DST,2,-4,0,3600,11,1,0,7200,3600", 1833411600L, 128, 1, 6, 2, 0, 0, 0, 36, 1},
  {"UTC0DST,2,1,2,3600,11,1,0,7200,3600", 1833584399L, 128, 1, 8, 0, 59, 59, 2, 38, 0},
  {"UTC0DST,2,1,2,3600,11,1,0,7200,3600", 1833584400L, 128, 1, 8, 2, 0, 0, 2, 38, 1},
  {"UTC0DST,2,-1,2,3600,11,1,0,7200,3600", 1835398799L, 128, 1, 29, 0, 59, 59, 2, 59, 0},
  {"UTC0DST,2,-1,2,3600,11,1,0,7200,3600", 1835398800L, 128, 1, 29, 2, 0, 0, 2, 59, 1},
  {"UTC0DST,2,0,15,3600,11,1,0,7200,3600", 1834189199L, 128, 1, 15, 0, 59, 59, 2, 45, 0},
  {"UTC0DST,2,0,15,3600,11,1,0,7200,3600", 1834189200L, 128, 1, 15, 2, 0, 0, 2, 45, 1},
  {"UTC0DST,2,4,6,3600,11,1,0,7200,3600", 1835744399L, 128, 2, 4, 0, 59, 59, 6, 63, 0},
  {"UTC0DST,2,4,6,3600,11,1,0,7200,3600", 1835744400L, 128, 2, 4, 2, 0, 0, 6, 63, 1},
  {"UTC0DST,2,-4,6,3600,11,1,0,7200,3600", 1833929999L, 128, 1, 12, 0, 59, 59, 6, 42, 0},
  {"UTC0DST,2,-4,6,3600,11,1,0,7200,3600", 1833930000L, 128, 1, 12, 2, 0, 0, 6, 42, 1},
  /* a southern zone's shift carries a late hour of 31 December into the
     next year */
  {"SSS0SDT,10,1,0,7200,3,1,0,7200,3600", 1798759800L, 127, 0, 1, 0, 30, 0, 5, 0, 2},
  {"SSS0SDT,10,1,0,7200,3,1,0,7200,3600", 1798718400L, 126, 11, 31, 13, 0, 0, 4, 364, 2},
  {"SSS0SDT,10,1,0,7200,3,1,0,7200,3600", 1861918200L, 129, 0, 1, 0, 30, 0, 1, 0, 2},
  {"SSS0SDT,10,1,0,7200,3,1,0,7200,3600", 1861876800L, 128, 11, 31, 13, 0, 0, 0, 365, 2},
  /* the ends of time_t: a zone east of universal time takes the last
     second past 2^31 - 1 in local time; zones without daylight saving
     show -1 */
  {"JST-9", 2147483647L, 138, 0, 19, 12, 14, 7, 2, 18, -1},
  {"", 2147483647L, 138, 0, 18, 22, 14, 7, 1, 17, 0},
  {"GMT", 2147483647L, 138, 0, 19, 3, 14, 7, 2, 18, -1},
  {"JST-9", 0L, 70, 0, 1, 9, 0, 0, 4, 0, -1},
  {"JST-9", -3600L, 70, 0, 1, 8, 0, 0, 4, 0, -1},
  {"JST-9", -2L, 70, 0, 1, 8, 59, 58, 4, 0, -1},
  {"", 18000L, 70, 0, 1, 0, 0, 0, 4, 0, 0},
  {"GMT", 0L, 70, 0, 1, 0, 0, 0, 4, 0, -1},
};

static int same(const struct tm *t, const Row *r) {
  return t->tm_year == r->year && t->tm_mon == r->mon && t->tm_mday == r->mday &&
         t->tm_hour == r->hour && t->tm_min == r->min && t->tm_sec == r->sec &&
         t->tm_wday == r->wday && t->tm_yday == r->yday && t->tm_isdst == r->isdst;
}

static void show(const char *what, const Row *r, const struct tm *t) {
  xt_put("  ");
  xt_put(what);
  xt_put(" TZ=");
  xt_put(r->tz);
  xt_put(" t=");
  xt_put_i(r->t);
  if (t) {
    xt_put(" got ");
    xt_put_i(t->tm_year); xt_put("-"); xt_put_i(t->tm_mon); xt_put("-"); xt_put_i(t->tm_mday);
    xt_put(" "); xt_put_i(t->tm_hour); xt_put(":"); xt_put_i(t->tm_min); xt_put(":");
    xt_put_i(t->tm_sec); xt_put(" wday "); xt_put_i(t->tm_wday); xt_put(" yday ");
    xt_put_i(t->tm_yday); xt_put(" isdst "); xt_put_i(t->tm_isdst);
  }
  xt_put("\n");
}

XT_TEST(localtime_table) {
  unsigned i;
  for (i = 0; i < sizeof kLocal / sizeof kLocal[0]; ++i) {
    const Row *r = &kLocal[i];
    time_t t = (time_t)r->t;
    struct tm *got;
    use_zone(r->tz);
    got = localtime(&t);
    if (!got || !same(got, r)) {
      XT_CHECK(!"localtime row");
      show("localtime", r, got);
    }
  }
}

/* mktime gives each row's calendar time back from its fields; on the
   start day's first daylight hour localtime shows 1 and mktime sees the
   wall clock as plain daylight time (2); in the end day's repeated hour
   daylight time is state 3. */
XT_TEST(mktime_inverts_the_table) {
  unsigned i;
  for (i = 0; i < sizeof kLocal / sizeof kLocal[0]; ++i) {
    const Row *r = &kLocal[i];
    struct tm t = {r->sec, r->min, r->hour, r->mday, r->mon, r->year, 0, 0, r->isdst};
    time_t back;
    if (r->year > 137 || r->t < 0) continue; /* outside what mktime takes */
    use_zone(r->tz);
    back = mktime(&t);
    int want = r->isdst == 1 ? 2 : r->isdst;
    /* in the end day's repeated hour, daylight time read back is state 3 */
    int state_ok = t.tm_isdst == want || (want == 2 && t.tm_isdst == 3);
    if (back != (time_t)r->t || t.tm_wday != r->wday || t.tm_yday != r->yday || !state_ok) {
      XT_CHECK(!"mktime row");
      show("mktime", r, &t);
      xt_put("  result ");
      xt_put_i(back);
      xt_put("\n");
    }
  }
}

typedef struct {
  const char *tz;
  long t;
} NullRow;

/* Null for a null pointer, for -1 and for times before 1970 in the zone's
   standard time. */
XT_TEST(localtime_fails_before_the_epoch) {
  static const NullRow rows[] = {
      {"", 0}, {"", 17999}, {"", -1}, {"JST-9", -1}, {"JST-9", -32401}, {"GMT", -2},
      {"GMT", LONG_MIN},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    time_t t = (time_t)rows[i].t;
    use_zone(rows[i].tz);
    XT_CHECK(localtime(&t) == NULL);
  }
  XT_CHECK(localtime(NULL) == NULL);
  use_zone("");
}

XT_TEST(gmtime_ends_and_failures) {
  time_t t = 0;
  struct tm *g = gmtime(&t);
  XT_REQUIRE(g != NULL);
  XT_EQ(g->tm_year, 70); XT_EQ(g->tm_mon, 0); XT_EQ(g->tm_mday, 1); XT_EQ(g->tm_hour, 0);
  XT_EQ(g->tm_wday, 4); XT_EQ(g->tm_yday, 0); XT_EQ(g->tm_isdst, 0);
  t = INT_MAX;
  g = gmtime(&t);
  XT_REQUIRE(g != NULL);
  XT_EQ(g->tm_year, 138); XT_EQ(g->tm_mon, 0); XT_EQ(g->tm_mday, 19); XT_EQ(g->tm_hour, 3);
  XT_EQ(g->tm_min, 14); XT_EQ(g->tm_sec, 7); XT_EQ(g->tm_wday, 2); XT_EQ(g->tm_yday, 18);
  XT_EQ(g->tm_isdst, 0);
  t = 951782400; /* 29 February 2000 */
  g = gmtime(&t);
  XT_EQ(g->tm_mon, 1); XT_EQ(g->tm_mday, 29); XT_EQ(g->tm_yday, 59); XT_EQ(g->tm_wday, 2);
  t = -1;
  XT_CHECK(gmtime(&t) == NULL);
  t = -2;
  XT_CHECK(gmtime(&t) == NULL);
  XT_CHECK(gmtime(NULL) == NULL);
  /* gmtime and localtime share the thread's record */
  t = 0;
  XT_CHECK(gmtime(&t) == localtime(&t) || localtime(&t) == NULL);
}

/* localtime_r and gmtime_r fill the caller's record, as localtime and
   gmtime fill the thread's, and leave the thread's alone. */
XT_TEST(reentrant_forms_fill_the_callers_record) {
  unsigned i;
  for (i = 0; i < sizeof kLocal / sizeof kLocal[0]; ++i) {
    const Row *r = &kLocal[i];
    time_t t = (time_t)r->t, other = 86400;
    struct tm mine, mine_g, keep;
    use_zone(r->tz);
    struct tm *shared = gmtime(&other);
    XT_REQUIRE(shared != NULL);
    keep = *shared;
    memset(&mine, 0x5A, sizeof mine);
    struct tm *got = localtime_r(&t, &mine);
    if (got != &mine || !same(&mine, r)) {
      XT_CHECK(!"localtime_r row");
      show("localtime_r", r, got);
    }
    struct tm *g = gmtime_r(&t, &mine_g);
    XT_CHECK(memcmp(shared, &keep, sizeof keep) == 0); /* the thread's record stays */
    struct tm *want = gmtime(&t);
    XT_CHECK(want ? g == &mine_g && memcmp(&mine_g, want, sizeof mine_g) == 0 : g == NULL);
  }
  /* Failures give null and leave the record as it was. */
  static const NullRow rows[] = {{"", -1}, {"JST-9", -32401}, {"GMT", LONG_MIN}};
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    time_t t = (time_t)rows[i].t;
    struct tm mine, before;
    memset(&mine, 0x5A, sizeof mine);
    before = mine;
    use_zone(rows[i].tz);
    XT_CHECK(localtime_r(&t, &mine) == NULL);
    XT_CHECK(memcmp(&mine, &before, sizeof mine) == 0);
  }
  time_t t = -1, z = 0;
  struct tm mine;
  XT_CHECK(gmtime_r(&t, &mine) == NULL);
  XT_CHECK(gmtime_r(NULL, &mine) == NULL && localtime_r(NULL, &mine) == NULL);
  XT_CHECK(gmtime_r(&z, NULL) == NULL && localtime_r(&z, NULL) == NULL);
  use_zone("");
}

/* Every calendar time of several zones, sampled over the whole range
   mktime takes, comes back from its broken-down form. */
XT_TEST(localtime_mktime_round_trip) {
  static const char *const zones[] = {
      "", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", "AES-10AED,10,1,0,7200,4,1,0,10800,3600",
      "NST3:30NDT,4,1,0,7200,10,-1,0,7200,3600", "JST-9", "XXX-14", "YYY12",
  };
  unsigned z;
  for (z = 0; z < sizeof zones / sizeof zones[0]; ++z) {
    long t;
    int bad = 0;
    use_zone(zones[z]);
    for (t = 86400 * 2; t < 2145916800L - 86400 && bad < 3; t += 86400 * 3 + 3607) {
      time_t tt = (time_t)t;
      struct tm copy, *l = localtime(&tt);
      if (!l) {
        ++bad;
        continue;
      }
      copy = *l;
      if (mktime(&copy) != tt || copy.tm_hour != l->tm_hour || copy.tm_mday != l->tm_mday) {
        ++bad;
        xt_put("  round trip TZ=");
        xt_put(zones[z]);
        xt_put(" t=");
        xt_put_i(t);
        xt_put("\n");
      }
    }
    XT_EQ(bad, 0);
  }
  use_zone("");
}

typedef struct {
  int sec, min, hour, mday, mon, year;
  long result;
  int nyear, nmon, nmday, nhour, nmin, nsec, nwday, nyday;
} NormRow;

/* Out-of-range fields, in universal time (TZ=GMT). */
XT_TEST(mktime_normalises) {
  static const NormRow rows[] = {
      /* 31 January plus one month: 3 March, 2 March in a leap year */
      {0, 0, 0, 31, 1, 127, 1804032000L, 127, 2, 3, 0, 0, 0, 3, 61},
      {0, 0, 0, 31, 1, 128, 1835568000L, 128, 2, 2, 0, 0, 0, 4, 61},
      /* months below 0 and above 11 */
      {0, 0, 0, 1, -1, 127, 1796083200L, 126, 11, 1, 0, 0, 0, 2, 334},
      {0, 0, 0, 1, -12, 127, 1767225600L, 126, 0, 1, 0, 0, 0, 4, 0},
      {0, 0, 0, 1, -13, 127, 1764547200L, 125, 11, 1, 0, 0, 0, 1, 334},
      {0, 0, 0, 1, 12, 127, 1830297600L, 128, 0, 1, 0, 0, 0, 6, 0},
      {0, 0, 0, 1, 25, 127, 1864598400L, 129, 1, 1, 0, 0, 0, 4, 31},
      /* day 0, negative hours, seconds beyond a day */
      {0, 0, 0, 0, 2, 128, 1835395200L, 128, 1, 29, 0, 0, 0, 2, 59},
      {0, 0, -1, 1, 0, 127, 1798758000L, 126, 11, 31, 23, 0, 0, 4, 364},
      {90061, 0, 0, 1, 0, 127, 1798851661L, 127, 0, 2, 1, 1, 1, 6, 1},
      {-1, 0, 0, 1, 0, 71, 31535999L, 70, 11, 31, 23, 59, 59, 4, 364},
      {0, 1000000, 0, 1, 0, 100, 1006684800L, 101, 10, 25, 10, 40, 0, 0, 328},
      /* the last second mktime gives, and 1970's first */
      {7, 14, 3, 19, 0, 138, -1L, 0, 0, 0, 0, 0, 0, 0, 0},
      {59, 59, 23, 31, 11, 137, 2145916799L, 137, 11, 31, 23, 59, 59, 4, 364},
      {0, 0, 0, 1, 0, 70, 0L, 70, 0, 1, 0, 0, 0, 4, 0},
  };
  unsigned i;
  use_zone("GMT");
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    const NormRow *r = &rows[i];
    struct tm t = {r->sec, r->min, r->hour, r->mday, r->mon, r->year, 9, 9, 0};
    time_t got = mktime(&t);
    XT_EQ(got, r->result);
    if (r->result == -1) continue;
    if (t.tm_year != r->nyear || t.tm_mon != r->nmon || t.tm_mday != r->nmday ||
        t.tm_hour != r->nhour || t.tm_min != r->nmin || t.tm_sec != r->nsec ||
        t.tm_wday != r->nwday || t.tm_yday != r->nyday) {
      XT_CHECK(!"normalised fields");
      xt_put("  row ");
      xt_put_i(i);
      xt_put("\n");
    }
  }
  use_zone("");
}

/* Years outside 1970 to 2037, and fields whose sum leaves 32 bits or the
   int itself, give -1; the month and year are rewritten first. */
XT_TEST(mktime_refuses_and_overflows) {
  struct tm t;
  use_zone("GMT");
  memset(&t, 0, sizeof t);
  t.tm_mday = 1;
  t.tm_year = 69;
  XT_EQ(mktime(&t), -1);
  t.tm_year = 138;
  XT_EQ(mktime(&t), -1);
  t.tm_year = 137;
  t.tm_mon = 12;
  XT_EQ(mktime(&t), -1);
  XT_EQ(t.tm_year, 138);
  XT_EQ(t.tm_mon, 0);
  /* 2038-01-19 03:14:08 and beyond */
  t.tm_year = 138;
  memset(&t, 0, sizeof t);
  t.tm_year = 137;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_sec = INT_MAX;
  XT_EQ(mktime(&t), -1);
  t.tm_sec = 0;
  t.tm_mday = INT_MAX;
  XT_EQ(mktime(&t), -1);
  t.tm_mday = INT_MIN;
  XT_EQ(mktime(&t), -1);
  t.tm_mday = 1;
  t.tm_hour = INT_MAX;
  t.tm_min = INT_MAX;
  XT_EQ(mktime(&t), -1);
  memset(&t, 0, sizeof t);
  t.tm_mday = 1;
  t.tm_year = INT_MAX;
  t.tm_mon = 12;
  XT_EQ(mktime(&t), -1);
  XT_EQ(t.tm_year, INT_MAX); /* a year that cannot be held is not written */
  t.tm_year = 100;
  t.tm_mon = INT_MIN;
  XT_EQ(mktime(&t), -1);
  /* before 1970 in a zone east of universal time */
  use_zone("JST-9");
  memset(&t, 0, sizeof t);
  t.tm_mday = 1;
  t.tm_year = 70;
  XT_EQ(mktime(&t), -1);
  t.tm_hour = 9;
  XT_EQ(mktime(&t), 0);
  XT_EQ(mktime(NULL), -1);
  use_zone("");
}

/* The end day's repeated hour: tm_isdst 0 takes it as standard time, any
   other value as daylight time (1 leaves state 3; 4, a clock reading,
   leaves 2). The start day's skipped hour moves on by the shift. */
XT_TEST(mktime_daylight_states) {
  static const struct { int isdst; long result; int hour, state; } repeated[] = {
      {0, 1162103400L, 1, 0}, {1, 1162099800L, 1, 3}, {2, 1162099800L, 1, 3},
      {4, 1162099800L, 1, 2}, {-1, 1162099800L, 1, 3},
  };
  unsigned i;
  struct tm t;
  use_zone("EST5EDT,4,1,0,7200,10,-1,0,7200,3600");
  for (i = 0; i < sizeof repeated / sizeof repeated[0]; ++i) {
    memset(&t, 0, sizeof t);
    t.tm_year = 106; t.tm_mon = 9; t.tm_mday = 29; t.tm_hour = 1; t.tm_min = 30;
    t.tm_isdst = repeated[i].isdst;
    XT_EQ(mktime(&t), repeated[i].result);
    XT_EQ(t.tm_hour, repeated[i].hour);
    XT_EQ(t.tm_isdst, repeated[i].state);
  }
  /* 2:30 on 2 April 2006 is never shown: it is 2:30 standard time, which
     the clock shows as 3:30 daylight time */
  memset(&t, 0, sizeof t);
  t.tm_year = 106; t.tm_mon = 3; t.tm_mday = 2; t.tm_hour = 2; t.tm_min = 30;
  XT_EQ(mktime(&t), 1143963000L);
  XT_EQ(t.tm_hour, 3);
  XT_EQ(t.tm_isdst, 1);
  /* a zone without daylight saving: -1 */
  use_zone("GMT");
  memset(&t, 0, sizeof t);
  t.tm_year = 106; t.tm_mon = 6; t.tm_mday = 1;
  XT_EQ(mktime(&t), 1151712000L);
  XT_EQ(t.tm_isdst, -1);
  use_zone("");
}

XT_TEST(difftime_converts_first) {
  XT_CHECK(difftime(INT_MAX, INT_MIN) == 4294967295.0);
  XT_CHECK(difftime(INT_MIN, INT_MAX) == -4294967295.0);
  XT_CHECK(difftime(100, 40) == 60.0);
}

XT_MAIN
