#pragma once

// The painting limit of a month step: what one widget, drawing the calendar's
// 48 day and week boxes and its title itself, needs to show the next month.
// It copies from the open calendar where each box lies, how it looks (face,
// border, corners, font) and where the next-month button is; a click there
// through its window's mouse path computes the next month's grid (with
// <chrono>), lays out the new title and repaints the grid and the title as one
// update. Each box's plate is drawn once per look and kept, each two-character
// caption laid out once and kept: the best a single widget does, so that ours
// ÷ this says how far the dialog is from what drawing its pixels costs.

#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QStaticText>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// A colour of the layouts, 0x00BBGGRR; a system colour counts as button face.
inline QColor layout_colour(std::uint32_t v) {
  if ((v & 0x80000000u) != 0) {
    return QColor(0xF0, 0xF0, 0xF0);
  }
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// A font text of the layouts, "Segoe UI, 8.25, bold", as the runtime reads it:
// the Liberation face where the family is missing, points of a 96 dpi screen.
inline QFont layout_font(const QString& text, int logical_dpi) {
  const QStringList parts = text.split(',', Qt::SkipEmptyParts);
  QFont font(parts.value(0).trimmed());
  if (!QFontInfo(font).exactMatch()) {
    font = QFont(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
  }
  double points = 9;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    bool number = false;
    const double v = parts[i].trimmed().toDouble(&number);
    if (number) {
      points = v;
    } else if (parts[i].trimmed().compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0) {
      font.setBold(true);
    }
  }
  font.setPointSizeF(points * 96.0 / (logical_dpi > 0 ? logical_dpi : 96));
  return font;
}

// One box as the calendar draws it.
struct LimitBox {
  QRect rect;  // in the window
  QColor back, face, border;
  int border_width = 0;  // 0: no border
  int radius = 0;
  QString font_text;
  QColor caption;
};

// Where the calendar's boxes are and how they look, read from its open window.
struct LimitLayout {
  QSize window;
  QColor background;
  std::array<std::array<LimitBox, 8>, 6> grid;  // seven days and the week, per row
  LimitBox title;
  QRect next_month;

  // False when the window lacks one of the controls.
  bool read(QWidget* window) {
    this->window = window->size();
    background = window->palette().color(QPalette::Window);
    bool ok = true;
    const auto box = [&](const QString& name, LimitBox& out) {
      QObject* o = window->findChild<QObject*>(name);
      if (o == nullptr) {
        ok = false;
        return;
      }
      if (auto* w = qobject_cast<QWidget*>(o)) {
        out.rect = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
      } else {
        out.rect = o->property("geometry").toRect();
      }
      out.back = layout_colour(o->property("backcolor").toUInt());
      out.face = layout_colour(o->property("frontcolor").toUInt());
      out.border = layout_colour(o->property("bordercolor").toUInt());
      out.border_width = o->property("border").toBool() ? o->property("borderwidth").toInt() : 0;
      out.radius = o->property("bordercornerlefttop").toInt();
      out.font_text = o->property("font").toString();
      out.caption = layout_colour(o->property("forecolor").toUInt());
    };
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 8; ++c) {
        box(QStringLiteral("Box-F%1(%2)").arg(r + 1).arg(c + 1), grid[r][c]);
      }
    }
    box(QStringLiteral("Box-Info"), title);
    LimitBox next;
    box(QStringLiteral("Box-PageRight"), next);
    next_month = next.rect;
    return ok;
  }
};

