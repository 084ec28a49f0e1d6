#pragma once

// The storage of the shared parameter items: one per name, the process's, so
// that a caller's item and a dialog's are one whatever ran in between.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace platform::detail {

struct SharedItemStore {
  struct Storage {
    std::unique_ptr<char[]> bytes;
    std::size_t length;
  };
  std::map<std::string, Storage, std::less<>> items;
};
SharedItemStore& shared_item_store();

}  // namespace platform::detail
