/*
 * Turns the text of a layout into a list of objects, each with its kind, its parent and its
 * checked properties, and one shared table of texts. Parser goes line by line: a section opens an
 * object, and the property lines after it belong to the object opened last. A value is first read
 * by its spelling alone, then checked against the type of its property and stored in 32 bits. The
 * first error ends the parse and gives a message in place of a layout. Layout::write later puts
 * the stored values on widgets, and cached_layout spares a resource its second parse.
 */
#include "layout.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <optional>

#include "font_text.h"
#include "number_ranges.h"
#include "test_hooks.h"

namespace platform::detail {

namespace {

// A value as its spelling gives it, before its property's type is considered: type says which of
// the other fields counts, and text serves both Text and Word. A Word is an unquoted name, which
// only Parent accepts.
struct Value {
  enum class Type { Number, Text, Flag, Word } type;
  std::int64_t number = 0;
  std::string text;
  bool flag = false;
};

// The result is a view into the caller's text, not a copy. The casts keep bytes from 0x80 up, as
// in UTF-8, from reaching isspace as negative numbers, for which it is undefined.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The line without its comment: '#' outside a quoted text starts one.
std::string_view strip_comment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // The character after a backslash is skipped, so that an escaped quote does not end the text
    // and a '#' after it still belongs to the text.
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

// Refuses what the syntax itself uses, besides blanks. Bytes of letters outside ASCII are not
// singled out.
bool is_name_char(char c) {
  return !std::isspace(static_cast<unsigned char>(c)) && c != '[' && c != ']' && c != '(' &&
         c != ')' && c != '=' && c != '"' && c != '#';
}

// Chooses by the first characters: a quote, then true or false, then a sign or digit, and a word
// last. `s` must be trimmed already. On failure the result is empty and `why` holds the reason, to
// which the caller adds the key.
std::optional<Value> parse_value(std::string_view s, std::string& why) {
  Value v;
  if (s.empty()) {
    why = "a value is missing";
    return std::nullopt;
  }
  if (s.front() == '"') {
    v.type = Value::Type::Text;
    std::size_t i = 1;
    // An escape loses its backslash and keeps the character after it. The loop stops at the
    // closing quote or at the end of `s`; the test after it tells the two apart.
    for (; i < s.size() && s[i] != '"'; ++i) {
      if (s[i] == '\\') {
        if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) {
          why = "bad escape in a text (only \\\" and \\\\)";
          return std::nullopt;
        }
        ++i;
      }
      v.text += s[i];
    }
    if (i >= s.size()) {
      why = "a text without its closing quote";
      return std::nullopt;
    }
    if (!trim(s.substr(i + 1)).empty()) {
      why = "unexpected characters after a text";
      return std::nullopt;
    }
    return v;
  }
  if (s == "true" || s == "false") {
    v.type = Value::Type::Flag;
    v.flag = s == "true";
    return v;
  }
  // What starts with a sign or a digit is a number or an error, never a word: a panel named 3D can
  // be given to Parent only in quotes.
  if (s.front() == '-' || s.front() == '+' || std::isdigit(static_cast<unsigned char>(s.front()))) {
    bool negative = false;
    std::string_view digits = s;
    if (digits.front() == '-' || digits.front() == '+') {
      negative = digits.front() == '-';
      digits.remove_prefix(1);
    }
    int base = 10;
    // A bare 0x is too short to count as hexadecimal: it is read as decimal, stops at the x and is
    // refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits.remove_prefix(2);
    }
    std::uint64_t n = 0;
    // Read without a sign, so a second sign fails, as does anything left over after the digits.
    // The upper bound lets the number fit the signed type, so negating it cannot overflow; the
    // lowest 64-bit number is refused for the same reason.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      why = "bad number \"" + std::string(s) + "\"";
      return std::nullopt;
    }
    v.type = Value::Type::Number;
    v.number = negative ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
    return v;
  }
  bool word = true;
  // Parentheses are let in besides the name characters so that Parent can name a group element,
  // such as NAME(2).
  for (char c : s) word = word && (is_name_char(c) || c == '(' || c == ')');
  if (word) {
    v.type = Value::Type::Word;
    v.text = std::string(s);
    return v;
  }
  why = "bad value \"" + std::string(s) + "\"";
  return std::nullopt;
}

