// The layout parser and the conversions of property values, on their own.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/value.h"
#include "layout/layout.h"
#include "runtime/library_loader.h"
#include "support/form_driver.h"

namespace {

using platform::detail::parse_layout;

// Font texts are checked against the font database: the parser needs the application.
class LayoutTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before each test of the fixture and of the fixtures derived from it, so
  // the refusal cases below get the application too. The Values and Libraries tests use no fixture
  // and run without this call.
  void SetUp() override { form_test::ensure_runtime(); }
};

constexpr const char* kGood = R"(# a comment
[Form F-X]
Caption = "Una \"prueba\" \\ # no comment"   # a comment after a value
Width = 302
Height = 345
BackColor = 0xFFFFFF

[Panel PANTA-DIA]
Left = 15
Width = 261

[Box Box-F1(2)]
Parent = PANTA-DIA
caption = "05"
frontcolor = 0xB06D00
gradientcolor1 = -1
border = true
font = "Segoe UI, 8.25, bold"

[Label INFO1]
Caption = "Enero     "
Visible = false
)";

// Objects stand in the order of their sections: form 0, panel 1, box 2, label 3. Parents and ids
// are positions in that list, and a property's position is its place among the section's keys,
// with Parent left out.
TEST_F(LayoutTest, ParsesFormControlsGroupsAndValues) {
  auto r = parse_layout("F-X", kGood);
  ASSERT_TRUE(r) << r.why();
  const auto& l = **r;
  ASSERT_EQ(l.objects.size(), 4u);
  // The design size is the form's own Width and Height, not the 261 given to the panel.
  EXPECT_EQ(l.design_width, 302);
  EXPECT_EQ(l.design_height, 345);
  EXPECT_EQ(l.objects[0].kind->name, "Form");
  EXPECT_EQ(l.value(l.objects[0].properties[0]).toString(), "Una \"prueba\" \\ # no comment");
  const auto& box = l.objects[2];
  EXPECT_EQ(box.name, "Box-F1");
  // The head Box-F1(2) is split into the name and the group index, while full_name keeps both
  // together as written.
  EXPECT_EQ(box.index, 2);
  EXPECT_EQ(box.full_name, "Box-F1(2)");
  // Parent = PANTA-DIA has become the panel's position in objects.
  EXPECT_EQ(box.parent, 1);
  EXPECT_EQ(box.line, 12);
  // Parent comes first in the section but is not stored as a property, so caption is 0, frontcolor
  // 1, gradientcolor1 2 and border 3.
  EXPECT_EQ(l.value(box.properties[1]).toUInt(), 0xB06D00u);
  EXPECT_EQ(l.value(box.properties[2]).toUInt(), 0xFFFFFFFFu) << "-1 is the unset colour";
  EXPECT_EQ(l.value(box.properties[3]).toBool(), true);
  // Ids are keyed by the full name, index included, which lets several elements of one group each
  // have an entry.
  EXPECT_EQ(l.ids.at("Box-F1(2)"), 2);
  EXPECT_EQ(l.ids.at("INFO1"), 3);
  // The five blanks before the closing quote belong to the text and must not be trimmed.
  EXPECT_EQ(l.value(l.objects[3].properties[0]).toString(), "Enero     ");
}

