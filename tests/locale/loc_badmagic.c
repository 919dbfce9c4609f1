/* loc_badmagic.c - test locale module XTBAD: its locale object's header
   lacks the magic 0x4C43, so the library must refuse it. */
#define LOC_CODESET "ORX-932"
#define LOC_MB_MAX 1
#define LOC_RADIX "!"
#define LOC_MAGIC 0x4C44
#define LOC_INSTANCE 1
#define LOC_BIND 1
#include "loc_module.h"