// The stored value of `v` for a property of type `def`, checked; `text_index`
// gives a text's place in the layout's texts.
template <typename TextIndex>
std::optional<std::uint32_t> convert(const PropertyDef& def, const Value& v, std::string& why,
                                     TextIndex text_index) {
  switch (def.type) {
    case ValueType::Text:
      if (v.type != Value::Type::Text) {
        why = "expects a text in double quotes";
        return std::nullopt;
      }
      // The font is parsed only to refuse a bad one; what is stored is the text as written. A
      // blank one passes only where the property allows it.
      if (def.font && !(def.font_may_be_blank && trim(v.text).empty()) &&
          !parse_font(QString::fromStdString(v.text)).has_value()) {
        why = "bad font text \"" + v.text +
              "\" (expected \"Family, size[, bold][, italic][, underline]\")";
        return std::nullopt;
      }
      return text_index(v.text);
    case ValueType::Number:
      if (v.type != Value::Type::Number) {
        why = "expects a number";
        return std::nullopt;
      }
      if (v.number < std::numeric_limits<int>::min() ||
          v.number > std::numeric_limits<int>::max()) {
        why = "number out of range";
        return std::nullopt;
      }
      // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and the cast back to int in
      // write() and value() gives -1 again.
      return static_cast<std::uint32_t>(v.number);
    case ValueType::Colour:
      if (v.type != Value::Type::Number) {
        why = "expects a colour number (0x00BBGGRR)";
        return std::nullopt;
      }
      // A colour may be written as a signed or an unsigned 32-bit number: -2147483633 and
      // 0x8000000F store the same bits.
      if (v.number < std::numeric_limits<std::int32_t>::min() ||
          v.number > std::numeric_limits<std::uint32_t>::max()) {
        why = "colour out of range";
        return std::nullopt;
      }
      return static_cast<std::uint32_t>(v.number);
    case ValueType::Flag:
      if (v.type == Value::Type::Flag) return std::uint32_t{v.flag};
      // A number serves as a flag too, and is stored as 0 or 1 whatever its size: 5 and -1 both
      // give 1.
      if (v.type == Value::Type::Number) return std::uint32_t{v.number != 0};
      why = "expects true or false";
      return std::nullopt;
  }
  why = "bad value";
  return std::nullopt;
}

// The range a layout may give a number property, where the runtime needs one
// (number_ranges.h); nullptr when any int will do.
const NumberRange* layout_range(const Kind& kind, std::string_view key) {
  struct Entry {
    std::string_view kind;  // "" for every kind
    std::string_view key;
    const NumberRange* range;
  };
  static constexpr Entry kRanges[] = {
      {"", "Left", &kPlaceRange},
      {"", "Top", &kPlaceRange},
      {"", "Width", &kPlaceRange},
      {"", "Height", &kPlaceRange},
      {"ScrollBar", "Min", &kScrollRange},
      {"ScrollBar", "Max", &kScrollRange},
      {"ScrollBar", "SmallChange", &kScrollRange},
      {"ScrollBar", "LargeChange", &kScrollRange},
      {"Box", "shadowcoloropacity", &kPercentRange},
  };
  // Names compare exactly, upper and lower case included. A property without an entry has only the
  // bounds that convert() checks.
  for (const Entry& e : kRanges) {
    if (e.key == key && (e.kind.empty() || e.kind == kind.name)) return e.range;
  }
  return nullptr;
}

// Good for one run: run() fills the layout and hands it out, and nothing is reset for another. The
// text is held as a view, so it must outlive the run. The parse methods report an error by
// returning fail(), which leaves the message for failure() to complete.
class Parser {
 public:
  Parser(std::string_view resource, std::string_view text) : text_(text) {
    layout_ = std::make_shared<Layout>();
    layout_->resource = std::string(resource);
  }

