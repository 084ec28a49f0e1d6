#pragma once

// What lives until the process ends, whatever sessions come and go: the
// shared items, the form libraries and the layouts read from them, the shells
// of the handles programs hold, the error report's state, the clock and the
// test hooks. Nothing here holds anything of Qt's that needs an application.

#include "base/report.h"
#include "base/test_hooks.h"
#include "form/form_instance.h"
#include "layout/layout.h"
#include "runtime/library_loader.h"
#include "runtime/shared_item_store.h"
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