// A layout text that must be refused, with the parts of the error expected for it.
// IsRefusedNamingTheResourceTheLineAndTheEntry puts the parts together.
struct BadLayout {
  const char* name;
  const char* text;
  int line;
  const char* entry;    // "" when the error is outside any section
  const char* message;  // the whole reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadLayout. Without it a failing case would be printed as the raw bytes of its pointers.
void PrintTo(const BadLayout& c, std::ostream* os) {
  *os << c.name;
}

const BadLayout kBadLayouts[] = {
    {"UnknownKind", "[Form F]\n[Botón B]\n", 2, "[Botón B]", "unknown kind \"Botón\""},
    {"UnknownProperty", "[Form F]\n[Box B]\ncaptoin = \"x\"\n", 3, "[Box B]",
     "unknown property \"captoin\" of kind Box"},
    {"CaseMatters", "[Form F]\n[Label L]\ncaption = \"x\"\n", 3, "[Label L]",
     "unknown property \"caption\" of kind Label"},
    {"TextForNumber", "[Form F]\n[Box B]\nLeft = \"10\"\n", 3, "[Box B]", "Left expects a number"},
    {"NumberForText", "[Form F]\n[Box B]\ncaption = 5\n", 3, "[Box B]",
     "caption expects a text in double quotes"},
    {"TextForBoolean", "[Form F]\n[Box B]\nborder = \"yes\"\n", 3, "[Box B]",
     "border expects true or false"},
    {"BareWord", "[Form F]\n[Box B]\ncaption = Hoy\n", 3, "[Box B]",
     "bad value \"Hoy\" for caption (texts are in double quotes)"},
    {"BadFont", "[Form F]\n[Box B]\nfont = \"Segoe UI, huge\"\n", 3, "[Box B]",
     "font bad font text \"Segoe UI, huge\" (expected \"Family, size[, bold][, italic][, "
     "underline]\")"},
    // A Box always draws in a font of its own: a blank text names none.
    {"BlankBoxFont", "[Form F]\n[Box B]\nfont = \"\"\n", 3, "[Box B]",
     "font bad font text \"\" (expected \"Family, size[, bold][, italic][, underline]\")"},
    {"BlankBoxIconFont", "[Form F]\n[Box B]\niconfont = \"  \"\n", 3, "[Box B]",
     "iconfont bad font text \"  \" (expected \"Family, size[, bold][, italic][, "
     "underline]\")"},
    {"DuplicateName", "[Form F]\n[Box B]\n[Label B]\n", 3, "[Label B]", "a second control named B"},
    {"DuplicateElement", "[Form F]\n[Box G(1)]\n[Box G(1)]\n", 3, "[Box G(1)]",
     "a second control named G(1)"},
    {"ParentLater", "[Form F]\n[Box B]\nParent = P\n[Panel P]\n", 3, "[Box B]",
     "Parent \"P\" is not a panel declared above"},
    {"ParentNotPanel", "[Form F]\n[Label P]\n[Box B]\nParent = P\n", 4, "[Box B]",
     "Parent \"P\" is not a panel"},
    {"FirstNotForm", "[Box B]\n", 1, "[Box B]", "the first section must be [Form NAME]"},
    {"SecondForm", "[Form F]\n[Form G]\n", 2, "[Form G]", "a second [Form] section"},
    {"NoSection", "Left = 1\n", 1, "", "a property before the first section"},
    {"GivenTwice", "[Form F]\n[Box B]\nLeft = 1\nLeft = 2\n", 4, "[Box B]",
     "property \"Left\" given twice"},
    {"BadNumber", "[Form F]\n[Box B]\nLeft = 12x\n", 3, "[Box B]", "bad number \"12x\" for Left"},
    {"OpenText", "[Form F]\n[Box B]\ncaption = \"Hoy\n", 3, "[Box B]",
     "a text without its closing quote for caption"},
    {"BadIndex", "[Form F]\n[Box G(0)]\n", 2, "[Box G(0)]",
     "a group index is a whole number from 1"},
    {"NoEquals", "[Form F]\n[Box B]\nLeft 1\n", 3, "[Box B]", "expected key = value"},
    {"Empty", "# nothing\n", 1, "", "no [Form NAME] section"},
    // Numbers the runtime could not hand to Qt or add up without overflowing.
    {"ScrollBarOverEveryInt", "[Form F]\n[ScrollBar S]\nMin = -2147483648\nMax = 2147483647\n", 3,
     "[ScrollBar S]", "Min -2147483648 out of range (-1000000000 to 1000000000)"},
    {"ScrollBarMaxPastTheRange", "[Form F]\n[ScrollBar S]\nMax = 1000000001\n", 3, "[ScrollBar S]",
     "Max 1000000001 out of range (-1000000000 to 1000000000)"},
    {"ScrollBarStepPastTheRange", "[Form F]\n[ScrollBar S]\nLargeChange = -2147483648\n", 3,
     "[ScrollBar S]", "LargeChange -2147483648 out of range (-1000000000 to 1000000000)"},
    {"FormFarLeft", "[Form F]\nLeft = 2147483646\n", 2, "[Form F]",
     "Left 2147483646 out of range (-16777215 to 16777215)"},
    {"FormFarTop", "[Form F]\nTop = -2147483648\n", 2, "[Form F]",
     "Top -2147483648 out of range (-16777215 to 16777215)"},
    {"ControlFarLeft", "[Form F]\n[Box B]\nLeft = 2147483647\n", 3, "[Box B]",
     "Left 2147483647 out of range (-16777215 to 16777215)"},
    {"ControlPastTheWidth", "[Form F]\n[Label L]\nWidth = 16777216\n", 3, "[Label L]",
     "Width 16777216 out of range (-16777215 to 16777215)"},
    {"ShadowOpacityAboveAHundred", "[Form F]\n[Box B]\nshadowcoloropacity = 2147483647\n", 3,
     "[Box B]", "shadowcoloropacity 2147483647 out of range (0 to 100)"},
    {"ShadowOpacityBelowZero", "[Form F]\n[Box B]\nshadowcoloropacity = -1\n", 3, "[Box B]",
     "shadowcoloropacity -1 out of range (0 to 100)"},
    // Each refusal of a section's head, a key or a value, with its whole message.
    {"SectionUnclosed", "[Form F]\n[Box B\n", 2, "", "a section must end with ']'"},
    {"SectionWithoutName", "[Form F]\n[Box]\n", 2, "[Box]", "a section is [Kind Name]"},
    {"ElementUnclosed", "[Form F]\n[Box G(1]\n", 2, "[Box G(1]", "a group element is NAME(i)"},
    {"ElementIndexNotANumber", "[Form F]\n[Box G(x)]\n", 2, "[Box G(x)]",
     "a group index is a whole number from 1"},
    {"FormAsElement", "[Form F(1)]\n", 1, "[Form F(1)]", "the form cannot be a group element"},
    {"NameMissing", "[Form F]\n[Box (1)]\n", 2, "[Box (1)]", "a name is missing"},
    {"BadCharacterInName", "[Form F]\n[Box B=C]\n", 2, "[Box B=C]",
     "bad character in the name \"B=C\""},
    {"SingleAfterGroup", "[Form F]\n[Box G(1)]\n[Label G]\n", 3, "[Label G]",
     "G is already a group"},
    {"ElementAfterSingle", "[Form F]\n[Box G]\n[Box G(2)]\n", 3, "[Box G(2)]",
     "G is already a single control"},
    {"KeyMissing", "[Form F]\n = 5\n", 2, "[Form F]", "a key is missing"},
    {"FormWithParent", "[Form F]\nParent = P\n", 2, "[Form F]",
     "unknown property \"Parent\" of kind Form"},
    {"ValueMissing", "[Form F]\n[Box B]\nLeft =   # none\n", 3, "[Box B]",
     "a value is missing for Left"},
    {"BadEscape", "[Form F]\n[Box B]\ncaption = \"a\\n\"\n", 3, "[Box B]",
     "bad escape in a text (only \\\" and \\\\) for caption"},
    {"CharactersAfterText", "[Form F]\n[Box B]\ncaption = \"a\" b\n", 3, "[Box B]",
     "unexpected characters after a text for caption"},
    {"TwoWords", "[Form F]\n[Box B]\ncaption = a b\n", 3, "[Box B]",
     "bad value \"a b\" for caption"},
    {"HexWithoutDigits", "[Form F]\n[Box B]\nLeft = 0x\n", 3, "[Box B]",
     "bad number \"0x\" for Left"},
    {"NumberPastInt64", "[Form F]\n[Box B]\nLeft = -9223372036854775808\n", 3, "[Box B]",
     "bad number \"-9223372036854775808\" for Left"},
    {"NumberPastInt", "[Form F]\n[Box B]\nborderwidth = 2147483648\n", 3, "[Box B]",
     "borderwidth number out of range"},
    {"ColourPastUint", "[Form F]\n[Box B]\nfrontcolor = 0x100000000\n", 3, "[Box B]",
     "frontcolor colour out of range"},
    {"ColourBelowInt", "[Form F]\n[Box B]\nfrontcolor = -2147483649\n", 3, "[Box B]",
     "frontcolor colour out of range"},
    {"TextForColour", "[Form F]\n[Box B]\nfrontcolor = \"red\"\n", 3, "[Box B]",
     "frontcolor expects a colour number (0x00BBGGRR)"},
    {"ParentANumber", "[Form F]\n[Panel P]\n[Box B]\nParent = 1\n", 4, "[Box B]",
     "Parent names a panel declared above"},
    {"ParentItself", "[Form F]\n[Panel P]\nParent = P\n", 3, "[Panel P]",
     "Parent \"P\" is not a panel declared above"},
    {"ParentGivenTwice", "[Form F]\n[Panel P]\n[Box B]\nParent = P\nParent = P\n", 5, "[Box B]",
     "property \"Parent\" given twice"},
    // The same key in another section is not given twice; lines end in CR LF too.
    {"TwiceAfterAnother", "[Form F]\r\nLeft = 1\r\n[Box B]\r\nLeft = 1\r\nLeft = 1\r\n", 5,
     "[Box B]", "property \"Left\" given twice"},
};

// The ends of each range are still good values.
TEST_F(LayoutTest, NumbersAtTheEndsOfTheirRangesAreAccepted) {
  // Only acceptance is checked here, not the values read. The two opacity limits need a Box each,
  // since a key may be given once in a section.
  auto r = parse_layout("F-PRUEBA",
                        "[Form F]\nLeft = -16777215\nTop = 16777215\n"
                        "[ScrollBar S]\nMin = -1000000000\nMax = 1000000000\n"
                        "SmallChange = -1000000000\nLargeChange = 1000000000\n"
                        "Width = 16777215\nHeight = -16777215\n"
                        "[Box B]\nshadowcoloropacity = 100\n[Box C]\nshadowcoloropacity = 0\n");
  EXPECT_TRUE(r) << r.why();
}

// The spellings a layout may use besides the plain ones: a byte order mark, CR LF,
// tabs, a quoted Parent, signs and upper-case hex, a blank form font, a key of
// one section given again in the next.
TEST_F(LayoutTest, ReadsEverySpellingOfTheSameValues) {
  // The escape \xBF ends at the bracket because that is no hex digit. A digit or a letter from A
  // to F right after it would be taken into the escape and spoil the byte order mark.
  auto r = parse_layout("F-PRUEBA",
                        "\xEF\xBB\xBF[Form F]\r\n\tWidth\t=\t+40\r\n[Label L]\r\nFont = \"\"\r\n"
                        "[ Panel \t P ]\nLeft = 0X1F\n[Box B(3)]\nParent = \"P\"\nLeft = -0x2\n"
                        "[Box B(1)]\nParent = P\nborder = 0\nbackshadow = 7\n");
  ASSERT_TRUE(r) << r.why();
  const auto& l = **r;
  ASSERT_EQ(l.objects.size(), 5u);
  EXPECT_EQ(l.design_width, 40);
  // A Label may give an empty Font, which is kept as an empty text. A Box refuses the same value,
  // as BlankBoxFont shows.
  EXPECT_EQ(l.value(l.objects[1].properties[0]).toString(), "");
  // Blanks and tabs around the kind and the name in a section's head are not part of either.
  EXPECT_EQ(l.objects[2].full_name, "P");
  EXPECT_EQ(l.value(l.objects[2].properties[0]).toInt(), 31);
  // The quoted "P" finds the same panel as a bare P: form 0, label 1, panel 2.
  EXPECT_EQ(l.objects[3].parent, 2);
  EXPECT_EQ(l.objects[3].qt_parent_name, "P");
  // Left is the one property kept, as Parent was turned into the parent position.
  ASSERT_EQ(l.objects[3].properties.size(), 1u);
  // The sign comes before the 0x prefix, so -0x2 is minus two.
  EXPECT_EQ(l.value(l.objects[3].properties[0]).toInt(), -2);
  EXPECT_EQ(l.objects[4].line, 10);
  // Elements keep the order of the text, not of their indexes: B(3) is object 3 and B(1) is object
  // 4. A group may also have gaps, as there is no B(2) here.
  EXPECT_EQ(l.ids.at("B(1)"), 4);
  // A flag may be given as a number: 0 is false and any other, here 7, is true. A quoted text is
  // still refused, as in TextForBoolean.
  EXPECT_FALSE(l.value(l.objects[4].properties[0]).toBool());
  EXPECT_TRUE(l.value(l.objects[4].properties[1]).toBool());
}

// WithParamInterface adds the parameter to a fixture that already derives from Test, so the SetUp
// of LayoutTest still runs for each row.
class BadLayoutTest : public LayoutTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayoutTest, IsRefusedNamingTheResourceTheLineAndTheEntry) {
  const BadLayout& c = GetParam();
  // The resource name differs from the form's name F in the texts, so the message can only have
  // taken it from this argument.
  auto r = parse_layout("F-PRUEBA", c.text);
  ASSERT_FALSE(r);
  std::string expected = "layout \"F-PRUEBA\", line " + std::to_string(c.line);
  if (*c.entry != '\0') expected += std::string(", ") + c.entry;
  expected += ": ";
  // The whole text is compared, so a change of wording or punctuation in the parser's messages
  // must be made in the table too.
  EXPECT_EQ(r.why(), expected + c.message);
}

