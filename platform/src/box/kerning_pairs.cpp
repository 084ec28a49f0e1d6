#include "box/kerning_pairs.h"

#include <cmath>

namespace platform::detail {
namespace {

std::uint16_t u16(const QByteArray& t, int at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(t[at]) << 8) |
                                    static_cast<unsigned char>(t[at + 1]));
}

constexpr int kPairBytes = 6;  // left, right, value

}  // namespace

KerningPairs::KerningPairs(QByteArray kern) : table_(std::move(kern)) {
  // Version 0: version, count of subtables; each subtable: version, length,
  // coverage (format in the high byte, bit 0 horizontal, bit 1 minimum,
  // bit 2 cross-stream), then for format 0 the pair count and three search
  // fields before the pairs, sorted by (left, right).
  const int size = static_cast<int>(table_.size());
  if (size < 4 || u16(table_, 0) != 0) {
    table_.clear();
    return;
  }
  const int subtables = u16(table_, 2);
  int at = 4;
  for (int i = 0; i < subtables && at + 6 <= size; ++i) {
    const int length = u16(table_, at + 2);
    const std::uint16_t coverage = u16(table_, at + 4);
    const bool horizontal_format0 = (coverage & 0xFF07u) == 0x0001u;
    if (horizontal_format0 && at + 14 <= size) {
      const int count = u16(table_, at + 6);
      const int first = at + 14;
      // The length field is 16 bits and overflows in large tables: the pair
      // count is what holds, bounded by the table.
      if (first + count * kPairBytes <= size) {
        pairs_at_ = first;
        count_ = count;
        return;
      }
      break;
    }
    if (length < 6) break;
    at += length;
  }
  table_.clear();
}

std::int16_t KerningPairs::value(std::uint16_t left, std::uint16_t right) const {
  const std::uint32_t key = (std::uint32_t(left) << 16) | right;
  int lo = 0, hi = count_;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const int at = pairs_at_ + mid * kPairBytes;
    const std::uint32_t k = (std::uint32_t(u16(table_, at)) << 16) | u16(table_, at + 2);
    if (k == key) return static_cast<std::int16_t>(u16(table_, at + 4));
    if (k < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return 0;
}

std::int32_t scaled_kerning(std::int16_t value, qreal pixel_size, int units_per_em) {
  if (units_per_em <= 0) return 0;
  // The shaper's scale is the pixel size in 26.6; its multiplier is that in
  // 16.16 per font unit, truncated, and each value is rounded half up.
  const std::int64_t scale = std::llround(pixel_size * 64);
  const std::int64_t mult = (scale << 16) / units_per_em;
  return static_cast<std::int32_t>((std::int64_t(value) * mult + 32768) >> 16);
}

}  // namespace platform::detail
