// The layout reader on arbitrary text. A refusal names the line it stopped at
// and why, and that line is the first one the reader could not take: the text
// before it reads, and the text up to it is refused the same way. A layout it
// takes is consistent (ids, groups, parents, property types) and reads again,
// written back as text, into the same tree; stored as the tables the build
// makes of it, it loads into the same tree too.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "layout/layout_tables.h"
#include "layout_names.h"

namespace {

using namespace fuzz::layout_names;
// Matched as text in two ways: check_refusal compares it with the whole reason of a refusal, and
// looks for it at the end of the message for a shortened text.
constexpr std::string_view kNoForm = "no [Form NAME] section";

// The text before line `line` (1-based) as the reader counts lines.
std::string_view before_line(std::string_view text, int line) {
  std::size_t at = 0;
  for (int k = 1; k < line; ++k) {
    const std::size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) return text;
    at = nl + 1;
  }
  return text.substr(0, at);
}

// Takes the message apart from left to right, `pos` marking how far it has been read, then reads
// two shortened copies of the text to test the line number it found.
void check_refusal(std::string_view text, const std::string& error) {
  // layout "F-FUZZ", line 12[, [Box Box-Info]]: <reason>
  const std::string head = "layout \"" + std::string(kResource) + "\", line ";
  FUZZ_CHECK(error.rfind(head, 0) == 0, "a refusal without its layout and line: " << error);
  FUZZ_CHECK(error.find('\n') == std::string::npos, "a refusal of more than one line: " << error);
  std::size_t pos = head.size();
  int line = 0;
  // The bound keeps the sum inside an int: the last value multiplied is at most 9,999,999, giving
  // 99,999,999. Digits left over by the bound cannot pass the check for ": " below.
  while (pos < error.size() && error[pos] >= '0' && error[pos] <= '9' && line < 10'000'000) {
    line = line * 10 + (error[pos++] - '0');
  }
  // The piece after the last newline counts as a line even when empty, so "a\nb\n" has three lines
  // and an empty text has one.
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  FUZZ_CHECK(line >= 1 && line <= lines,
             "refused at line " << line << " of " << lines << ": " << error);
  // The entry is optional. Stepping over its "]" leaves `pos` on the colon, the same place as in a
  // message without an entry, so one check serves both forms.
  if (error.compare(pos, 3, ", [") == 0) {
    pos = error.find("]: ", pos);
    FUZZ_CHECK(pos != std::string::npos, "an entry without its end: " << error);
    ++pos;
  }
  FUZZ_CHECK(error.compare(pos, 2, ": ") == 0, "no reason after the line: " << error);
  const std::string reason = error.substr(pos + 2);
  FUZZ_CHECK(!reason.empty(), "an empty reason: " << error);
  if (reason == kNoForm) return;  // about the whole text, not one line

  // The reader stopped at the first line it could not take.
  const LayoutResult before = parse_layout(kResource, before_line(text, line));
  FUZZ_CHECK(before || before.why().ends_with(kNoForm),
             "refused at line " << line << " (" << error
                                << ") but the lines before it are refused: " << before.why());
  // Asking for line + 1 includes the refused line itself. The whole message must match, line
  // number and entry included, so what follows that line must not affect the refusal.
  const LayoutResult upto = parse_layout(kResource, before_line(text, line + 1));
  FUZZ_CHECK(!upto && upto.why() == error, "the text up to the refused line is refused otherwise: "
                                               << (upto ? std::string("taken") : upto.why())
                                               << " / " << error);
}

