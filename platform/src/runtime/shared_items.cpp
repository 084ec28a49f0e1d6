// Shared parameter items: one storage per name in the process.

#include <map>
#include <memory>
#include <string>

#include "base/report.h"
#include "runtime/shared_item_store.h"
#include "vismarc/formrt/shared.h"

namespace platform {

using detail::SharedItemStore;

// The first call for a name fixes its length and fill; a later call with the same length gets the
// same bytes as they now stand, its own fill ignored. A different length is reported and gives
// nullptr.
char* bind_shared(std::string_view name, std::size_t length, char fill, Where where) {
  auto& m = detail::shared_item_store().items;
  auto it = m.find(name);
  if (it == m.end()) {
    // A zero length still gets one byte to point at, while the recorded length stays 0 for later
    // comparisons.
    SharedItemStore::Storage s{std::make_unique<char[]>(length == 0 ? 1 : length), length};
    std::memset(s.bytes.get(), fill, length);
    it = m.emplace(std::string(name), std::move(s)).first;
    return it->second.bytes.get();
  }
  if (it->second.length != length) {
    detail::report("shared item " + std::string(name) + " declared with length " +
                       std::to_string(length) + " but bound with length " +
                       std::to_string(it->second.length) + "; not bound",
                   where);
    return nullptr;
  }
  return it->second.bytes.get();
}

}  // namespace platform
