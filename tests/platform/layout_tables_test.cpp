// The tables a layout is read into at build time: loaded, they are the layout
// its text gives; anything else is refused, and the text is read instead.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "layout/kind_registry.h"
#include "layout/layout.h"
#include "layout/layout_tables.h"
#include "runtime/library_loader.h"
#include "support/form_driver.h"

namespace {

using platform::Resource;
using platform::detail::Layout;
using platform::detail::LayoutObject;
using platform::detail::parse_layout;
using platform::detail::read_layout_tables;
using platform::detail::write_layout_tables;

class LayoutTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { form_test::ensure_runtime(); }
};

void expect_same(const Layout& a, const Layout& b) {
  EXPECT_EQ(a.resource, b.resource);
  EXPECT_EQ(a.design_width, b.design_width);
  EXPECT_EQ(a.design_height, b.design_height);
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_EQ(a.ids, b.ids);
  ASSERT_EQ(a.objects.size(), b.objects.size());
  for (std::size_t i = 0; i < a.objects.size(); ++i) {
    const LayoutObject& x = a.objects[i];
    const LayoutObject& y = b.objects[i];
    SCOPED_TRACE(x.full_name);
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.index, y.index);
    EXPECT_EQ(x.full_name, y.full_name);
    EXPECT_EQ(x.parent, y.parent);
    EXPECT_EQ(x.line, y.line);
    EXPECT_EQ(x.qt_name, y.qt_name);
    EXPECT_EQ(x.qt_parent_name, y.qt_parent_name);
    EXPECT_EQ(x.given_slots, y.given_slots);
    ASSERT_EQ(x.properties.size(), y.properties.size());
    for (std::size_t p = 0; p < x.properties.size(); ++p) {
      EXPECT_EQ(x.properties[p].kind, y.properties[p].kind);
      EXPECT_EQ(x.properties[p].slot, y.properties[p].slot);
      EXPECT_EQ(x.properties[p].value, y.properties[p].value);
    }
  }
}

// A form library beside the runtime, loaded as RunForm finds it, and closed
// again: a module holds the runtime while it is loaded, and the tests after
// this one count on its loads.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* library) {
    const std::string name = platform::detail::platform_library_name(library);
    for (const std::string& dir : platform::detail::library_search_dirs()) {
      handle_ = dlopen((dir + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle_ == nullptr) continue;
      if (auto resources = reinterpret_cast<platform::ResourcesFunction>(
              dlsym(handle_, platform::kResourcesSymbol))) {
        table_ = resources();
        return;
      }
      dlclose(handle_);
      handle_ = nullptr;
    }
    ADD_FAILURE() << library << " not found";
  }
  ~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  const platform::ResourceTable& resources() const { return *table_; }

 private:
  void* handle_ = nullptr;
  const platform::ResourceTable* table_ = &none_;
  static constexpr platform::ResourceTable none_{nullptr, 0};
};

std::string_view bytes_of(const Resource& r) {
  return {reinterpret_cast<const char*>(r.data), r.size};
}

// Every layout the build embeds carries its tables, and they are the layout
// its text reads as; one that does not read carries none.
TEST_F(LayoutTablesTest, EmbeddedTablesAreTheLayoutsTheirTextsRead) {
  int compared = 0;
  for (const char* library : {"Vismarc.DLL", "formrt_test_forms.DLL"}) {
    const LoadedLibrary loaded(library);
    const platform::ResourceTable& table = loaded.resources();
    for (std::size_t i = 0; i < table.count; ++i) {
      const Resource& text = table.items[i];
      const std::string name = text.name;
      if (text.file == nullptr || !std::string_view(text.file).ends_with(".layout")) continue;
      SCOPED_TRACE(name);
      const Resource* tables = nullptr;
      for (std::size_t j = 0; j < table.count; ++j) {
        if (std::string(table.items[j].name) == platform::detail::kTablesMark + name) {
          tables = &table.items[j];
        }
      }
      ASSERT_NE(tables, nullptr);
      const auto parsed = parse_layout(text.file, bytes_of(text));
      if (!parsed) {
        EXPECT_EQ(tables->size, 0u);  // T-MALA, which must fail at its open
        continue;
      }
      const auto read = read_layout_tables(bytes_of(*tables));
      ASSERT_TRUE(read) << read.why();
      expect_same(**parsed, **read);
      ++compared;
    }
  }
  EXPECT_GE(compared, 4);  // F-CALENDARIO, F-MESES, T-PRUEBA, B-SESENTA
}