// The row's name replaces the default number in the test's name, so one case can be picked with a
// filter such as *UnknownKind.
INSTANTIATE_TEST_SUITE_P(Cases, BadLayoutTest, ::testing::ValuesIn(kBadLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// These rules are not those of numbers in a layout: here a fraction is cut off (12.7 gives 12) and
// hex is refused, while a layout reads 0X1F as 31. Leading zeros do not mean octal: 0042 is 42.
TEST(Values, TextsReadAsNumbers) {
  using platform::detail::parse_number;
  const struct {
    const char* text;
    // Empty braces mean the text is no number, which is not the same as zero: a blank text must
    // give 0, and "abc" must give nothing.
    std::optional<std::int64_t> number;
  } kCases[] = {{"7", 7},     {" 5", 5}, {"5 ", 5},    {"", 0},     {"   ", 0}, {"12.7", 12},
                {"-3", -3},   {"+4", 4}, {"0042", 42}, {"abc", {}}, {"5x", {}}, {"1e3", {}},
                {"0x10", {}}, {"-", {}}, {".", {}},    {"1 2", {}}};
  for (const auto& c : kCases) {
    EXPECT_EQ(parse_number(std::string_view(c.text)), c.number) << c.text;
  }
}

// to_property turns a value into what a property of the given type holds; read_text and
// read_number go the other way, from the held QVariant and its type.
TEST(Values, ConversionsBetweenTypes) {
  using namespace platform::detail;
  // The braces hold the type, the text, the number and the flag. The type tells which of the three
  // counts, and the others are left blank.
  auto v = to_property({ValueType::Number, {}, 2023, false}, ValueType::Text);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->toString(), "2023");
  v = to_property({ValueType::Text, " 12", 0, false}, ValueType::Number);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->toInt(), 12);
  // A text that is no number fails with a reason quoting it, rather than becoming 0 as a blank
  // text does in parse_number.
  v = to_property({ValueType::Text, "doce", 0, false}, ValueType::Number);
  EXPECT_FALSE(v);
  EXPECT_EQ(v.why(), "\"doce\" is not a number");
  v = to_property({ValueType::Text, "TRUE", 0, false}, ValueType::Flag);
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->toBool());
  v = to_property({ValueType::Flag, {}, 0, true}, ValueType::Number);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->toInt(), 1);
  // The bits of -1 are kept in 32 unsigned bits, which gives 0xFFFFFFFF, the same result as
  // gradientcolor1 = -1 in a layout.
  v = to_property({ValueType::Number, {}, -1, false}, ValueType::Colour);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->toUInt(), 0xFFFFFFFFu);
  EXPECT_EQ(read_text(QVariant(true), ValueType::Flag), "True");
  // Should the read fail, value_or(-1) turns that into a plain mismatch with 2023 instead of an
  // access to an empty result.
  EXPECT_EQ(read_number(QVariant(QStringLiteral("2023 ")), ValueType::Text).value_or(-1), 2023);
  // A colour with its top bit set must come back as the positive 2147483663. Passing it through a
  // signed 32-bit int would give -2147483633.
  EXPECT_EQ(read_number(QVariant(0x8000000Fu), ValueType::Colour).value_or(-1), 0x8000000F);
}

// An ending of .DLL in either letter case is dropped, then lib and .so are put around the rest,
// whose letter case is kept. That matters where file names are case-sensitive.
TEST(Libraries, NamesMapToThisPlatformsFiles) {
  using platform::detail::platform_library_name;
  EXPECT_EQ(platform_library_name("Vismarc.DLL"), "libVismarc.so");
  EXPECT_EQ(platform_library_name("Vismarc.dll"), "libVismarc.so");
  EXPECT_EQ(platform_library_name("Vismarc"), "libVismarc.so");
  // A name that holds a folder, with either kind of slash, gives an empty result rather than a
  // path, so a library cannot be named by its place.
  EXPECT_EQ(platform_library_name("../Vismarc.DLL"), "");
  EXPECT_EQ(platform_library_name("lib/Vismarc.DLL"), "");
  EXPECT_EQ(platform_library_name("C:\\Vismarc.DLL"), "");
  EXPECT_EQ(platform_library_name(""), "");
}

}  // namespace
