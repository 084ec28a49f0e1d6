#pragma once

// Captions laid out once per text and font for all boxes: a month's grid
// repeats the same few dozen numbers, and laying one out costs far more than
// drawing it. QStaticText is shared on copy, so a hit costs a reference count.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <deque>

namespace platform::detail {

class CaptionCache {
 public:
  QStaticText find(const QFont& font, const QString& text) {
    Entry* entry = entry_for(font);
    auto it = entry->texts.constFind(text);
    if (it != entry->texts.constEnd()) {
      return *it;
    }
    QStaticText prepared;
    prepared.setTextFormat(Qt::PlainText);
    prepared.setText(text);
    prepared.prepare(QTransform(), font);
    // Bounded: programs with ever new captions (a clock) must not grow it.
    if (entry->texts.size() >= kMaxTexts) {
      entry->texts.clear();
    }
    entry->texts.insert(text, prepared);
    return prepared;
  }

  void clear() {
    entries_.clear();
    last_ = nullptr;
  }

 private:
  static constexpr qsizetype kMaxTexts = 512;
  static constexpr std::size_t kMaxFonts = 16;
  struct Entry {
    QFont font;
    QHash<QString, QStaticText> texts;
  };

  Entry* entry_for(const QFont& font) {
    if (last_ != nullptr && last_->font == font) {
      return last_;
    }
    for (Entry& e : entries_) {
      if (e.font == font) {
        return last_ = &e;
      }
    }
    if (entries_.size() >= kMaxFonts) {
      entries_.clear();
    }
    entries_.push_back({font, {}});
    return last_ = &entries_.back();
  }

  std::deque<Entry> entries_;
  Entry* last_ = nullptr;
};

// The session's cache: its texts hold the application's font engines, so it
// goes with the session, before the application.
CaptionCache& caption_cache();

}  // namespace platform::detail
