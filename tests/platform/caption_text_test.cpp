// Texts laid out on Qt's plain path instead of its OpenType shaper (Box
// captions kerned from the face's `kern` table; labels and text boxes whose
// texts have no kerned pair) must come out as the shaper lays them out, glyph
// for glyph and position for position, or the dialogs' pictures change. Checked
// here on the fonts the stored layouts name, at the sizes the dialogs draw them
// (designed, and scaled to 300 by 300 and 302 by 345), over every text the
// dialogs can show and every pair of the characters that may take that path.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStaticText>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/src/base/font_text.h"
#include "platform/src/box/box_caption_cache.h"
#include "platform/src/box/caption_text.h"
#include "platform/src/box/kerning_pairs.h"

namespace platform::detail {
namespace {

void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "caption_text_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives until exit
  (void)app;
}

// --- The kern table reader, on tables made here.

QByteArray be16(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) {
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
  }
  return out;
}

// A version 0 table of one subtable with `coverage` and the pairs (left,
// right, value), sorted as the format requires.
QByteArray kern_table(int coverage, const std::vector<std::array<int, 3>>& pairs) {
  QByteArray sub = be16({static_cast<int>(pairs.size()), 0, 0, 0});
  for (const auto& p : pairs) sub += be16({p[0], p[1], p[2] & 0xFFFF});
  return be16({0, 1}) + be16({0, static_cast<int>(sub.size()) + 6, coverage}) + sub;
}

TEST(KerningPairsTest, FindsEachPairAndNothingElse) {
  const KerningPairs pairs(
      kern_table(0x0001, {{3, 36, -100}, {20, 20, -152}, {20, 21, 7}, {55, 72, -200}}));
  ASSERT_FALSE(pairs.empty());
  struct Case {
    int left, right, want;
  };
  for (const Case& c : {Case{20, 20, -152}, Case{3, 36, -100}, Case{20, 21, 7}, Case{55, 72, -200},
                        Case{36, 3, 0}, Case{20, 22, 0}, Case{0, 0, 0}, Case{65535, 65535, 0}}) {
    EXPECT_EQ(pairs.value(std::uint16_t(c.left), std::uint16_t(c.right)), c.want)
        << c.left << "," << c.right;
  }
}

TEST(KerningPairsTest, TakesNoTableItCannotRead) {
  const QByteArray good = kern_table(0x0001, {{20, 20, -152}});
  QByteArray version1 = good;
  version1[1] = 1;
  const struct {
    const char* what;
    QByteArray table;
  } cases[] = {
      {"no table", QByteArray()},
      {"another version", version1},
      {"vertical", kern_table(0x0000, {{20, 20, -152}})},
      {"cross-stream", kern_table(0x0005, {{20, 20, -152}})},
      {"format 2", kern_table(0x0201, {{20, 20, -152}})},
      {"cut short", good.left(good.size() - 2)},
  };
  for (const auto& c : cases) {
    const KerningPairs pairs(c.table);
    EXPECT_TRUE(pairs.empty()) << c.what;
    EXPECT_EQ(pairs.value(20, 20), 0) << c.what;
  }
}