void check_consistent(const Layout& l) {
  FUZZ_CHECK(!l.objects.empty(), "a layout without objects");
  FUZZ_CHECK(l.resource == kResource, "resource " << l.resource);
  // The form, object 0, has no id. This count and the lookup of every other object by its full
  // name below together rule out two objects with one name and ids that lead nowhere.
  FUZZ_CHECK(l.ids.size() == l.objects.size() - 1,
             l.ids.size() << " ids for " << l.objects.size() << " objects");
  std::set<std::string> singles, groups;
  int last_line = 0;
  for (std::size_t i = 0; i < l.objects.size(); ++i) {
    const LayoutObject& o = l.objects[i];
    FUZZ_CHECK(o.kind != nullptr, "object " << i << " has no kind");
    FUZZ_CHECK(o.kind->is_form == (i == 0),
               "object " << i << " " << o.full_name << " is a " << o.kind->name);
    // Starting from 0 makes the first line at least 1. The strict order means that objects stand
    // in the order of their sections and no two share a line.
    FUZZ_CHECK(o.line > last_line, o.full_name << " on line " << o.line << " after " << last_line);
    last_line = o.line;
    FUZZ_CHECK(!o.name.empty() && o.index >= 0, "object " << i << " named " << o.full_name);
    // Index 0 means a control outside any group: name "X" with index 0 is "X", with index 3 it is
    // "X(3)".
    const std::string full = o.index > 0 ? o.name + "(" + std::to_string(o.index) + ")" : o.name;
    FUZZ_CHECK(o.full_name == full, o.full_name << " for " << full);
    FUZZ_CHECK(o.qt_name == QString::fromStdString(o.full_name), "qt_name of " << o.full_name);
    if (i == 0) {
      FUZZ_CHECK(o.index == 0 && o.parent == -1, "the form is in a group or a panel");
    } else {
      auto it = l.ids.find(o.full_name);
      FUZZ_CHECK(it != l.ids.end() && it->second == static_cast<std::int32_t>(i),
                 o.full_name << " is not object " << i << " by its id");
      (o.index > 0 ? groups : singles).insert(o.name);
    }
    if (o.parent >= 0) {
      // A control directly on the form has parent -1, never 0. A panel must come before what it
      // holds, so following parents upwards always ends.
      FUZZ_CHECK(o.parent > 0 && static_cast<std::size_t>(o.parent) < i,
                 o.full_name << " has parent " << o.parent);
      const LayoutObject& panel = l.objects[static_cast<std::size_t>(o.parent)];
      FUZZ_CHECK(panel.kind->is_panel,
                 o.full_name << " in " << panel.full_name << ", a " << panel.kind->name);
      FUZZ_CHECK(o.qt_parent_name == panel.qt_name, "qt_parent_name of " << o.full_name);
    } else {
      FUZZ_CHECK(o.parent == -1 && o.qt_parent_name.isEmpty(),
                 o.full_name << " parent " << o.parent);
    }
    std::set<const platform::detail::PropertyDef*> seen;
    for (const LayoutProperty& p : o.properties) {
      // Kind and slot are checked before def() is called for this property.
      FUZZ_CHECK(p.kind == o.kind->code && p.slot < o.kind->properties.size(),
                 "a property of another kind on " << o.full_name);
      const platform::detail::PropertyDef* def = &p.def();
      // Definitions are compared by address, here and in `seen`, so a property counts as repeated
      // when its definition is the same one.
      FUZZ_CHECK(o.kind->find(def->name) == def, "a property of another kind on " << o.full_name);
      FUZZ_CHECK(seen.insert(def).second, def->name << " twice on " << o.full_name);
      FUZZ_CHECK(!def->read_only, "read-only " << def->name << " stored on " << o.full_name);
      if (p.def().type == ValueType::Text) {
        // A text property holds an index into l.texts. written() uses that index without a check
        // of its own and relies on this one.
        FUZZ_CHECK(p.value < l.texts.size(), p.def().name << " of " << o.full_name << " text "
                                                          << p.value << " of " << l.texts.size());
      }
      if (p.def().type == ValueType::Flag) {
        FUZZ_CHECK(p.value <= 1, p.def().name << " of " << o.full_name << " flag " << p.value);
      }
    }
  }
  // "X" and "X(1)" cannot both exist in one layout.
  for (const std::string& g : groups) {
    FUZZ_CHECK(singles.count(g) == 0, g << " is a group and a single control");
  }
  // A property the form does not give counts as 0. The first match is enough, since repeated
  // properties were ruled out above.
  auto design = [&](const char* key) {
    for (const LayoutProperty& p : l.objects[0].properties) {
      if (p.def().name == key) return static_cast<int>(p.value);
    }
    return 0;
  };
  FUZZ_CHECK(l.design_width == design("Width") && l.design_height == design("Height"),
             "designed size " << l.design_width << " by " << l.design_height);
}

