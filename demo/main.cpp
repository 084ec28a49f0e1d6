// Tornel: the demonstration program. It has no command line of its own; it runs
// its main form until Salir or Esc.

#include "demo/democal.h"
#include "platform/resources.h"
#include "platform/runtime.h"

int main() {
  platform::set_main_program("DEMOCAL");
  platform::runtime_load();
  const int rc = platform::run_main_form("DEMOCAL", demo::democal_entry(), form_resources());
  platform::runtime_unload();
  return rc;
}
