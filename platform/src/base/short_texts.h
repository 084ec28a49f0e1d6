#pragma once

// Short ASCII texts that programs write again and again (a grid's day and
// week numbers, " 1" to "53"), each kept as one QString: a write shares it
// instead of converting the bytes into a new string, and the text it replaces
// is seldom the last holder, so neither an allocation nor a free is made.

#include <QHash>
#include <QString>
#include <cstdint>
#include <string_view>

#include "base/internal_api.h"

namespace platform::detail {

class FORMRT_INTERNAL ShortTexts {
 public:
  // Texts of up to this many bytes are kept.
  static constexpr std::size_t kMaxBytes = 7;

  // The text of `bytes` (UTF-8), shared where it is short and ASCII.
  QString text(std::string_view bytes);
  qsizetype count() const { return texts_.size(); }
  void clear() { texts_.clear(); }

 private:
  // Bounded: a program writing ever new short texts (a clock's seconds) must
  // not grow it. A grid needs some sixty.
  static constexpr qsizetype kMaxTexts = 256;

  QHash<std::uint64_t, QString> texts_;
};

// The session's: they go with the session.
ShortTexts& short_texts();

}  // namespace platform::detail
