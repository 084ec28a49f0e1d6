/*
 * Turns a layout's text into a Layout, and hands its stored property values to controls.
 * parse_layout() runs a Parser line by line: a section line opens an object, and the property
 * lines after it are checked against its kind's table and gathered until the next section or the
 * end of the text. The first failure stops the read and is reported with its line. A value is kept
 * as 32 bits with its kind code and slot, a text as an index into the layout's texts;
 * Layout::write(), holds() and value() turn the bits back into the property's type.
 */
#include "layout/layout.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_set>

#include "base/font_text.h"
#include "base/number_ranges.h"
#include "base/test_hooks.h"
#include "layout/kind_registry.h"
#include "layout/layout_text.h"

namespace platform::detail {

namespace {

using layout_text::is_name_char;
using layout_text::parse_value;
using layout_text::strip_comment;
using layout_text::trim;
using layout_text::Value;

// Holds the state of one read, so run() is for a single call: a second would meet the objects and
// ids of the first.
class Parser {
 public:
  // `text` is not copied: text_indices_, groups_ and entry_ point into it, so it must outlive the
  // parser.
  Parser(std::string_view resource, std::string_view text) : text_(text) {
    layout_ = std::make_shared<Layout>();
    layout_->resource = std::string(resource);
    properties_.reserve(64);
    text_indices_.reserve(256);
    // Every section opens with '[': counting them all (a few more in texts and
    // comments) spares the objects and their ids growing one by one.
    const auto sections = static_cast<std::size_t>(std::count(text.begin(), text.end(), '['));
    layout_->objects.reserve(sections);
    layout_->ids.reserve(sections);
  }

  LayoutResult run() {
    std::string_view rest = text_;
    // A UTF-8 byte order mark would otherwise stand before the '[' of the first section, and the
    // line would be taken for a property.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    int line_no = 0;
    while (!rest.empty() || line_no == 0) {
      const std::size_t nl = rest.find('\n');
      std::string_view line = rest.substr(0, nl);
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
      ++line_no;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      line_ = line_no;
      if (Status read = parse_line(trim(strip_comment(line))); !read) return failure(read.why());
      if (rest.empty()) break;
    }
    if (layout_->objects.empty()) {
      line_ = 1;
      return failure("no [Form NAME] section");
    }
    // No further section line comes to close the last one, so its properties are handed over here.
    end_section();
    return std::shared_ptr<const Layout>(layout_);
  }

 private:
  // Sections of one kind give their keys mostly in the same order: the key
  // that followed a property the last time is tried before the hash table.
  struct KeyOrder {
    const Kind* kind;
    const PropertyDef* first = nullptr;
    std::vector<const PropertyDef*> next;  // by slot
  };

  // `line` comes without its comment and outer blanks, so an empty one is skipped as holding
  // nothing.
  Status parse_line(std::string_view line) {
    if (line.empty()) return kDone;
    if (line.front() == '[') return parse_section(line);
    return parse_property(line);
  }

  Status parse_section(std::string_view line) {
    // Dropped first, so that a section line without its ']' is not reported under the section
    // before it.
    entry_.reset();
    if (line.back() != ']') return fail("a section must end with ']'");
    std::string_view inner = trim(line.substr(1, line.size() - 2));
    entry_ = inner;
    const std::size_t space = inner.find_first_of(" \t");
    if (space == std::string_view::npos) return fail("a section is [Kind Name]");
    const std::string_view kind_name = inner.substr(0, space);
    const Kind* kind = find_kind(kind_name);
    if (kind == nullptr) return fail("unknown kind \"" + std::string(kind_name) + "\"");
    // With the check below, this keeps the form at objects[0] and nowhere else.
    if (layout_->objects.empty() && !kind->is_form) {
      return fail("the first section must be [Form NAME]");
    }
    if (!layout_->objects.empty() && kind->is_form) return fail("a second [Form] section");

    LayoutObject object;
    object.kind = kind;
    object.line = line_;
    const Result<std::string_view> base = read_name(trim(inner.substr(space)), object);
    if (!base) return base.failure();
    // The form gets no id: a control may share its name, and no Parent can name it.
    if (!kind->is_form) {
      if (Status unique = claim_name(object, *base); !unique) return unique;
    }
    // Must come before push_back: end_section() gives the gathered properties to objects.back(),
    // which is still the previous section's object here.
    end_section();
    ++section_;
    // Grows to the longest table met and is not cleared between sections; older marks simply carry
    // smaller section numbers.
    if (given_.size() < kind->properties.size()) given_.resize(kind->properties.size(), 0);
    // Looked up anew for each section, as a new entry in orders_ may move the others and leave an
    // old pointer dangling.
    order_ = &key_order(*kind);
    last_def_ = nullptr;
    layout_->objects.push_back(std::move(object));
    return kDone;
  }

