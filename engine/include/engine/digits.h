#pragma once

// Fixed-width decimal digit fields, where their characters are observable: the
// bytes of shared items (FECHA-LINK is DDMMYYYY), captions and texts.
//
//   char year[4] = {'9','9','9','9'};
//   engine::DigitsRef y{year};
//   y.store(y.value() + 1);    // "0000": only the last four digits are kept
//   y.store(-1);               // "0001": the sign is dropped
//
// Reading looks at each character's low four bits only, so that a blank counts
// as a zero, as in every digit field the dialogs share with their callers:
// '0'..'9' read as 0..9, a blank (0x20) as 0. A low nibble above 9 (':' to '?',
// or letters such as 'J') reads as 0, so a field holding anything at all yields
// a value in 0 .. 10^N - 1 and can be used as a bounded index after a range test.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// A view of N characters somewhere else (a shared item, a working field).
class DigitsRef {
 public:
  constexpr DigitsRef(char* first, std::size_t count) noexcept : p_(first), n_(count) {}
  template <std::size_t N>
  constexpr DigitsRef(char (&chars)[N]) noexcept : p_(chars), n_(N) {}
  constexpr DigitsRef(std::span<char> chars) noexcept : p_(chars.data()), n_(chars.size()) {}

  constexpr std::size_t size() const noexcept { return n_; }
  // 0 .. 10^size - 1, as described above (fields of up to 19 characters).
  std::uint64_t value() const noexcept;
  // Keeps the last size() digits of |v|, zero-padded.
  void store(std::int64_t v) noexcept;
  // True when every character's low four bits are zero ("0000", "    ", "0 0 ").
  bool is_zero() const noexcept;
  std::string_view text() const noexcept { return {p_, n_}; }
  // Copies `text` in, cut or blank-padded to size().
  void assign(std::string_view text) noexcept;

 private:
  char* p_;
  std::size_t n_;
};

// A digit field that owns its characters (working storage).
template <std::size_t N>
class Digits {
 public:
  constexpr Digits() noexcept { chars_.fill('0'); }
  explicit Digits(std::int64_t v) noexcept : Digits() { ref().store(v); }

  DigitsRef ref() noexcept { return {chars_.data(), N}; }
  std::uint64_t value() const noexcept { return const_cast<Digits*>(this)->ref().value(); }
  void store(std::int64_t v) noexcept { ref().store(v); }
  bool is_zero() const noexcept { return const_cast<Digits*>(this)->ref().is_zero(); }
  std::string_view text() const noexcept { return {chars_.data(), N}; }

 private:
  std::array<char, N> chars_;
};

}  // namespace engine