TEST(KerningPairsTest, ScalesAsTheShaperRounds) {
  // 2048 units per em: -152 is -47/64 pixel at 10 px (the multiplier is
  // truncated before the product is rounded), -52/64 at 11 px.
  const struct {
    std::int16_t value;
    qreal pixels;
    std::int32_t want;
  } cases[] = {{-152, 10, -47}, {-152, 11, -52}, {-152, 12, -57}, {-74, 9, -21},
               {0, 11, 0},      {152, 11, 52},   {-1, 11, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(scaled_kerning(c.value, c.pixels, 2048), c.want) << c.value << " at " << c.pixels;
  }
  EXPECT_EQ(scaled_kerning(-152, 11, 0), 0);
}

// --- The layouts' fonts and the dialogs' texts.

QString read_source(const char* path) {
  QFile f(QStringLiteral(VISMARC_SOURCE_DIR "/") + QLatin1String(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

constexpr const char* kLayouts[] = {"calendar/calendario.layout", "months/meses.layout",
                                    "demo/democal.layout"};

// The values of every `key = "..."` line (key without case).
QStringList values_of(const QString& layout, const QString& key) {
  QStringList out;
  const QRegularExpression line(
      QStringLiteral("^\\s*%1\\s*=\\s*\"([^\"]*)\"").arg(key),
      QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  for (auto it = line.globalMatch(layout); it.hasNext();) out << it.next().captured(1);
  return out;
}

// The scales a form of the designed size is drawn at: designed, and shown at
// 300 by 300 and 302 by 345 (the form's rule: the smaller ratio, at most 1).
std::vector<qreal> scales_of(const QString& layout) {
  const QRegularExpression form(
      QStringLiteral("\\[Form [^\\]]*\\][^\\[]*?Width = (\\d+)[^\\[]*?Height = (\\d+)"));
  const QRegularExpressionMatch m = form.match(layout);
  std::vector<qreal> out{1.0};
  if (!m.hasMatch()) return out;
  const qreal w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
  for (QSizeF shown : {QSizeF(300, 300), QSizeF(302, 345)}) {
    out.push_back(std::min({1.0, shown.width() / w, shown.height() / h}));
  }
  return out;
}

// Each caption font of the layouts at each scale its form is drawn at, in
// points as a Box scales them on this screen.
std::vector<QFont> layout_fonts() {
  std::vector<QFont> out;
  std::set<std::pair<QString, qreal>> seen;
  const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  for (const char* path : kLayouts) {
    const QString layout = read_source(path);
    for (const QString& text : values_of(layout, QStringLiteral("font"))) {
      const auto resolved = parse_font(text);
      if (!resolved) continue;
      for (qreal s : scales_of(layout)) {
        QFont f = resolved->font;
        f.setPointSizeF(std::max(1.0, f.pointSizeF() * s * 96.0 / (dpi > 0 ? dpi : 96)));
        if (seen.insert({text, f.pointSizeF()}).second) out.push_back(f);
      }
    }
  }
  return out;
}

QString arg4(int v) {
  return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
}
QString arg2(int v) {
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Every text the dialogs and Tornel's main form show, one of each shape with
// every value in each place: the layouts' own captions and texts, day and
// week numbers, month and weekday names, titles, date lines, the clock, the
// year buttons and ranges, and the dates and months of the text boxes.
QStringList dialog_texts() {
  QStringList out;
  for (const char* path : kLayouts) {
    const QString layout = read_source(path);
    out << values_of(layout, QStringLiteral("caption"))
        << values_of(layout, QStringLiteral("text"));
  }
  const QStringList months{"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                           "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  const QStringList weekdays{
      "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", QStringLiteral("Sábado"), "Domingo"};
  for (int n = 0; n <= 99; ++n) {
    out << QStringLiteral("%1").arg(n, 2) << QString::number(n) << arg2(n);
  }
  for (const QString& m : months) {
    out << m << m.leftJustified(10) << m + QStringLiteral(" de 2023");
    for (const QString& w : weekdays) {
      out << w + QStringLiteral(", 05 de ") + m + QStringLiteral(" de 2023");
    }
  }
  for (int y = 1700; y <= 2300; ++y) {
    out << QStringLiteral("Noviembre de ") + arg4(y)
        << QStringLiteral("Sábado, 11 de Abril de ") + arg4(y);
  }
  for (int d = 1; d <= 31; ++d) {
    const QString line = QStringLiteral("Lunes, ") + arg2(d) + QStringLiteral(" de Agosto de 2111");
    out << line << line.leftJustified(50);
    out << arg2(d) + QStringLiteral("/04/2023") << arg2(d) + QStringLiteral("042023");
  }
  for (int h = 0; h < 60; ++h) {
    out << arg2(h % 24) + QLatin1Char(':') + arg2(h) + QLatin1Char(':') + arg2(59 - h);
  }
  for (int m = 1; m <= 12; ++m) {
    out << QStringLiteral("11/") + arg2(m) + QStringLiteral("/2011")
        << arg2(m) + QStringLiteral("/2023");
  }
  for (int y = 1600; y <= 2400; ++y) out << arg4(y) << QStringLiteral("05/04/") + arg4(y);
  for (int y = 0; y <= 99; ++y)
    out << arg2(y) + QStringLiteral("00") << QStringLiteral("00") + arg2(y);
  for (int first = 1895; first <= 2140; ++first) {
    out << arg4(first) + QStringLiteral(" - ") + arg4(first + 9);
  }
  out.removeDuplicates();
  out.removeAll(QString());
  return out;
}

// The characters that may take the plain path.
QString plain_alphabet() {
  QString out;
  for (char16_t c = 0x20; c <= 0x7E; ++c) out += QChar(c);
  for (char16_t c = 0xA1; c <= 0xFF; ++c) {
    if (c != 0xAD) out += QChar(c);
  }
  return out;
}

// --- Layouts to compare.

struct Laid {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  bool operator==(const Laid&) const = default;
};

// One line as QStaticText lays it out.
Laid lay_out_line(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLeadingIncluded(true);
  line.setLineWidth(INT_MAX / 256);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  Laid out;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    out.glyphs += run.glyphIndexes();
    out.positions += run.positions();
  }
  return out;
}

QSizeF static_text_size(const QFont& font, const QString& text) {
  QStaticText t;
  t.setTextFormat(Qt::PlainText);
  t.setText(text);
  t.prepare(QTransform(), font);
  return t.size();
}

class CaptionTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application(); }
  void SetUp() override {
    if (!kerns_as_shaper(stand_in_family())) {
      GTEST_SKIP() << "no Liberation Sans here: every caption goes through the shaper";
    }
    fonts_ = layout_fonts();
    ASSERT_GE(fonts_.size(), 10u) << "the layouts' fonts were not found";
  }
  // The tables as the session's cache finds them, in a cache of the test's.
  static const KerningPairs* kerning(const QFont& font) {
    static CaptionCache* cache = new CaptionCache;  // holds font engines: lives until exit
    return cache->kerning_of(font);
  }
  static std::string describe(const QFont& font, const QString& text) {
    return QStringLiteral("'%1' in %2 %3pt%4")
        .arg(text, font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral(" bold") : QString())
        .toStdString();
  }

  // Lays out `text` in `font` every way and tells what differs: a caption
  // laid out here against the shaper's line and QStaticText's size, and a
  // text found alike on the plain path against the shaper's line.
  void check(const QFont& font, const QString& text, std::vector<std::string>& wrong,
             int& plain) const {
    const Laid shaped = lay_out_line(font, text);
    const CaptionText caption = CaptionText::lay_out(font, text, kerning(font));
    if (caption.shaped()) {
      wrong.push_back("went through the shaper: " + describe(font, text));
    } else {
      const Laid own{caption.glyphs().glyphIndexes(), caption.glyphs().positions()};
      if (!(own == shaped)) wrong.push_back("glyphs or places differ: " + describe(font, text));
      if (caption.size() != static_text_size(font, text)) {
        wrong.push_back("size differs: " + describe(font, text));
      }
    }
    if (lays_out_unkerned(font, text, kerning(font))) {
      ++plain;
      if (!(lay_out_line(unshaped(font), text) == shaped)) {
        wrong.push_back("taken as unkerned but differs: " + describe(font, text));
      }
    }
  }

  static void expect_none(const std::vector<std::string>& wrong) {
    std::string list;
    for (std::size_t i = 0; i < wrong.size() && i < 20; ++i) list += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong:" << list;
  }

  std::vector<QFont> fonts_;
};

TEST_F(CaptionTextTest, EveryDialogTextLaysOutAsTheShaperLaysItOut) {
  const QStringList texts = dialog_texts();
  ASSERT_GT(texts.size(), 2000);
  std::vector<std::string> wrong;
  int plain = 0;
  for (const QFont& font : fonts_) {
    for (const QString& text : texts) check(font, text, wrong, plain);
  }
  expect_none(wrong);
  // Most texts have no kerned pair: the plain path is really taken.
  EXPECT_GT(plain, int(texts.size() * fonts_.size() / 2));
}

TEST_F(CaptionTextTest, EveryPairOfPlainCharactersLaysOutAsTheShaperLaysItOut) {
  // Kerning is between neighbours: every pair alike makes any text of them
  // alike. One line per character c holds c before and after every other
  // ("cacbcc..."); kerned here as the shaper kerns it, each of its pairs is
  // kerned in the table, so a text of unkerned pairs is alike on the plain
  // path too.
  const QString alphabet = plain_alphabet();
  std::vector<std::string> wrong;
  int plain = 0;
  std::set<std::pair<qreal, bool>> done;
  for (const QFont& font : fonts_) {
    // The same face and size from another font text.
    if (!done.insert({font.pointSizeF(), font.bold()}).second) continue;
    int kerned = 0;
    for (QChar a : alphabet) {
      QString line;
      for (QChar b : alphabet) line += QString(a) + b;
      check(font, line, wrong, plain);
      const Laid shaped = lay_out_line(font, line);
      kerned += !(lay_out_line(unshaped(font), line) == shaped);
    }
    // Liberation Sans kerns some 90 pairs in each weight, of some 35 first
    // characters: the lines hold kerned pairs to be checked.
    EXPECT_GT(kerned, 20) << describe(font, QString());
  }
  expect_none(wrong);
}

TEST_F(CaptionTextTest, ACaptionDrawsTheShapersPixelsAtAnySubpixelPlace) {
  // Box captions are centred: they land on fractions of a pixel.
  const QStringList texts{"11", " A", "Tarlix'2014", "Noviembre de 2011", "Vi", "Te"};
  for (const QFont& font : {fonts_.front(), fonts_.back()}) {
    for (const QString& text : texts) {
      QStaticText shaped;
      shaped.setTextFormat(Qt::PlainText);
      shaped.setText(text);
      shaped.prepare(QTransform(), font);
      const CaptionText own = CaptionText::lay_out(font, text, kerning(font));
      ASSERT_FALSE(own.shaped()) << describe(font, text);
      for (qreal x : {0.0, 0.25, 0.5, 0.75, 1.0 / 128, 3.0 + 65.0 / 128}) {
        QImage want(160, 40, QImage::Format_ARGB32_Premultiplied);
        QImage got(want.size(), want.format());
        want.fill(Qt::white);
        got.fill(Qt::white);
        {
          QPainter p(&want);
          p.setFont(font);
          p.setPen(QColor(0x80, 0x20, 0x10));
          p.drawStaticText(QPointF(2 + x, 5 + x / 2), shaped);
        }
        {
          QPainter p(&got);
          p.setFont(font);
          p.setPen(QColor(0x80, 0x20, 0x10));
          own.draw(p, QPointF(2 + x, 5 + x / 2));
        }
        EXPECT_EQ(got, want) << describe(font, text) << " at +" << x;
      }
    }
  }
}

TEST_F(CaptionTextTest, ALabelsKernedTextDrawsWhatDrawTextDrawsInTheShapersFont) {
  // A label draws its kerned text itself, as QLabel has Qt draw it: in its
  // rectangle, left-aligned, at the top, middle or bottom, and cut where it
  // does not fit.
  const QStringList texts{"Tarlix'2014",
                          "11:11:11",
                          "Ta",
                          QStringLiteral("Sábado, 11 de Abril de 2023"),
                          QStringLiteral("Sábado, 11 de Abril de 2023").leftJustified(50),
                          "Noviembre de 2011",
                          "AV"};
  const QRect rects[] = {QRect(3, 2, 150, 15), QRect(0, 0, 30, 9), QRect(5, 4, 200, 40)};
  const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  int drawn = 0;
  for (const QFont& font : fonts_) {
    for (const QString& text : texts) {
      const std::optional<DrawnText> own = DrawnText::lay_out(font, text, kerning(font));
      ASSERT_TRUE(own.has_value()) << describe(font, text);
      for (const QRect& r : rects) {
        for (Qt::Alignment v : vertical) {
          QImage want(220, 50, QImage::Format_ARGB32_Premultiplied);
          QImage got(want.size(), want.format());
          want.fill(Qt::white);
          got.fill(Qt::white);
          {
            QPainter p(&want);
            p.setFont(font);
            p.setPen(QColor(0x10, 0x40, 0x80));
            p.drawText(r, int(Qt::AlignLeft | v | Qt::TextForceLeftToRight), text);
          }
          {
            QPainter p(&got);
            p.setFont(unshaped(font));
            p.setPen(QColor(0x10, 0x40, 0x80));
            own->draw(p, r, Qt::AlignLeft | v);
          }
          EXPECT_EQ(got, want) << describe(font, text) << " in " << r.width() << "x" << r.height()
                               << " aligned " << int(v);
          ++drawn;
        }
      }
    }
  }
  EXPECT_GT(drawn, 100);
}

TEST_F(CaptionTextTest, ALabelTakesNoTextQtMightDrawOtherwise) {
  const QFont font = fonts_.front();
  EXPECT_FALSE(DrawnText::lay_out(font, QStringLiteral("&Ta"), kerning(font)).has_value());
  EXPECT_FALSE(DrawnText::lay_out(font, QStringLiteral("Ta\nTe"), kerning(font)).has_value());
  EXPECT_FALSE(DrawnText::lay_out(font, QStringLiteral("Ta"), nullptr).has_value());
  EXPECT_FALSE(DrawnText::lay_out(font, QString(), kerning(font)).has_value());
}

TEST_F(CaptionTextTest, TextsNotPlainEnoughGoThroughTheShaper) {
  const QFont font = fonts_.front();
  QFont underlined = font;
  underlined.setUnderline(true);
  QFont spaced = font;
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  const struct {
    const char* what;
    QFont font;
    QString text;
  } cases[] = {
      {"a mark to position", font, QStringLiteral("e\u0301")},
      {"beyond Latin-1", font, QStringLiteral("\u20AC 5")},
      {"a soft hyphen", font, QStringLiteral("a\u00ADb")},
      {"two lines", font, QStringLiteral("a\nb")},
      {"underlined", underlined, QStringLiteral("11")},
      {"spaced", spaced, QStringLiteral("11")},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(CaptionText::lay_out(c.font, c.text, kerning(c.font)).shaped()) << c.what;
    EXPECT_FALSE(lays_out_unkerned(c.font, c.text, kerning(c.font))) << c.what;
  }
  // A face whose table was not checked against the shaper keeps the shaper.
  EXPECT_TRUE(CaptionText::lay_out(font, QStringLiteral("11"), nullptr).shaped());
  EXPECT_FALSE(lays_out_unkerned(font, QStringLiteral("11"), nullptr));
}

}  // namespace
}  // namespace platform::detail
