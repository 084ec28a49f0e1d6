/*
 * Turns a parsed layout into a flat run of bytes and back, so that a form's first open can skip
 * parsing the text. The writer and the reader must go through the fields in the same order, since
 * nothing in the bytes names a field. Reading checks the header first, then each object against
 * the texts and objects already read, and gives up at the first thing that does not fit. On top
 * sits the cache lookup, which tries the tables before the text and keeps results by the address
 * of the bytes they came from.
 */
#include "layout/layout_tables.h"

#include <cstring>
#include <optional>

#include "layout/kind_registry.h"

namespace platform::detail {

namespace {

// "FRTL", the format's version, the kinds' signature; then the layout.
constexpr char kMagic[4] = {'F', 'R', 'T', 'L'};
constexpr std::uint32_t kVersion = 1;

// Numbers go out as they lie in memory, without padding or a fixed byte order, so the tables suit
// a reader with the same byte order. A text is its length in four bytes, then its bytes: "Box"
// takes seven.
class Writer {
 public:
  void bytes(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
  void u32(std::uint32_t v) { bytes(&v, sizeof v); }
  void i32(std::int32_t v) { bytes(&v, sizeof v); }
  void u64(std::uint64_t v) { bytes(&v, sizeof v); }
  void text(std::string_view s) {
    u32(static_cast<std::uint32_t>(s.size()));
    bytes(s.data(), s.size());
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads what Writer wrote; a read past the end leaves it failed, and every
// read after that gives zeros.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool failed() const { return failed_; }
  bool at_end() const { return in_.empty(); }

  template <class T>
  T number() {
    T v{};
    if (in_.size() < sizeof v) {
      failed_ = true;
      in_ = {};
      return v;
    }
    // Copied rather than cast, since a number after a text of odd length is not aligned.
    std::memcpy(&v, in_.data(), sizeof v);
    in_.remove_prefix(sizeof v);
    return v;
  }
  std::string_view text() {
    // A failed read gives a length of 0, so the text comes back empty and the reader stays failed.
    // The view points into the input, so whoever keeps the text must copy it.
    const auto n = number<std::uint32_t>();
    if (in_.size() < n) {
      failed_ = true;
      in_ = {};
      return {};
    }
    const std::string_view s = in_.substr(0, n);
    in_.remove_prefix(n);
    return s;
  }

 private:
  std::string_view in_;
  bool failed_ = false;
};

Failure bad(const std::string& why) {
  return Failure{"layout tables: " + why};
}

}  // namespace

std::string write_layout_tables(const Layout& layout) {
  Writer w;
  w.bytes(kMagic, sizeof kMagic);
  w.u32(kVersion);
  w.u64(kind_tables_signature());
  w.text(layout.resource);
  w.i32(layout.design_width);
  w.i32(layout.design_height);
  w.u32(static_cast<std::uint32_t>(layout.texts.size()));
  for (const QString& t : layout.texts) w.text(t.toStdString());
  w.u32(static_cast<std::uint32_t>(layout.objects.size()));
  for (const LayoutObject& o : layout.objects) {
    // The full name, the Qt names and the given slots are not written: read_object() and
    // read_properties() work them out again. A new field of LayoutObject needs either a place here
    // and there, or the same treatment.
    w.u32(static_cast<std::uint32_t>(o.kind->code));
    w.text(o.name);
    w.i32(o.index);
    w.i32(o.parent);
    w.i32(o.line);
    w.u32(static_cast<std::uint32_t>(o.properties.size()));
    for (const LayoutProperty& p : o.properties) {
      w.u32(p.slot);
      w.u32(p.value);
    }
  }
  return w.take();
}

namespace {

// The tables' header and the layout's own fields and texts.
Status read_head(Reader& r, std::size_t byte_count, Layout& layout) {
  char magic[sizeof kMagic] = {};
  for (char& c : magic) c = r.number<char>();
  if (r.failed() || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return bad("not tables");
  if (r.number<std::uint32_t>() != kVersion) return bad("another version");
  // Slots are positions in the kinds' tables, so under other tables the same number could mean
  // another property. This must be settled before any object is read.
  if (r.number<std::uint64_t>() != kind_tables_signature()) {
    return bad("made against other kinds of control");
  }
  layout.resource = std::string(r.text());
  layout.design_width = r.number<std::int32_t>();
  layout.design_height = r.number<std::int32_t>();

  const auto text_count = r.number<std::uint32_t>();
  // Each text takes at least the four bytes of its length, so a count above the byte count cannot
  // be true. Checking before reserve() keeps a damaged count from asking for a huge block.
  if (text_count > byte_count) return bad("cut short");
  layout.texts.reserve(text_count);
  // The loop stops at a failed read but reports nothing itself; read_layout_tables() finds the
  // reader failed right after the object count.
  for (std::uint32_t i = 0; i < text_count && !r.failed(); ++i) {
    const std::string_view t = r.text();
    layout.texts.push_back(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
  }
  return kDone;
}

// An object's rows: each slot of its kind's table once, a text row naming one
// of the layout's texts.
Status read_properties(Reader& r, const Layout& layout, LayoutObject& o) {
  const auto property_count = r.number<std::uint32_t>();
  if (property_count > o.kind->properties.size()) return bad("too many properties");
  o.properties.reserve(property_count);
  for (std::uint32_t i = 0; i < property_count; ++i) {
    const auto slot = r.number<std::uint32_t>();
    const auto value = r.number<std::uint32_t>();
    if (slot >= o.kind->properties.size()) return bad("a property beyond its kind's table");
    const PropertyDef& def = o.kind->properties[slot];
    if (def.type == ValueType::Text && value >= layout.texts.size()) {
      return bad("a text beyond the texts");
    }
    // One bit per slot, so slot 3 is 8. Rows may come in any order, and a repeated slot finds its
    // bit already set.
    const std::uint64_t bit = std::uint64_t{1} << slot;
    if ((o.given_slots & bit) != 0) return bad("a property given twice");
    o.given_slots |= bit;
    o.properties.push_back({o.kind->code, 0, static_cast<std::uint16_t>(slot), value});
  }
  // Rows read past the end come as zeros and may pass the checks above, so the failure is asked
  // for once more here.
  if (r.failed()) return bad("cut short");
  return kDone;
}

// The object numbered `id`, checked against those before it.
Result<LayoutObject> read_object(Reader& r, const Layout& layout, std::uint32_t id) {
  LayoutObject o;
  const auto code = r.number<std::uint32_t>();
  if (code <= static_cast<std::uint32_t>(KindCode::Any) ||
      code > static_cast<std::uint32_t>(KindCode::Box)) {
    return bad("an unknown kind");
  }
  // The cast and the lookup rely on the range check just above.
  o.kind = &kind_of(static_cast<KindCode>(code));
  // The form comes first, and alone.
  if (o.kind->is_form != (id == 0)) return bad("the form is not the first object alone");
  o.name = std::string(r.text());
  o.index = r.number<std::int32_t>();
  o.parent = r.number<std::int32_t>();
  o.line = r.number<std::int32_t>();
  if (r.failed() || o.name.empty() || o.index < 0 || (id == 0 && o.index != 0)) {
    return bad("a bad object");
  }
  // Name "Box-F1" with index 3 gives "Box-F1(3)"; with index 0 it stays "Box-F1".
  o.full_name = o.index > 0 ? o.name + "(" + std::to_string(o.index) + ")" : o.name;
  o.qt_name = QString::fromStdString(o.full_name);
  if (o.parent != -1) {
    // A parent of 0 is refused, as a control directly on the form has -1. Needing a lower id than
    // the object's own means the panel is already in the vector, and parents can form no loop.
    if (o.parent < 1 || o.parent >= static_cast<std::int32_t>(id) ||
        !layout.objects[static_cast<std::size_t>(o.parent)].kind->is_panel) {
      return bad(o.full_name + "'s parent is not a panel before it");
    }
    o.qt_parent_name = layout.objects[static_cast<std::size_t>(o.parent)].qt_name;
  }
  if (Status rows = read_properties(r, layout, o); !rows) return std::move(rows).failure();
  return o;
}

}  // namespace

LayoutResult read_layout_tables(std::string_view bytes) {
  Reader r(bytes);
  auto layout = std::make_shared<Layout>();
  if (Status head = read_head(r, bytes.size(), *layout); !head) return std::move(head).failure();

  const auto object_count = r.number<std::uint32_t>();
  // The reader's failure covers the texts as well as this count. An object also takes more than
  // one byte, so the byte count bounds the reserve here too.
  if (r.failed() || object_count == 0 || object_count > bytes.size()) return bad("cut short");
  layout->objects.reserve(object_count);
  layout->ids.reserve(object_count);
  for (std::uint32_t id = 0; id < object_count; ++id) {
    Result<LayoutObject> o = read_object(r, *layout, id);
    if (!o) return std::move(o).failure();
    // The form is not entered in the ids, so a control may bear the program's name.
    if (id > 0 && !layout->ids.emplace(o->full_name, static_cast<std::int32_t>(id)).second) {
      return bad("a second control named " + o->full_name);
    }
    // Appended only after its checks, so the vector's position is the id that later objects give
    // as parent.
    layout->objects.push_back(std::move(*o));
  }
  if (!r.at_end()) return bad("bytes after the last object");
  return std::shared_ptr<const Layout>(std::move(layout));
}

// Hits return the same shared Layout, not a new one, so callers can tell by its address whether a
// form was built from it.
LayoutResult cached_layout(const Resource& resource, const Resource* tables) {
  auto& cache = layout_cache();
  if (tables != nullptr && tables->size > 0) {
    auto kept = cache.find(tables->data);
    if (kept != cache.end()) return kept->second;
    LayoutResult read = read_layout_tables(
        std::string_view(reinterpret_cast<const char*>(tables->data), tables->size));
    // Tables this runtime cannot use are no error: the text says the same.
    if (read) {
      // Only tables that could be read are kept under their own address. Otherwise control falls
      // through to the text, whose result is kept under the text's address, even when it is a
      // failure.
      cache.emplace(tables->data, read);
      return read;
    }
  }
  auto it = cache.find(resource.data);
  if (it != cache.end()) return it->second;
  // Errors name the file a person edits, where the table knows it.
  LayoutResult result =
      parse_layout(resource.file != nullptr ? resource.file : resource.name,
                   std::string_view(reinterpret_cast<const char*>(resource.data), resource.size));
  cache.emplace(resource.data, result);
  return result;
}

}  // namespace platform::detail
