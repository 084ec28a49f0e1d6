#pragma once

// What lives until the process ends, whatever sessions come and go: the
// shared items, the form libraries and the layouts read from them, the shells
// of the handles programs hold, the error report's state, the clock and the
// test hooks. Nothing here holds anything of Qt's that needs an application.

#include "form_instance.h"
#include "layout.h"
#include "library_loader.h"
#include "report.h"
#include "shared_item_store.h"
#include "test_hooks.h"
#include "vismarc/formrt/runtime.h"

namespace platform::detail {

class Process {
 public:
  TestHooks test_hooks;
  Clock clock;
  ReportState report;
  SharedItemStore shared_items;
  LibraryStore libraries;
  // Its layouts point into the libraries' bytes: it goes first.
  LayoutCache layouts;
  TableStore tables;
};

}  // namespace platform::detail
