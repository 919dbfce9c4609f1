/* loc_sbcs.c - test locale module XTSBCS: a single-byte code set
   (MB_CUR_MAX 1), no instance record, a bind hook. */
#define LOC_CODESET "ORX-850"
#define LOC_MB_MAX 1
#define LOC_RADIX ";"
#define LOC_MAGIC 0x4C43
#define LOC_INSTANCE 0
#define LOC_BIND 1
#include "loc_module.h"