  LayoutResult run() {
    std::string_view rest = text_;
    // A UTF-8 byte order mark would otherwise stand before the '[' of the first section and make
    // that line look like a property.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    int line_no = 0;
    while (!rest.empty() || line_no == 0) {
      const std::size_t nl = rest.find('\n');
      std::string_view line = rest.substr(0, nl);
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
      ++line_no;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      line_ = line_no;
      if (!parse_line(trim(strip_comment(line)))) return failure();
      if (rest.empty()) break;
    }
    if (layout_->objects.empty()) {
      line_ = 1;
      error_ = "no [Form NAME] section";
      return failure();
    }
    // Only once the whole text is read: a control further down can still rule out a panel declared
    // far above it.
    draw_boxes_by_panels(*layout_);
    return {layout_, {}};
  }

 private:
  bool parse_line(std::string_view line) {
    if (line.empty()) return true;
    if (line.front() == '[') return parse_section(line);
    return parse_property(line);
  }

  bool parse_section(std::string_view line) {
    // Cleared first, so that a heading without its ']' is not reported under the section before
    // it. From the next assignment on, errors name the new section.
    entry_.clear();
    if (line.back() != ']') return fail("a section must end with ']'");
    // The line starts with '[' and ends with ']', so it has at least two characters and the
    // subtraction cannot wrap.
    std::string_view inner = trim(line.substr(1, line.size() - 2));
    entry_ = "[" + std::string(inner) + "]";
    const std::size_t space = inner.find_first_of(" \t");
    if (space == std::string_view::npos) return fail("a section is [Kind Name]");
    const std::string_view kind_name = inner.substr(0, space);
    std::string_view name = trim(inner.substr(space));
    const Kind* kind = find_kind(kind_name);
    if (kind == nullptr) return fail("unknown kind \"" + std::string(kind_name) + "\"");
    if (layout_->objects.empty() && !kind->is_form) {
      return fail("the first section must be [Form NAME]");
    }
    if (!layout_->objects.empty() && kind->is_form) return fail("a second [Form] section");

    LayoutObject object;
    object.kind = kind;
    object.line = line_;
    std::string_view base = name;
    const std::size_t open = name.find('(');
    if (open != std::string_view::npos) {
      if (name.back() != ')') return fail("a group element is NAME(i)");
      base = name.substr(0, open);
      // For NAME(12) the parenthesis is at 4 and the size is 8, which leaves the 2 characters of
      // the number. An empty pair leaves none and is refused below.
      const std::string_view number = name.substr(open + 1, name.size() - open - 2);
      int index = 0;
      auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
      if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
          index < 1) {
        return fail("a group index is a whole number from 1");
      }
      if (kind->is_form) return fail("the form cannot be a group element");
      object.index = index;
    }
    if (base.empty()) return fail("a name is missing");
    // A blank is a bad character as well, so NAME (1), with a blank before its parenthesis, fails
    // here.
    for (char c : base) {
      if (!is_name_char(c)) return fail("bad character in the name \"" + std::string(base) + "\"");
    }
    object.name = std::string(base);
    // Built from the number read, not from the text: NAME(03) becomes NAME(3), so the two cannot
    // both be declared.
    object.full_name =
        object.index > 0 ? object.name + "(" + std::to_string(object.index) + ")" : object.name;
    object.qt_name = QString::fromStdString(object.full_name);
    // The form is not entered in ids: a control may have the same name, and Parent cannot find the
    // form.
    if (!kind->is_form) {
      if (layout_->ids.count(object.full_name) != 0) {
        return fail("a second control named " + object.full_name);
      }
      // A name is a single control or a group, whichever comes first: NAME after NAME(1) is
      // refused here, NAME(1) after NAME just below. The groups are noted apart because ids knows
      // their elements only by full name.
      if (object.index == 0 && groups_.count(object.name) != 0) {
        return fail(object.name + " is already a group");
      }
      if (object.index > 0 && layout_->ids.count(object.name) != 0) {
        return fail(object.name + " is already a single control");
      }
      if (object.index > 0) groups_[object.name] = true;
      // The id is the place the object takes when it is pushed below, so it must be taken before
      // the push.
      layout_->ids.emplace(object.full_name, static_cast<std::int32_t>(layout_->objects.size()));
    }
    keys_.clear();
    layout_->objects.push_back(std::move(object));
    return true;
  }

  bool parse_property(std::string_view line) {
    if (layout_->objects.empty()) return fail("a property before the first section");
    // The first '=' divides the line, so a text may hold others, as in Caption = "a=b".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("expected key = value");
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view text = trim(line.substr(eq + 1));
    LayoutObject& object = layout_->objects.back();
    if (key.empty()) return fail("a key is missing");
    const PropertyDef* def = object.kind->find(key);
    if (def == nullptr || (object.kind->is_form && key == "Parent")) {
      return fail("unknown property \"" + std::string(key) + "\" of kind " + object.kind->name);
    }
    // The key is noted as it is checked; a repeated one is an error and does not replace the
    // earlier value.
    if (!keys_.emplace(std::string(key), true).second) {
      return fail("property \"" + std::string(key) + "\" given twice");
    }
    std::string why;
    auto value = parse_value(text, why);
    if (!value) return fail(why + " for " + std::string(key));
    // Parent becomes the place of an object and does not join the properties, so write() never
    // meets it.
    if (key == "Parent") return set_parent(object, *value);
    if (value->type == Value::Type::Word) {
      return fail("bad value \"" + value->text + "\" for " + std::string(key) +
                  " (texts are in double quotes)");
    }
    auto converted =
        convert(*def, *value, why, [this](const std::string& text) { return text_index(text); });
    if (!converted) return fail(std::string(key) + " " + why);
    // A narrower check on top of convert(), which has already made sure that the number fits an
    // int.
    if (const NumberRange* range = layout_range(*object.kind, key);
        range != nullptr && def->type == ValueType::Number && !range->holds(value->number)) {
      return fail(std::string(key) + " " + std::to_string(value->number) + " out of range (" +
                  std::to_string(range->lo) + " to " + std::to_string(range->hi) + ")");
    }
    const int number = static_cast<int>(*converted);
    // The form's size is noted in the layout as well as kept among its properties, so it can be
    // read without a search.
    if (object.kind->is_form && key == "Width") layout_->design_width = number;
    if (object.kind->is_form && key == "Height") layout_->design_height = number;
    object.properties.push_back({def, *converted});
    return true;
  }

  bool set_parent(LayoutObject& object, const Value& value) {
    if (value.type != Value::Type::Word && value.type != Value::Type::Text) {
      return fail("Parent names a panel declared above");
    }
    auto it = layout_->ids.find(value.text);
    const std::int32_t self = static_cast<std::int32_t>(layout_->objects.size() - 1);
    // The object is in ids already while its properties are read, so a panel naming itself would
    // be found: the comparison refuses that. A parent thus comes before its controls, and no chain
    // of parents can form a circle.
    if (it == layout_->ids.end() || it->second >= self) {
      return fail("Parent \"" + value.text + "\" is not a panel declared above");
    }
    if (!layout_->objects[static_cast<std::size_t>(it->second)].kind->is_panel) {
      return fail("Parent \"" + value.text + "\" is not a panel");
    }
    object.parent = it->second;
    object.qt_parent_name = layout_->objects[static_cast<std::size_t>(it->second)].qt_name;
    return true;
  }

  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  LayoutResult failure() const {
    std::string text = "layout \"" + layout_->resource + "\", line " + std::to_string(line_);
    if (!entry_.empty()) text += ", " + entry_;
    text += ": " + error_;
    return {nullptr, std::move(text)};
  }

  // Equal texts share one entry. The index offered is the size before the push, which is the place
  // a new text then takes; a text known already keeps its first index.
  std::uint32_t text_index(const std::string& text) {
    auto [it, added] =
        text_indices_.emplace(text, static_cast<std::uint32_t>(layout_->texts.size()));
    if (added) layout_->texts.push_back(QString::fromStdString(text));
    return it->second;
  }

  std::string_view text_;
  std::shared_ptr<Layout> layout_;
  std::unordered_map<std::string, std::uint32_t> text_indices_;
  // This map and the next serve as sets: only the presence of a key counts, never its flag.
  std::map<std::string, bool, std::less<>> groups_;
  std::map<std::string, bool, std::less<>> keys_;
  std::string entry_;
  std::string error_;
  int line_ = 0;
};