  // The object's name and group index from its section's NAME or NAME(i);
  // gives NAME as it stands in the layout.
  Result<std::string_view> read_name(std::string_view name, LayoutObject& object) {
    std::string_view base = name;
    const std::size_t open = name.find('(');
    if (open != std::string_view::npos) {
      if (name.back() != ')') return fail("a group element is NAME(i)");
      base = name.substr(0, open);
      // For Row(12) the size is 7 and open is 3, so the number is the 7 - 3 - 2 = 2 characters
      // between the brackets.
      const std::string_view number = name.substr(open + 1, name.size() - open - 2);
      int index = 0;
      auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
      // from_chars stops at the first character it cannot use, so the end is compared too: 3x is
      // refused, as are an empty number, one too large for an int, and 0.
      if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
          index < 1) {
        return fail("a group index is a whole number from 1");
      }
      if (object.kind->is_form) return fail("the form cannot be a group element");
      object.index = index;
    }
    if (base.empty()) return fail("a name is missing");
    for (char c : base) {
      if (!is_name_char(c)) return fail("bad character in the name \"" + std::string(base) + "\"");
    }
    object.name = std::string(base);
    // Built from the parsed index, not from its spelling: Row(01) and Row(1) both become Row(1),
    // so claim_name() finds the second to be a duplicate.
    object.full_name =
        object.index > 0 ? object.name + "(" + std::to_string(object.index) + ")" : object.name;
    object.qt_name = QString::fromStdString(object.full_name);
    return base;
  }

  // Gives a control its id, once its name is known to name no other control
  // and no group is named as a single control or the other way round.
  Status claim_name(const LayoutObject& object, std::string_view base) {
    if (layout_->ids.count(object.full_name) != 0) {
      return fail("a second control named " + object.full_name);
    }
    // Group elements are in ids as Row(1), not as Row, so a single Row after them is found only
    // through groups_. The other way round, ids itself holds the single Row.
    if (object.index == 0 && groups_.count(base) != 0) {
      return fail(object.name + " is already a group");
    }
    if (object.index > 0 && layout_->ids.count(object.name) != 0) {
      return fail(object.name + " is already a single control");
    }
    if (object.index > 0) groups_.insert(base);
    // The index the object is about to have: parse_section() appends it with no other object in
    // between.
    layout_->ids.emplace(object.full_name, static_cast<std::int32_t>(layout_->objects.size()));
    return kDone;
  }

