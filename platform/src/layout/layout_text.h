#pragma once

// How a layout's lines and values are read, before any kind or property is
// known: trimming, comments, names, and the value as written.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace platform::detail::layout_text {

// A value as written, before its property's type is known. Its text is a view
// of the layout, or of the reader's scratch copy when escapes were undone.
struct Value {
  enum class Type { Number, Text, Flag, Word } type = Type::Word;
  std::int64_t number = 0;
  std::string_view text;
  bool flag = false;
  bool unescaped = false;  // text lies in the scratch copy
};

std::string_view trim(std::string_view s);
std::string_view strip_comment(std::string_view line);
bool is_name_char(char c);
bool is_digit(char c);
// The value written as `s`, or why it is none. A text whose escapes are undone
// is read into `scratch`; other texts stay views of `s`.
Result<Value> parse_value(std::string_view s, std::string& scratch);

}  // namespace platform::detail::layout_text
