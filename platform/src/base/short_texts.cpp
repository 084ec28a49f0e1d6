/*
 * Looks a short ASCII text up by a 64-bit key packed from its bytes and converts it on a miss;
 * other texts are converted at every call and never kept.
 */
#include "base/short_texts.h"

namespace platform::detail {

QString ShortTexts::text(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kMaxBytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  // The bytes and their count in one word: the count tells "1" from "1\0".
  std::uint64_t key = bytes.size();
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // "12" gives 0x023132; seven bytes and the count just fill the word.
    key = key << 8 | byte;
  }
  auto it = texts_.constFind(key);
  if (it != texts_.constEnd()) return *it;
  if (texts_.size() >= kMaxTexts) texts_.clear();
  return *texts_.insert(key,
                        QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace platform::detail