  Status parse_property(std::string_view line) {
    if (layout_->objects.empty()) return fail("a property before the first section");
    // The first '=' splits the line, so a text value may hold more of them.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("expected key = value");
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view text = trim(line.substr(eq + 1));
    LayoutObject& object = layout_->objects.back();
    if (key.empty()) return fail("a key is missing");
    const PropertyDef* def = find_property(*object.kind, key);
    if (def == nullptr || (object.kind->is_form && def->parent)) {
      return fail("unknown property \"" + std::string(key) + "\" of kind " + object.kind->name);
    }
    // A mark equal to section_ means a repeat: Left in section 3 leaves a 3, a second Left there
    // finds it and fails, while section 4 finds 3, not 4, and goes on.
    std::uint32_t& given = given_[static_cast<std::size_t>(def->slot)];
    if (given == section_) return fail("property \"" + std::string(key) + "\" given twice");
    given = section_;
    const Result<Value> parsed = parse_value(text, scratch_);
    if (!parsed) return fail(parsed.why() + " for " + std::string(key));
    const Value& value = *parsed;
    // Ahead of the Word check, as a panel may be named without quotes. Parent goes into the object
    // itself and gets no entry in properties_.
    if (def->parent) return set_parent(object, value);
    if (value.type == Value::Type::Word) {
      return fail("bad value \"" + std::string(value.text) + "\" for " + std::string(key) +
                  " (texts are in double quotes)");
    }
    const Result<std::uint32_t> stored = convert(*def, value);
    if (!stored) return fail(std::string(key) + " " + stored.why());
    const std::uint32_t converted = *stored;
    // convert() has only made sure that the number fits an int; this is the further limit some
    // properties have.
    if (const NumberRange* range = def->layout_range;
        range != nullptr && def->type == ValueType::Number && !range->holds(value.number)) {
      return fail(std::string(key) + " " + std::to_string(value.number) + " out of range (" +
                  std::to_string(range->lo) + " to " + std::to_string(range->hi) + ")");
    }
    if (object.kind->is_form) {
      // The form's size is kept in the layout as well as among the form's properties.
      const int number = static_cast<int>(converted);
      if (key == "Width") layout_->design_width = number;
      if (key == "Height") layout_->design_height = number;
    }
    properties_.push_back({object.kind->code, 0, static_cast<std::uint16_t>(def->slot), converted});
    return kDone;
  }

  // The property `key` of `kind`, or nullptr. Inline in the loop over the
  // properties, as convert(): the compiler left both out of it, which cost a
  // thirtieth of a layout's read.
  [[gnu::always_inline]] const PropertyDef* find_property(const Kind& kind, std::string_view key) {
    // After a section giving Left, Top, Width, `first` is Left and the entry at Left's slot is
    // Top, so the next section of that kind in the same order needs no hash lookup. `guess` is a
    // reference: a miss overwrites it with the key really found, while an unknown key leaves it
    // alone.
    const PropertyDef*& guess = last_def_ != nullptr
                                    ? order_->next[static_cast<std::size_t>(last_def_->slot)]
                                    : order_->first;
    const PropertyDef* def = guess;
    if (def == nullptr || def->name != key) {
      def = kind.find(key);
      if (def == nullptr) return nullptr;
      guess = def;
    }
    last_def_ = def;
    return def;
  }

  KeyOrder& key_order(const Kind& kind) {
    for (KeyOrder& order : orders_) {
      if (order.kind == &kind) return order;
    }
    KeyOrder& order = orders_.emplace_back();
    order.kind = &kind;
    // The table's size counts Parent too, so the slot of any property of the kind is a valid
    // index.
    order.next.assign(kind.properties.size(), nullptr);
    return order;
  }

  // The stored value of `v` for a property of type `def`, checked.
  [[gnu::always_inline]] Result<std::uint32_t> convert(const PropertyDef& def, const Value& v) {
    // Negative numbers wrap into the 32 bits: -5 is stored as 4294967291, and the cast to int in
    // Layout::write() gives -5 again.
    switch (def.type) {
      case ValueType::Text:
        if (v.type != Value::Type::Text) return Failure{"expects a text in double quotes"};
        return text_value(def, v);
      case ValueType::Number:
        if (v.type != Value::Type::Number) return Failure{"expects a number"};
        if (v.number < std::numeric_limits<int>::min() ||
            v.number > std::numeric_limits<int>::max()) {
          return Failure{"number out of range"};
        }
        return static_cast<std::uint32_t>(v.number);
      case ValueType::Colour:
        if (v.type != Value::Type::Number) return Failure{"expects a colour number (0x00BBGGRR)"};
        // Signed and unsigned spellings are both taken: -1 and 4294967295 store the same bits.
        if (v.number < std::numeric_limits<std::int32_t>::min() ||
            v.number > std::numeric_limits<std::uint32_t>::max()) {
          return Failure{"colour out of range"};
        }
        return static_cast<std::uint32_t>(v.number);
      case ValueType::Flag:
        if (v.type == Value::Type::Flag) return std::uint32_t{v.flag};
        // Any number but 0 counts as true and is stored as 1.
        if (v.type == Value::Type::Number) return std::uint32_t{v.number != 0};
        return Failure{"expects true or false"};
    }
    return Failure{"bad value"};
  }