class PaintingLimit : public QWidget {
 public:
  explicit PaintingLimit(const LimitLayout& layout)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), layout_(layout) {
    setFixedSize(layout.window);
    // paintEvent fills what it repaints; nothing is drawn twice.
    setAttribute(Qt::WA_OpaquePaintEvent);
    box_font_ = layout_font(layout.grid[0][0].font_text, logicalDpiY());
    title_font_ = layout_font(layout.title.font_text, logicalDpiY());
    for (int n = 1; n < int(captions_.size()); ++n) {
      captions_[n] = QStaticText(QString::asprintf("%2d", n));
      captions_[n].setTextFormat(Qt::PlainText);
      captions_[n].prepare(QTransform(), box_font_);
    }
    QRect grid;
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 8; ++c) {
        grid = grid.united(layout.grid[r][c].rect);
        plates_[r][c] = plate(layout.grid[r][c]);
      }
    }
    title_plate_ = plate(layout.title);
    dirty_ = QRegion(grid).united(layout.title.rect);
  }

  // Shows `month` (its grid and title) from the next paint on.
  void show_month(std::chrono::year_month month) {
    shown_ = month;
    lay_out();
    update(dirty_);
  }
  std::chrono::year_month shown() const { return shown_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton &&
        layout_.next_month.contains(event->position().toPoint())) {
      show_month(shown_ + std::chrono::months{1});
    }
  }

  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), layout_.background);
    p.setFont(box_font_);
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 8; ++c) {
        const LimitBox& b = layout_.grid[r][c];
        p.drawPixmap(b.rect.topLeft(), plates_[r][c]);
        const QStaticText& text = captions_[numbers_[r][c]];
        p.setPen(colours_[r][c]);
        p.drawStaticText(centred(b, text.size()), text);
      }
    }
    p.drawPixmap(layout_.title.rect.topLeft(), title_plate_);
    p.setFont(title_font_);
    p.setPen(layout_.title.caption);
    p.drawStaticText(centred(layout_.title, title_.size()), title_);
  }

 private:
  static QPointF centred(const LimitBox& b, QSizeF text) {
    return QPointF(b.rect.x() + (b.rect.width() - text.width()) / 2,
                   b.rect.y() + (b.rect.height() - text.height()) / 2);
  }

  // The month's numbers and caption colours, as the calendar paints them, and its title.
  void lay_out() {
    namespace chr = std::chrono;
    static const char* const kNames[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                         "Mayo",       "Junio",   "Julio",     "Agosto",
                                         "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    const chr::sys_days first{shown_ / 1};
    chr::sys_days day = first - (chr::weekday{first} - chr::Monday);
    for (int r = 0; r < 6; ++r) {
      const chr::sys_days thursday = day + chr::days{3};
      const chr::year_month_day t{thursday};
      numbers_[r][7] = int((thursday - chr::sys_days{t.year() / 1 / 1}).count() / 7 + 1);
      colours_[r][7] = layout_.grid[r][7].caption;
      for (int c = 0; c < 7; ++c, day += chr::days{1}) {
        const chr::year_month_day d{day};
        numbers_[r][c] = int(unsigned{d.day()});
        if (d.month() != shown_.month()) {
          colours_[r][c] = layout_colour(0x808080);
        } else {
          colours_[r][c] = layout_colour(c == 6 ? 0x0000FF : 0x000000);
        }
      }
    }
    title_ = QStaticText(
        QString::asprintf("%s de %04d", kNames[unsigned{shown_.month()} - 1], int(shown_.year())));
    title_.setTextFormat(Qt::PlainText);
    title_.prepare(QTransform(), title_font_);
  }

  // The box without its caption, drawn once per look.
  QPixmap plate(const LimitBox& b) {
    const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6 %7")
                            .arg(b.rect.width())
                            .arg(b.rect.height())
                            .arg(b.back.rgba())
                            .arg(b.face.rgba())
                            .arg(b.border.rgba())
                            .arg(b.border_width)
                            .arg(b.radius);
    auto it = looks_.find(key);
    if (it == looks_.end()) {
      const qreal dpr = devicePixelRatioF();
      QPixmap pixmap(b.rect.size() * dpr);
      pixmap.setDevicePixelRatio(dpr);
      QPainter p(&pixmap);
      p.fillRect(QRect(QPoint(0, 0), b.rect.size()), b.back);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      QRectF face(QPointF(0, 0), QSizeF(b.rect.size()));
      QPainterPath outer;
      outer.addRoundedRect(face, b.radius, b.radius);
      if (b.border_width > 0) {
        p.setBrush(b.border);
        p.drawPath(outer);
        face.adjust(b.border_width, b.border_width, -b.border_width, -b.border_width);
      }
      const qreal inner_radius = std::max(0, b.radius - b.border_width);
      QPainterPath inner;
      inner.addRoundedRect(face, inner_radius, inner_radius);
      p.setBrush(b.face);
      p.drawPath(inner);
      p.end();
      it = looks_.insert(key, pixmap);
    }
    return *it;
  }

  LimitLayout layout_;
  QFont box_font_, title_font_;
  std::array<QStaticText, 54> captions_;  // " 1" to "53": every day and week
  std::array<std::array<int, 8>, 6> numbers_{};
  std::array<std::array<QColor, 8>, 6> colours_;
  QStaticText title_;
  std::chrono::year_month shown_{std::chrono::year{2023}, std::chrono::April};
  QRegion dirty_;  // the grid and the title
  QHash<QString, QPixmap> looks_;
  std::array<std::array<QPixmap, 8>, 6> plates_;
  QPixmap title_plate_;
};

}  // namespace bench