bool& boxes_drawn_by_panels() {
  static bool drawn = true;
  return drawn;
}

}  // namespace

// A panel whose controls are all boxes draws them (box_cell.h): those boxes
// become the kind's drawn variant, their properties that kind's.
void draw_boxes_by_panels(Layout& layout) {
  if (!boxes_drawn_by_panels()) return;
  std::vector<bool> all_drawn(layout.objects.size(), false);
  // Object 0, the form, is left out. Each panel starts as a candidate, and the next loop strikes
  // it at the first control whose kind has no drawn variant. If panel 1 holds boxes 2 and 3 and
  // such a control 4, all three keep their kinds. Only controls directly on the panel count for
  // it.
  for (std::size_t i = 1; i < layout.objects.size(); ++i) {
    all_drawn[i] = layout.objects[i].kind->is_panel;
  }
  std::vector<bool> holds_any(layout.objects.size(), false);
  for (const LayoutObject& o : layout.objects) {
    if (o.parent < 0) continue;
    const auto p = static_cast<std::size_t>(o.parent);
    holds_any[p] = true;
    if (o.kind->drawn_by_panel == nullptr) all_drawn[p] = false;
  }
  for (LayoutObject& o : layout.objects) {
    if (o.parent < 0) continue;
    const auto p = static_cast<std::size_t>(o.parent);
    if (!all_drawn[p] || !holds_any[p]) continue;
    o.kind = o.kind->drawn_by_panel;
    // Looked up again by name, because a def carries the accessors and index of its own kind's
    // class: written through the old one, the value could go to the setter of another class.
    for (LayoutProperty& property : o.properties) property.def = o.kind->find(property.def->name);
  }
}

