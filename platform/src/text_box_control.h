#pragma once

// Text box. Text is held as the program wrote it; with Format "ddMMyyyy" and a
// DisplayFormat ("dd/MM/yyyy") the eight held characters are shown with the
// display format's separators and an edit is held without them again.
//
// Change is raised when the user finishes an edit (Enter, or focus leaving the
// box) and the text differs from the one held before; a program's own write of
// Text raises no Change.

#include <QLineEdit>

#include "control_base.h"

namespace platform::detail {

class TextBoxControl : public QLineEdit, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  Q_PROPERTY(QString Text READ Text WRITE setTextProp)
  Q_PROPERTY(QString Font READ Font WRITE setFontText)
  Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
  Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(int Alignment READ Alignment WRITE setAlignmentProp)
  Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLengthProp)
  Q_PROPERTY(QString Format READ Format WRITE setFormat)
  Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE setDisplayFormat)

 public:
  explicit TextBoxControl(QWidget* parent);

  QString Text() const { return held_; }
  void setTextProp(const QString& v);
  QString Font() const { return own_font_text(); }
  void setFontText(const QString& v) { set_own_font(v); }
  uint ForeColor() const { return fore_; }
  void setForeColor(uint v);
  uint BackColor() const { return back_; }
  void setBackColor(uint v);
  int Alignment() const { return alignment_; }
  void setAlignmentProp(int v);
  int MaxLength() const { return max_length_; }
  void setMaxLengthProp(int v);
  QString Format() const { return format_; }
  void setFormat(const QString& v);
  QString DisplayFormat() const { return display_format_; }
  void setDisplayFormat(const QString& v);

 private:
  bool formatted() const;
  QString shown_of(const QString& held) const;
  QString held_of(const QString& shown) const;
  void show_held();
  void finish_edit();
  void apply_max_length();

  QString held_;
  QString format_;
  QString display_format_;
  uint fore_ = 0x80000008;
  uint back_ = 0x80000005;
  int alignment_ = 0;
  int max_length_ = 0;
};

}  // namespace platform::detail
