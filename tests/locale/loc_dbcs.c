/* loc_dbcs.c - test locale module XTDBCS: a double-byte code set for code
   page 932, an instance record, no bind hook. */
#define LOC_CODESET "ORX-932"
#define LOC_MB_MAX 2
#define LOC_RADIX ","
#define LOC_MAGIC 0x4C43
#define LOC_INSTANCE 1
#define LOC_BIND 0
#include "loc_module.h"
