/* dirent.h - reading directories (POSIX).

   opendir opens a directory for reading (null with errno ENOENT when it
   does not exist, ENOTDIR when the name is not a directory, EMFILE, EACCES
   or ENOMEM); readdir gives its entries one at a time, "." and ".."
   included, in the host's order, and null at the end (errno unchanged) or
   on an error (errno set; EBADF for a DIR that opendir did not give or
   that has been closed). The entry lives in the DIR and is overwritten by
   the next readdir of the same DIR. rewinddir starts again from the
   first entry; closedir ends the reading (0, or -1 with errno EBADF).

   d_ino holds the low 32 bits of the file's serial number (sys/types.h's
   ino_t is too narrow for it); d_type is DT_REG, DT_DIR or DT_UNKNOWN (any
   other kind of entry: ask stat). */
#ifndef _DIRENT_H
#define _DIRENT_H

#include <_xrun_defs.h>
#include <sys/types.h>

#define DT_UNKNOWN 0
#define DT_DIR     4
#define DT_REG     8

struct dirent {
  unsigned long d_ino;
  unsigned short d_reclen;   /* the size of this structure */
  unsigned char d_type;
  unsigned char d_namlen;    /* the name's length */
  char d_name[256];
};

typedef struct __xrun_dir DIR;

__XRUN_BEGIN_DECLS
DIR *opendir(const char *name);
struct dirent *readdir(DIR *dir);
void rewinddir(DIR *dir);
int closedir(DIR *dir);
__XRUN_END_DECLS

#endif
