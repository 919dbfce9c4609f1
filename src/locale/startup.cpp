// startup.cpp - locale start-up and shutdown, and the lead-byte table's
// start-up step.
#include "locale/startup.h"

#include <xrun_host.h>

#include "core/global.h"
#include "core/lock.h"
#include "locale/builtin.h"
#include "locale/class_table.h"

namespace xrun::locale {

_lock_record g_locale_lock;

int locale_startup() {
  if (xrun::core::lock_create(&g_locale_lock, 0, false) != 0) return -1;
  g_c_ctype.classes = g_c_class_table;
  return 0;
}

int locale_shutdown() {
  xrun::core::lock_close(&g_locale_lock);
  return 0;
}

void lead_byte_table_setup() {
  _crt_global &g = xrun::core::g_global;
  if (HostQueryDbcsEnv(16, 0, 0, g.lead_byte_table) != 0) g.lead_byte_table = nullptr;
}

}  // namespace xrun::locale
