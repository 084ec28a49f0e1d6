#pragma once

// The window of a form (object 0): Left, Top, Width, Height in form units
// (Width and Height the client area), Caption, BackColor, WindowFrame,
// MousePointer and PointerName, as Qt properties of the same names.
//
// It also turns the input on its window into the form's events: MouseDown,
// MouseMove and MouseUp for presses on its background (the client area and the
// empty area of panels), KeyPress for keys pressed anywhere in it before the
// focused control sees them, FormActivate, and a close request as FormClose
// followed by the end of the form.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

namespace platform::detail {

class FormInstance;

class FormWindow : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(int Left READ Left WRITE setLeft)
  Q_PROPERTY(int Top READ Top WRITE setTop)
  Q_PROPERTY(int Width READ Width WRITE setWidth)
  Q_PROPERTY(int Height READ Height WRITE setHeight)
  Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(int WindowFrame READ WindowFrame WRITE setWindowFrame)
  Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
  Q_PROPERTY(QString PointerName READ PointerName WRITE setPointerName)
  Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE setKeyPreview)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisibleProp)
  Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProp)
  Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)

 public:
  explicit FormWindow(FormInstance* form);
  ~FormWindow() override;

  FormInstance* form() const noexcept { return form_; }
  // The form has ended: no more events from this window.
  void detach() noexcept;
  // Applies what the layout set (size, place, frame, pointer) at once.
  void end_build();
  bool position_set() const noexcept { return position_set_; }
  // Places the window in the centre of the screen (no Left/Top given).
  void centre();

  QString Caption() const { return windowTitle(); }
  void setCaption(const QString& v) { setWindowTitle(v); }
  int Left() const noexcept { return left_; }
  void setLeft(int v);
  int Top() const noexcept { return top_; }
  void setTop(int v);
  // The size the window shows: Width and Height as written, except that a side
  // of zero or less shows the designed size (a window of no size could never
  // be seen or closed) and no side is larger than the screen's available area,
  // whoever asked for it, the layout included: the content is scaled down to
  // fit instead.
  QSize shown_size() const;
  void set_designed_size(QSize size) { designed_ = size; }

  int Width() const noexcept { return width_; }
  void setWidth(int v);
  int Height() const noexcept { return height_; }
  void setHeight(int v);
  uint BackColor() const noexcept { return back_; }
  void setBackColor(uint v);
  int WindowFrame() const noexcept { return frame_; }
  void setWindowFrame(int v);
  int MousePointer() const noexcept { return pointer_; }
  void setMousePointer(int v);
  QString PointerName() const { return pointer_name_; }
  void setPointerName(const QString& v);
  bool KeyPreview() const noexcept { return key_preview_; }
  void setKeyPreview(bool v) noexcept { key_preview_ = v; }
  bool Visible() const noexcept { return visible_; }
  void setVisibleProp(bool v);
  QString ToolTipText() const { return toolTip(); }
  void setToolTipText(const QString& v) { setToolTip(v); }
  bool Enabled() const { return isEnabled(); }
  void setEnabledProp(bool v) { setEnabled(v); }
  int TabIndex() const noexcept { return tab_index_; }
  void setTabIndex(int v) noexcept { tab_index_ = v; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void apply_size();
  void apply_frame();
  void apply_cursor();
  void place_border();
  bool background_at(QPoint at) const;
  void raise_mouse(int event_id, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers, QPointF at);
  bool key_pressed(QObject* watched, class QKeyEvent* key);

  FormInstance* form_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  QSize designed_{320, 240};
  uint back_ = 0x8000000F;
  int frame_ = 1;
  int pointer_ = 0;
  QString pointer_name_;
  bool key_preview_ = false;
  bool visible_ = true;
  int tab_index_ = 0;
  bool building_ = true;
  bool position_set_ = false;
  bool applying_ = false;  // our own move/resize in progress
  bool background_press_ = false;
  const QEvent* last_key_ = nullptr;  // a key press already raised while it propagates
  std::uint64_t last_key_time_ = 0;
  std::array<QWidget*, 4> border_{};  // the thin border of WindowFrame 4
};

}  // namespace platform::detail
