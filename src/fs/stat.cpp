// stat.cpp - _stat and stat: the status of a file or directory by name.
#include <sys/stat.h>

#include "fs/fs.h"

using namespace xrun::fs;

extern "C" {

int _stat(const char *path, struct stat *st) { return status_of_name(path, st, HOST_INFO_EXACT); }

__attribute__((alias("_stat"))) int stat(const char *path, struct stat *st);

}  // extern "C"