// Counts for layouts parsed from now on. One already in the cache keeps its kinds until
// forget_cached_layouts() drops it.
void set_boxes_drawn_by_panels(bool drawn) {
  boxes_drawn_by_panels() = drawn;
}

void Layout::write(QObject* object, const LayoutProperty& p) const {
  switch (p.def->type) {
    case ValueType::Text:
      // The setter gets the layout's own text, not a copy. Qt's argument array takes plain void
      // pointers, hence the cast; the text serves later writes too, so a setter must only read it.
      p.def->write_raw(object, const_cast<QString*>(&texts[p.value]));
      return;
    case ValueType::Number: {
      int v = static_cast<int>(p.value);
      p.def->write_raw(object, &v);
      return;
    }
    case ValueType::Colour: {
      uint v = p.value;
      p.def->write_raw(object, &v);
      return;
    }
    case ValueType::Flag: {
      bool v = p.value != 0;
      p.def->write_raw(object, &v);
      return;
    }
  }
}

// Each branch returns the exact C++ type of its property, since PropertyDef::write passes the
// variant's data on without converting it. An int in place of a bool would be read wrongly there.
QVariant Layout::value(const LayoutProperty& p) const {
  switch (p.def->type) {
    case ValueType::Text:
      return texts[p.value];
    case ValueType::Number:
      return static_cast<int>(p.value);
    case ValueType::Colour:
      return static_cast<uint>(p.value);
    case ValueType::Flag:
      return p.value != 0;
  }
  return {};
}

LayoutResult parse_layout(std::string_view resource, std::string_view text) {
  return Parser(resource, text).run();
}

namespace {
std::unordered_map<const unsigned char*, LayoutResult>& layout_cache() {
  static std::unordered_map<const unsigned char*, LayoutResult> cache;
  return cache;
}
}  // namespace

// Layouts handed out before live on with whoever shares them. The next request parses anew and
// gives a layout at another address, which KeptForms::take treats as a different one, even for the
// same text.
void forget_cached_layouts() {
  layout_cache().clear();
}

LayoutResult cached_layout(const Resource& resource) {
  // Keyed by the resource's bytes: each module's table is fixed while it is loaded,
  // and form libraries stay loaded until the process ends.
  auto& cache = layout_cache();
  // The address alone decides; neither the size nor the contents are compared.
  auto it = cache.find(resource.data);
  if (it != cache.end()) return it->second;
  // Errors name the file a person edits, where the table knows it.
  LayoutResult result =
      parse_layout(resource.file != nullptr ? resource.file : resource.name,
                   std::string_view(reinterpret_cast<const char*>(resource.data), resource.size));
  // A failure is kept as well, so a bad layout gives the same message at each request without
  // being parsed again.
  cache.emplace(resource.data, result);
  return result;
}

}  // namespace platform::detail
