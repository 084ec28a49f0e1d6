/*
 * Converts values among text, number, colour and flag in both directions: to_property turns what a
 * program hands in into the QVariant a property stores, and the read functions turn a stored
 * QVariant back. Both ways take text through the same parsers, so a text means the same number or
 * flag written as read. A text that does not parse comes back as a Failure quoting it, while
 * numbers, colours and flags convert without failing. No state is kept between calls.
 */
#include "base/value.h"

#include <limits>

namespace platform::detail {

const char* type_name(ValueType type) noexcept {
  switch (type) {
    case ValueType::Text:
      return "text";
    case ValueType::Number:
      return "number";
    case ValueType::Colour:
      return "colour";
    case ValueType::Flag:
      return "Boolean";
  }
  return "value";
}

namespace {

bool is_space(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Serves UTF-16 and UTF-8 bytes alike: a byte of a multi-byte character matches no blank, sign or
// digit, so it stops the parse and the result is nothing.
template <class Char>
std::optional<std::int64_t> parse_number_impl(std::basic_string_view<Char> s) noexcept {
  std::size_t i = 0, n = s.size();
  while (i < n && is_space(static_cast<char16_t>(s[i]))) ++i;
  while (n > i && is_space(static_cast<char16_t>(s[n - 1]))) --n;
  // Blank text is zero, not a failure, so parse_flag reads it as false.
  if (i == n) return 0;
  bool negative = false;
  if (s[i] == Char('-') || s[i] == Char('+')) {
    negative = s[i] == Char('-');
    ++i;
  }
  bool digits = false;
  std::int64_t value = 0;
  // Below this bound one more digit fits: the largest such value times ten plus 9 stays under the
  // 64-bit maximum, and its negation fits as well.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / 10 - 9;
  for (; i < n && s[i] >= Char('0') && s[i] <= Char('9'); ++i) {
    digits = true;
    if (value < kMax) value = value * 10 + (s[i] - Char('0'));  // saturates beyond 18 digits
  }
  if (i < n && s[i] == Char('.')) {
    ++i;
    for (; i < n && s[i] >= Char('0') && s[i] <= Char('9'); ++i) digits = true;  // fraction dropped
  }
  // A digit on either side of the point is enough: ".5" gives 0 and "5." gives 5, while "-", "."
  // and "5 6" give nothing.
  if (!digits || i != n) return std::nullopt;
  return negative ? -value : value;
}

// Borrows the characters of `s`, which must outlive the view and stay unchanged.
std::u16string_view view(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

int clamp_int(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

std::optional<std::int64_t> parse_number(std::u16string_view text) noexcept {
  return parse_number_impl(text);
}
std::optional<std::int64_t> parse_number(std::string_view text) noexcept {
  return parse_number_impl(text);
}

std::optional<bool> parse_flag(std::u16string_view text) noexcept {
  const QString s = QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                         static_cast<qsizetype>(text.size()))
                        .trimmed();
  if (s.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  if (s.compare(u"false", Qt::CaseInsensitive) == 0) return false;
  // Neither word matched, so "0" is false and "7" or "-2" true; "0.5" is false too, since its
  // fraction is dropped.
  if (auto n = parse_number(view(s))) return *n != 0;
  return std::nullopt;
}

namespace {

QString text_of(const Input& in) {
  return QString::fromUtf8(in.text.data(), static_cast<qsizetype>(in.text.size()));
}

QString text_property(const Input& in) {
  switch (in.type) {
    case ValueType::Text:
      return text_of(in);
    case ValueType::Number:
      return QString::number(in.number);
    case ValueType::Colour:
      // The unsigned 32-bit value, as read_text gives it: -1 becomes "4294967295".
      return QString::number(static_cast<std::uint32_t>(in.number));
    case ValueType::Flag:
      return in.flag ? QStringLiteral("True") : QStringLiteral("False");
  }
  return {};
}

// The whole number `in` stands for, as a number or a colour property stores it.
Result<std::int64_t> whole_number(const Input& in) {
  switch (in.type) {
    case ValueType::Text:
      if (auto parsed = parse_number(in.text)) return *parsed;
      return Failure{"\"" + std::string(in.text) + "\" is not a number"};
    case ValueType::Number:
    case ValueType::Colour:
      return in.number;
    case ValueType::Flag:
      return in.flag ? 1 : 0;
  }
  return Failure{"cannot convert"};
}

Result<bool> flag_property(const Input& in) {
  switch (in.type) {
    case ValueType::Text:
      if (auto f = parse_flag(view(text_of(in)))) return *f;
      return Failure{"\"" + std::string(in.text) + "\" is not a Boolean"};
    case ValueType::Number:
    case ValueType::Colour:
      return in.number != 0;
    case ValueType::Flag:
      return in.flag;
  }
  return Failure{"cannot convert"};
}

}  // namespace

Result<QVariant> to_property(const Input& in, ValueType type) {
  switch (type) {
    case ValueType::Text:
      return QVariant(text_property(in));
    case ValueType::Number:
    case ValueType::Colour: {
      Result<std::int64_t> n = whole_number(in);
      if (!n) return std::move(n).failure();
      if (type == ValueType::Colour) {
        // Keeps the low 32 bits instead of clamping, so a colour handed in as a negative number
        // keeps its bit pattern: -2147483633 is stored as 0x8000000F.
        return QVariant(static_cast<uint>(static_cast<std::uint32_t>(*n)));
      }
      // 3000000000 is stored as 2147483647; a plain cast would turn it negative.
      return QVariant(clamp_int(*n));
    }
    case ValueType::Flag: {
      Result<bool> f = flag_property(in);
      if (!f) return std::move(f).failure();
      return QVariant(*f);
    }
  }
  return Failure{"cannot convert"};
}

std::string read_text(const QVariant& v, ValueType from) {
  switch (from) {
    case ValueType::Text:
      return v.toString().toStdString();
    case ValueType::Number:
      return std::to_string(v.toLongLong());
    case ValueType::Colour:
      return std::to_string(v.toUInt());
    case ValueType::Flag:
      // parse_flag takes both words back, so a flag survives being read as text and written again.
      return v.toBool() ? "True" : "False";
  }
  return {};
}

Result<std::int64_t> read_number(const QVariant& v, ValueType from) {
  switch (from) {
    case ValueType::Text: {
      const QString s = v.toString();
      if (auto n = parse_number(view(s))) return *n;
      return Failure{"\"" + s.toStdString() + "\" is not a number"};
    }
    case ValueType::Number:
      return v.toLongLong();
    case ValueType::Colour:
      // Widened from unsigned, so a colour with its top bit set reads as a positive number:
      // 0x8000000F gives 2147483663.
      return static_cast<std::int64_t>(v.toUInt());
    case ValueType::Flag:
      return v.toBool() ? 1 : 0;
  }
  return Failure{"cannot convert"};
}

Result<bool> read_flag(const QVariant& v, ValueType from) {
  switch (from) {
    case ValueType::Text: {
      const QString s = v.toString();
      if (auto f = parse_flag(view(s))) return *f;
      return Failure{"\"" + s.toStdString() + "\" is not a Boolean"};
    }
    case ValueType::Number:
      return v.toLongLong() != 0;
    case ValueType::Colour:
      return v.toUInt() != 0;
    case ValueType::Flag:
      return v.toBool();
  }
  return Failure{"cannot convert"};
}

// Signedness decides among the integers listed: signed ones are numbers, unsigned ones colours. A
// type not listed, double for one, gives nothing.
std::optional<ValueType> value_type_of(int id) noexcept {
  switch (id) {
    case QMetaType::QString:
      return ValueType::Text;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
      return ValueType::Number;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return ValueType::Colour;
    case QMetaType::Bool:
      return ValueType::Flag;
    default:
      return std::nullopt;
  }
}

}  // namespace platform::detail
