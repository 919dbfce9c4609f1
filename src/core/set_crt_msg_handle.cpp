// set_crt_msg_handle.cpp - _set_crt_msg_handle: chooses the handle that the
// runtime messages go to.
#include <xrun.h>
#include <xrun_host.h>

#include "core/message.h"

using namespace xrun::core;

// Only a handle that the host knows is taken; the result is the handle in
// force afterwards.
extern "C" int _set_crt_msg_handle(int handle) {
  unsigned long type, attributes;
  if (handle > 0 && HostQueryHandleType((unsigned long)handle, &type, &attributes) == 0)
    g_message_handle = handle;
  return g_message_handle;
}
