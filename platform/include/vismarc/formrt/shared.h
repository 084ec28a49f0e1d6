#pragma once

// Shared parameter items: storage that a caller and a form program both declare
// under one name and that the runtime gives them once per process.
//
//   platform::SharedItem fecha{"FECHA-LINK", 8};
//   fecha.bind();              // on the program's first entry
//   fecha.bytes()[0] = '0';    // the same bytes every declarer of FECHA-LINK sees
//
// The first declaration of a name creates its storage, filled with the
// declarer's fill byte; later ones must give the same length. A mismatch is
// reported, binds nothing, and leaves the item on private storage of its own so
// the program keeps working on its own copy.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "vismarc/formrt/export.h"
#include "vismarc/formrt/form.h"

namespace platform {

// Returns the process-wide storage of `name`, creating it with `length` bytes of
// `fill`; nullptr, after reporting, when the name exists with another length.
FORMRT_API char* bind_shared(std::string_view name, std::size_t length, char fill,
                             Where where = Where::current());

class SharedItem {
 public:
  // `fill` is what a new storage starts with: '0' for digit fields, 0 for binary.
  SharedItem(std::string_view name, std::size_t length, char fill = '0')
      : name_(name), own_(length, fill), fill_(fill) {}

  // Idempotent: a bound item stays bound while the process lives.
  void bind(Where where = Where::current()) {
    if (shared_ != nullptr) return;
    shared_ = bind_shared(name_, own_.size(), fill_, where);
  }
  // True once bound to the process-wide storage; false before bind() and after
  // a refused one.
  bool shared() const noexcept { return shared_ != nullptr; }

  // The item's bytes, always its declared length: the shared storage once
  // bound, the item's own copy until then.
  std::span<char> bytes() noexcept { return {shared_ ? shared_ : own_.data(), own_.size()}; }
  std::span<const char> bytes() const noexcept {
    return {shared_ ? shared_ : own_.data(), own_.size()};
  }
  std::string_view text() const noexcept { return {bytes().data(), bytes().size()}; }
  std::string_view name() const noexcept { return name_; }

 private:
  std::string_view name_;
  std::vector<char> own_;
  char fill_;
  char* shared_ = nullptr;
};

// A signed 32-bit binary item in native byte order (LEFT-LINK and its kind).
class SharedInt32 {
 public:
  explicit SharedInt32(std::string_view name) : item_(name, sizeof(std::int32_t), 0) {}

  void bind(Where where = Where::current()) { item_.bind(where); }
  bool shared() const noexcept { return item_.shared(); }

  // The value in native byte order, read from or written to the item's bytes.
  std::int32_t get() const noexcept {
    std::int32_t v;
    std::memcpy(&v, item_.bytes().data(), sizeof v);
    return v;
  }
  void set(std::int32_t v) noexcept { std::memcpy(item_.bytes().data(), &v, sizeof v); }

 private:
  SharedItem item_;
};

}  // namespace platform
