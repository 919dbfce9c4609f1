// exit_list.h - the 32-entry list of atexit and _onexit functions.
#pragma once

#include <xrun.h>

namespace xrun::core {
extern _exit_list g_exit_list;
}