// Puts a backslash before each quote and backslash, so a"b becomes "a\"b". Going byte by byte is
// sound in UTF-8, where no byte of a longer character equals either sign.
std::string text_literal(const QString& text) {
  std::string out = "\"";
  for (const char c : text.toStdString()) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The layout as text again: one section per object, its parent, its properties.
std::string written(const Layout& l) {
  // Objects and properties go out in their stored order, which check_same depends on because it
  // pairs them by position.
  std::string out;
  for (const LayoutObject& o : l.objects) {
    out += "[" + o.kind->name + " " + o.full_name + "]\n";
    if (o.parent >= 0) {
      out += "Parent = " +
             text_literal(
                 QString::fromStdString(l.objects[static_cast<std::size_t>(o.parent)].full_name)) +
             "\n";
    }
    for (const LayoutProperty& p : o.properties) {
      out += std::string(p.def().name) + " = ";
      switch (p.def().type) {
        case ValueType::Text:
          out += text_literal(l.texts[p.value]);
          break;
        case ValueType::Number:
          // The cast brings back the sign: a stored 4294967295 is written as -1 here, but as
          // 4294967295 for a colour.
          out += std::to_string(static_cast<std::int32_t>(p.value));
          break;
        case ValueType::Colour:
          out += std::to_string(p.value);
          break;
        case ValueType::Flag:
          out += p.value != 0 ? "true" : "false";
          break;
      }
      out += "\n";
    }
  }
  return out;
}

// `text` only serves the failure messages. Line numbers are not compared, since written() lays the
// sections out anew.
void check_same(const Layout& a, const Layout& b, const std::string& text) {
  FUZZ_CHECK(a.objects.size() == b.objects.size(),
             "written back: " << b.objects.size() << " objects for " << a.objects.size() << "\n"
                              << text);
  FUZZ_CHECK(a.design_width == b.design_width && a.design_height == b.design_height,
             "written back: another designed size\n"
                 << text);
  for (std::size_t i = 0; i < a.objects.size(); ++i) {
    const LayoutObject& x = a.objects[i];
    const LayoutObject& y = b.objects[i];
    // Equal property counts are required here, before the loop below indexes both lists with one
    // counter.
    FUZZ_CHECK(
        x.kind == y.kind && x.name == y.name && x.index == y.index && x.full_name == y.full_name &&
            x.parent == y.parent && x.properties.size() == y.properties.size(),
        "written back: object " << i << " " << x.full_name << " reads as " << y.full_name << "\n"
                                << text);
    for (std::size_t k = 0; k < x.properties.size(); ++k) {
      const LayoutProperty& p = x.properties[k];
      const LayoutProperty& q = y.properties[k];
      // Values are compared through value() and not as stored, because a text's stored value is an
      // index into its own layout's texts.
      FUZZ_CHECK(&p.def() == &q.def() && a.value(p) == b.value(q),
                 "written back: " << x.full_name << "." << p.def().name << " "
                                  << a.value(p).toString().toStdString() << " reads as "
                                  << q.def().name << " " << b.value(q).toString().toStdString()
                                  << "\n"
                                  << text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The view takes its length from `size`, so zero bytes inside the input reach the reader too.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LayoutResult r = parse_layout(kResource, text);
  FUZZ_CHECK(r || !r.why().empty(), "a refusal without its reason");
  if (!r) {
    check_refusal(text, r.why());
    return 0;
  }
  // This has to come before written(), which indexes parents and texts as they stand.
  check_consistent(**r);
  const std::string again = written(**r);
  const LayoutResult r2 = parse_layout(kResource, again);
  FUZZ_CHECK(r2, "written back, refused: " << r2.why() << "\n" << again);
  check_same(**r, **r2, again);
  // The tables are made from the first layout, not from the one read back, so this round trip is
  // tested independently of written().
  const LayoutResult r3 = platform::detail::read_layout_tables(
      platform::detail::write_layout_tables(**r));
  FUZZ_CHECK(r3, "its tables refused: " << r3.why() << "\n" << text);
  check_same(**r, **r3, std::string(text));
  return 0;
}
