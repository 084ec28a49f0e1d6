// The typed keys of vismarc/formrt/properties.h against the registry of kinds
// the runtime builds from its classes' rows: a key whose slot held another
// property would write the wrong field without a word.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/kinds.h"
#include "layout/kind_registry.h"
#include "vismarc/formrt/properties.h"

namespace {

using platform::detail::find_kind;
using platform::detail::Kind;
using platform::detail::ValueType;

struct KeyCase {
  platform::PropertyRef key;
  ValueType type;
};

ValueType value_type(platform::PropertyType t) {
  switch (t) {
    case platform::PropertyType::Text:
      return ValueType::Text;
    case platform::PropertyType::Number:
      return ValueType::Number;
    case platform::PropertyType::Colour:
      return ValueType::Colour;
    case platform::PropertyType::Flag:
      break;
  }
  return ValueType::Flag;
}

template <platform::PropertyType T>
KeyCase key_case(const platform::PropertyKey<T>& key) {
  return {key, value_type(T)};
}

struct KindCase {
  const char* kind;
  platform::KindCode code;
  std::vector<KeyCase> keys;  // every key of the kind's namespace
};

#define KEY_OF(Key, ident, name, Type, init, write) , NS::ident

std::vector<KindCase> kinds() {
  std::vector<KindCase> cases;
  auto gather = [](auto... keys) { return std::vector<KeyCase>{key_case(keys)...}; };
  // Each namespace's keys, listed by its kind's rows.
#define NS platform::form
  cases.push_back({"Form", platform::KindCode::Form, gather(NS::left FORMRT_FORM_ROWS(KEY_OF))});
#undef NS
#define NS platform::label
  cases.push_back({"Label", platform::KindCode::Label, gather(NS::left FORMRT_LABEL_ROWS(KEY_OF))});
#undef NS
#define NS platform::text_box
  cases.push_back(
      {"TextBox", platform::KindCode::TextBox, gather(NS::left FORMRT_TEXT_BOX_ROWS(KEY_OF))});
#undef NS
#define NS platform::scroll_bar
  cases.push_back({"ScrollBar", platform::KindCode::ScrollBar,
                   gather(NS::left FORMRT_SCROLL_BAR_ROWS(KEY_OF))});
#undef NS
#define NS platform::check_box
  cases.push_back(
      {"CheckBox", platform::KindCode::CheckBox, gather(NS::left FORMRT_CHECK_BOX_ROWS(KEY_OF))});
#undef NS
#define NS platform::timer
  cases.push_back({"Timer", platform::KindCode::Timer, gather(NS::left FORMRT_TIMER_ROWS(KEY_OF))});
#undef NS
#define NS platform::panel
  cases.push_back({"Panel", platform::KindCode::Panel, gather(NS::left FORMRT_PANEL_ROWS(KEY_OF))});
#undef NS
#define NS platform::box
  cases.push_back({"Box", platform::KindCode::Box, gather(NS::left FORMRT_BOX_ROWS(KEY_OF))});
#undef NS
  return cases;
}

#undef KEY_OF

#define ONE(...) +1
constexpr std::size_t kObjectProperties = 0 FORMRT_OBJECT_PROPERTIES(ONE);
#undef ONE

void expect_keys_name_their_slots(const Kind& kind, const KindCase& c) {
  // The first key was listed twice, to start the list.
  ASSERT_GE(c.keys.size(), 2u);
  for (std::size_t i = 1; i < c.keys.size(); ++i) {
    const KeyCase& k = c.keys[i];
    SCOPED_TRACE(std::string(c.kind) + " " + std::string(k.key.name));
    ASSERT_LT(k.key.slot, kind.properties.size());
    EXPECT_EQ(kind.properties[k.key.slot].name, k.key.name);
    EXPECT_EQ(kind.properties[k.key.slot].type, k.type);
    EXPECT_EQ(kind.find(k.key), &kind.properties[k.key.slot]);
    // The properties every object has are every kind's.
    EXPECT_EQ(k.key.kind, k.key.slot < kObjectProperties ? platform::KindCode::Any : c.code);
  }
  // Every property of the kind has its key; a control kind has Parent besides.
  const std::size_t keyed = c.keys.size() - 1;
  EXPECT_EQ(kind.properties.size(), keyed + (kind.is_form ? 0 : 1));
}

TEST(PropertyKeys, EachKeyNamesThePropertyOfItsSlot) {
  for (const KindCase& c : kinds()) {
    const Kind* kind = find_kind(c.kind);
    ASSERT_NE(kind, nullptr) << c.kind;
    EXPECT_EQ(kind->code, c.code) << c.kind;
    expect_keys_name_their_slots(*kind, c);
  }
}

// A key of another kind, or one whose slot holds another name (a program built
// against another table), is taken by its name.
TEST(PropertyKeys, AKeyOfAnotherKindOrSlotIsTakenByItsName) {
  const Kind* box = find_kind("Box");
  const Kind* label = find_kind("Label");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(box->find(platform::label::caption), nullptr)
      << "a Box has \"caption\", not \"Caption\"";
  EXPECT_EQ(label->find(platform::box::visible), label->find("Visible"));
  EXPECT_EQ(label->find(platform::panel::back_color), label->find("BackColor"));
  const platform::PropertyRef moved{"forecolor", platform::KindCode::Box,
                                    platform::box::slot::caption};
  EXPECT_EQ(box->find(moved), box->find("forecolor"));
  const platform::PropertyRef beyond{"caption", platform::KindCode::Box, 60000};
  EXPECT_EQ(box->find(beyond), box->find("caption"));
}

}  // namespace