  // A text's index among the layout's texts; a font text is checked.
  Result<std::uint32_t> text_value(const PropertyDef& def, const Value& v) {
    // Indexed before the check, as is_font() keeps its answers by index. A refused font ends the
    // read, so the added text is dropped with the layout.
    const std::uint32_t index = text_index(v);
    if (def.font && !(def.font_may_be_blank && trim(v.text).empty()) && !is_font(index)) {
      return Failure{"bad font text \"" + std::string(v.text) +
                     "\" (expected \"Family, size[, bold][, italic][, underline]\")"};
    }
    return index;
  }

  Status set_parent(LayoutObject& object, const Value& value) {
    if (value.type != Value::Type::Word && value.type != Value::Type::Text) {
      return fail("Parent names a panel declared above");
    }
    auto it = layout_->ids.find(value.text);
    const std::int32_t self = static_cast<std::int32_t>(layout_->objects.size() - 1);
    // The control's own id is already in ids, so the index test is what refuses a control as its
    // own parent. A parent thus always has a lower index than its child, and no cycle can form.
    if (it == layout_->ids.end() || it->second >= self) {
      return fail("Parent \"" + std::string(value.text) + "\" is not a panel declared above");
    }
    if (!layout_->objects[static_cast<std::size_t>(it->second)].kind->is_panel) {
      return fail("Parent \"" + std::string(value.text) + "\" is not a panel");
    }
    object.parent = it->second;
    object.qt_parent_name = layout_->objects[static_cast<std::size_t>(it->second)].qt_name;
    return kDone;
  }

  // Hands the properties read so far to the section they belong to, in a
  // vector of their exact number: a layout keeps them as long as it is loaded.
  void end_section() {
    if (!layout_->objects.empty()) {
      LayoutObject& object = layout_->objects.back();
      object.properties.assign(properties_.begin(), properties_.end());
      // Slot 3 sets bit 3, which is 8. Parent is not in properties_, so it sets no bit here.
      for (const LayoutProperty& p : properties_) object.given_slots |= std::uint64_t{1} << p.slot;
    }
    // clear() keeps the capacity, so the next section fills the same buffer.
    properties_.clear();
  }

  static Failure fail(std::string message) { return Failure{std::move(message)}; }

  LayoutResult failure(const std::string& why) const {
    std::string text = "layout \"" + layout_->resource + "\", line " + std::to_string(line_);
    if (entry_) text += ", [" + std::string(*entry_) + "]";
    text += ": " + why;
    return Failure{std::move(text)};
  }

