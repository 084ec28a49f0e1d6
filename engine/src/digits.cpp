#include "engine/digits.h"

namespace engine {
namespace {

// The low four bits are the digit; a nibble above 9 reads as 0 so that every
// character, digit or not, yields 0..9.
constexpr unsigned digit_of(char c) noexcept {
  const unsigned nibble = static_cast<unsigned char>(c) & 0x0Fu;
  return nibble <= 9 ? nibble : 0;
}

}  // namespace

std::uint64_t DigitsRef::value() const noexcept {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n_; ++i) {
    v = v * 10 + digit_of(p_[i]);
  }
  return v;
}

void DigitsRef::store(std::int64_t v) noexcept {
  // Negating in unsigned arithmetic is exact also for the most negative value.
  std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  for (std::size_t i = n_; i-- > 0;) {
    p_[i] = static_cast<char>('0' + u % 10);
    u /= 10;
  }
}

bool DigitsRef::is_zero() const noexcept {
  for (std::size_t i = 0; i < n_; ++i) {
    if ((static_cast<unsigned char>(p_[i]) & 0x0Fu) != 0) {
      return false;
    }
  }
  return true;
}

void DigitsRef::assign(std::string_view text) noexcept {
  for (std::size_t i = 0; i < n_; ++i) {
    p_[i] = i < text.size() ? text[i] : ' ';
  }
}

}  // namespace engine
