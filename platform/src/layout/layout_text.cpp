/*
 * Splits a layout's lines into their smallest parts without knowing any kind or property. A line
 * loses its comment and outer white space, and what stands as a value is sorted by its first
 * character or spelling into text, flag, number or word. Results are views wherever possible, so
 * the layout's text, and the scratch string for texts with escapes, must outlive them.
 */
#include "layout/layout_text.h"

#include <charconv>
#include <limits>

namespace platform::detail::layout_text {

namespace {

// The C locale's white space: layouts are read the same whatever locale the
// application runs in.
constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// The line without its comment: '#' outside a quoted text starts one.
std::string_view strip_comment(std::string_view line) {
  // Most lines hold no '#', or none after a quote: then no walk is needed.
  const std::size_t hash = line.find('#');
  if (hash == std::string_view::npos) return line;
  // With no quote before it, the first '#' cannot lie inside a text.
  if (line.substr(0, hash).find('"') == std::string_view::npos) return line.substr(0, hash);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\') {
      // The escaped character is skipped, so \" does not end the text. In "a\"#b" # c the first
      // '#' is still quoted and the second starts the comment.
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

bool is_name_char(char c) {
  return !is_space(c) && c != '[' && c != ']' && c != '(' && c != ')' && c != '=' && c != '"' &&
         c != '#';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

namespace {

// A text in double quotes, `s` starting at its opening quote.
Result<Value> parse_text(std::string_view s, std::string& scratch) {
  Value v;
  v.type = Value::Type::Text;
  std::size_t i = 1;
  bool escaped = false;
  for (; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] == '\\') {
      if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) {
        return Failure{"bad escape in a text (only \\\" and \\\\)"};
      }
      escaped = true;
      ++i;
    }
  }
  // Here i stands on the closing quote, or at the end when there is none.
  if (i >= s.size()) return Failure{"a text without its closing quote"};
  if (!trim(s.substr(i + 1)).empty()) return Failure{"unexpected characters after a text"};
  v.text = s.substr(1, i - 1);
  if (escaped) {
    scratch.clear();
    for (std::size_t k = 0; k < v.text.size(); ++k) {
      // Each backslash is known to have a quote or backslash after it, as the loop above refused
      // any other.
      if (v.text[k] == '\\') ++k;
      scratch += v.text[k];
    }
    // This view holds only until scratch is next changed.
    v.text = scratch;
    v.unescaped = true;
  }
  return v;
}

// A whole number with its sign, decimal or 0x hexadecimal, within an int64.
Result<Value> parse_whole_number(std::string_view s) {
  bool negative = false;
  std::string_view digits = s;
  if (digits.front() == '-' || digits.front() == '+') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  // A bare "0x" stays decimal, stops at the x and is refused.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  std::uint64_t n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, base);
  // The sign is already off, so a second one, as in "--5", fails as a digit. The bound holds for
  // both signs: negating cannot overflow, and the lowest int64 is refused.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
      n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return Failure{"bad number \"" + std::string(s) + "\""};
  }
  Value v;
  v.type = Value::Type::Number;
  v.number = negative ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
  return v;
}

}  // namespace

Result<Value> parse_value(std::string_view s, std::string& scratch) {
  if (s.empty()) return Failure{"a value is missing"};
  if (s.front() == '"') return parse_text(s, scratch);
  if (s == "true" || s == "false") {
    Value v;
    v.type = Value::Type::Flag;
    v.flag = s == "true";
    return v;
  }
  // Decided by the first character alone, so "3D" is a bad number and not a word.
  if (s.front() == '-' || s.front() == '+' || is_digit(s.front())) return parse_whole_number(s);
  bool word = true;
  // Parentheses are allowed here beyond the name characters, so an element such as Box-F1(3) is
  // one word.
  for (char c : s) word = word && (is_name_char(c) || c == '(' || c == ')');
  if (!word) return Failure{"bad value \"" + std::string(s) + "\""};
  Value v;
  v.type = Value::Type::Word;
  v.text = s;
  return v;
}

}  // namespace platform::detail::layout_text