  std::uint32_t text_index(const Value& v) {
    // Equal texts share one index, whichever properties give them, so each is converted and stored
    // once.
    auto it = text_indices_.find(v.text);
    if (it != text_indices_.end()) return it->second;
    // A key must outlive the scratch copy it was read into.
    const std::string_view key = v.unescaped ? unescaped_.emplace_back(v.text) : v.text;
    const auto index = static_cast<std::uint32_t>(layout_->texts.size());
    text_indices_.emplace(key, index);
    layout_->texts.push_back(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    return index;
  }

  // Whether the text at `index` is a font text; each text is asked once.
  bool is_font(std::uint32_t index) {
    // Texts that are not fonts take indices too: if the first font text has index 7, entries 0 to
    // 6 are added as NotYet along with it.
    if (fonts_.size() <= index) fonts_.resize(index + 1, FontCheck::NotYet);
    FontCheck& check = fonts_[index];
    if (check == FontCheck::NotYet) {
      check = parse_font(layout_->texts[index]).has_value() ? FontCheck::Font : FontCheck::NotFont;
    }
    return check == FontCheck::Font;
  }

  enum class FontCheck : std::uint8_t { NotYet, Font, NotFont };

  std::string_view text_;
  std::shared_ptr<Layout> layout_;
  std::unordered_map<std::string_view, std::uint32_t> text_indices_;  // keys: text_ or unescaped_
  // A deque, since adding to it does not move the strings already there, and text_indices_ holds
  // views of them.
  std::deque<std::string> unescaped_;
  // Reused by each parse_value() call, so an unescaped text read into it lasts only until the next
  // one.
  std::string scratch_;
  std::vector<FontCheck> fonts_;                 // by text index
  std::unordered_set<std::string_view> groups_;  // names in text_
  std::vector<LayoutProperty> properties_;       // of the section being read
  // By property slot: the number of the last section that gave it.
  std::vector<std::uint32_t> given_;
  // Is 1 or more once a section is open, so the 0 of a fresh given_ entry matches no section.
  std::uint32_t section_ = 0;
  std::vector<KeyOrder> orders_;
  KeyOrder* order_ = nullptr;              // of the section's kind
  const PropertyDef* last_def_ = nullptr;  // the section's last key
  std::optional<std::string_view> entry_;  // inside the section's brackets
  int line_ = 0;
};

}  // namespace

const PropertyDef& LayoutProperty::def() const {
  // A slot has meaning only within its own kind's table, so the kind code must go with it.
  return kind_of(kind).properties[slot];
}

// `p` must come from this layout, as a text's value is an index into this layout's texts. The
// value goes by address, as a QString, int, uint or bool to match def.type, and the locals last
// only for the call.
void Layout::write(ControlBase& control, const LayoutProperty& p) const {
  const PropertyDef& def = p.def();
  switch (def.type) {
    case ValueType::Text:
      def.write(control, &texts[p.value]);
      return;
    case ValueType::Number: {
      const int v = static_cast<int>(p.value);
      def.write(control, &v);
      return;
    }
    case ValueType::Colour: {
      const uint v = p.value;
      def.write(control, &v);
      return;
    }
    case ValueType::Flag: {
      const bool v = p.value != 0;
      def.write(control, &v);
      return;
    }
  }
}

bool Layout::holds(const ControlBase& control, const PropertyDef& def,
                   const LayoutProperty& p) const {
  // Parent has no row, and so nothing to compare with.
  if (def.row == nullptr) return false;
  const PropertyRow& row = *def.row;
  switch (def.type) {
    case ValueType::Text:
      return row.holds(control, &texts[p.value]);
    case ValueType::Number: {
      const int v = static_cast<int>(p.value);
      return row.holds(control, &v);
    }
    case ValueType::Colour: {
      const uint v = p.value;
      return row.holds(control, &v);
    }
    case ValueType::Flag: {
      const bool v = p.value != 0;
      return row.holds(control, &v);
    }
  }
  return false;
}

QVariant Layout::value(const LayoutProperty& p) const {
  switch (p.def().type) {
    case ValueType::Text:
      return texts[p.value];
    case ValueType::Number:
      return static_cast<int>(p.value);
    case ValueType::Colour:
      // Unsigned, so that a colour above 0x7FFFFFFF does not come out negative.
      return static_cast<uint>(p.value);
    case ValueType::Flag:
      return p.value != 0;
  }
  return {};
}

// `text` need last only for this call, as names and texts are copied into the layout.
LayoutResult parse_layout(std::string_view resource, std::string_view text) {
  return Parser(resource, text).run();
}

}  // namespace platform::detail