constexpr const char* kSmall = R"([Form F-X]
Caption = "Una"
Width = 302
Height = 345

[Panel PANTA]
Left = 15

[Box Box-F1(2)]
Parent = PANTA
caption = "05"
font = "Segoe UI, 8.25, bold"

[Label INFO]
Caption = "Una"
)";

std::shared_ptr<Layout> small_layout() {
  const auto parsed = parse_layout("small", kSmall);
  EXPECT_TRUE(parsed) << parsed.why();
  return std::make_shared<Layout>(**parsed);
}

TEST_F(LayoutTablesTest, ReadBackAsWritten) {
  const auto layout = small_layout();
  const auto read = read_layout_tables(write_layout_tables(*layout));
  ASSERT_TRUE(read) << read.why();
  expect_same(*layout, **read);
}

// Tables spoilt one way each, as a layout no text could give.
struct Spoilt {
  const char* name;
  void (*spoil)(Layout&);
};
const Spoilt kSpoilt[] = {
    {"SlotBeyondItsKind", [](Layout& l) { l.objects[2].properties[0].slot = 60; }},
    {"TextBeyondTheTexts",
     [](Layout& l) {
       l.objects[2].properties[0].value = 99;  // caption, a text
     }},
    {"ParentNotAPanel", [](Layout& l) { l.objects[3].parent = 2; }},
    {"ParentBelowItself", [](Layout& l) { l.objects[1].parent = 3; }},
    {"TwoControlsOfOneName", [](Layout& l) { l.objects[3].name = "PANTA"; }},
    {"PropertyGivenTwice",
     [](Layout& l) { l.objects[3].properties.push_back(l.objects[3].properties[0]); }},
    {"FormNotFirst", [](Layout& l) { std::swap(l.objects[0], l.objects[1]); }},
};

class SpoiltTablesTest : public LayoutTablesTest, public ::testing::WithParamInterface<Spoilt> {};

TEST_P(SpoiltTablesTest, AreRefused) {
  auto layout = small_layout();
  GetParam().spoil(*layout);
  EXPECT_FALSE(read_layout_tables(write_layout_tables(*layout)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiltTablesTest, ::testing::ValuesIn(kSpoilt),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTablesTest, CutShortLongerOrNotTablesAreRefused) {
  const std::string good = write_layout_tables(*small_layout());
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(read_layout_tables(good.substr(0, n))) << n << " bytes";
  }
  EXPECT_FALSE(read_layout_tables(good + '\0'));
  EXPECT_FALSE(read_layout_tables(kSmall));
}

TEST_F(LayoutTablesTest, TablesOfOtherKindsAreRefused) {
  std::string tables = write_layout_tables(*small_layout());
  // The signature follows the magic and the version.
  tables[8] = static_cast<char>(tables[8] ^ 0x01);
  const auto read = read_layout_tables(tables);
  ASSERT_FALSE(read);
  EXPECT_NE(read.why().find("other kinds"), std::string::npos) << read.why();
}

// A form's open takes the tables where they serve, else reads the text.
TEST_F(LayoutTablesTest, TheTextIsReadWhereTheTablesAreRefused) {
  // The layouts read are kept by the address of their bytes: these live as
  // long as the process, as a module's do.
  static const std::string text = kSmall;
  const auto other = parse_layout("small", std::string(kSmall) + "\n[Label MORE]\n");
  ASSERT_TRUE(other);
  static const std::string tables = write_layout_tables(**other);  // one object more
  static const std::string spoilt = tables.substr(0, tables.size() - 1);
  auto as_resource = [](const std::string& s) {
    return Resource{"F-X", reinterpret_cast<const unsigned char*>(s.data()), s.size()};
  };
  const Resource text_resource = as_resource(text);
  const Resource good = as_resource(tables);
  const Resource bad = as_resource(spoilt);

  const auto from_tables = platform::detail::cached_layout(text_resource, &good);
  ASSERT_TRUE(from_tables);
  EXPECT_EQ((*from_tables)->objects.size(), (*other)->objects.size());

  const auto from_text = platform::detail::cached_layout(text_resource, &bad);
  ASSERT_TRUE(from_text);
  EXPECT_EQ((*from_text)->objects.size(), (*other)->objects.size() - 1);
}

}  // namespace
