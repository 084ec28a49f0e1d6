#pragma once

// The four value types of the runtime's properties and the conversions between
// them that vismarc/formrt/form.h documents (a text read as a number, a colour written
// as a number, ...). Qt types stand for them inside: QString, int, uint, bool.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/internal_api.h"
#include "base/result.h"

namespace platform::detail {

enum class ValueType { Text, Number, Colour, Flag };

FORMRT_INTERNAL const char* type_name(ValueType type) noexcept;

// A value handed in by a program (set_text, set_number, ...) before conversion.
struct Input {
  ValueType type;
  std::string_view text;
  std::int64_t number = 0;
  bool flag = false;
};

// " 5" -> 5, "" -> 0, "12.7" -> 12, "-3" -> -3; "abc", "5x", "1e3" -> nothing.
FORMRT_INTERNAL std::optional<std::int64_t> parse_number(std::u16string_view text) noexcept;
FORMRT_INTERNAL std::optional<std::int64_t> parse_number(std::string_view text) noexcept;
// "True"/"False" (any case), or a number as above (0 false, else true).
FORMRT_INTERNAL std::optional<bool> parse_flag(std::u16string_view text) noexcept;

// Converts `in` to a QVariant of the property's type (QString, int, uint, bool),
// or says why it cannot be one ("\"doce\" is not a number").
FORMRT_INTERNAL Result<QVariant> to_property(const Input& in, ValueType type);

// Reads a property value of type `from` as a text, a number or a flag.
FORMRT_INTERNAL std::string read_text(const QVariant& v, ValueType from);
FORMRT_INTERNAL Result<std::int64_t> read_number(const QVariant& v, ValueType from);
FORMRT_INTERNAL Result<bool> read_flag(const QVariant& v, ValueType from);

// The type a Qt property of this meta type stands for; nothing when none does.
FORMRT_INTERNAL std::optional<ValueType> value_type_of(int meta_type_id) noexcept;

}  // namespace platform::detail
