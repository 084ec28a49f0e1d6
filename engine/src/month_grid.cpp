#include "engine/month_grid.h"

namespace engine {
namespace {

constexpr std::array<Caption, 100> make_captions() noexcept {
  std::array<Caption, 100> t{};
  for (int n = 0; n < 100; ++n) {
    t[n] = {n < 10 ? ' ' : static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  }
  return t;
}
// Every caption a grid can show: days 1..31, weeks 1..53, and " 0".
constexpr std::array<Caption, 100> kCaptions = make_captions();

}  // namespace

Caption two_char_caption(int n) noexcept {
  const unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  return kCaptions[u % 100];
}

}  // namespace engine
