#pragma once

// Captions laid out once per text and font for all boxes: a month's grid
// repeats the same few dozen numbers, and laying one out costs far more than
// drawing it. A caption is shared on copy, so a hit costs a reference count.

#include <QFont>
#include <QHash>
#include <QString>
#include <deque>
#include <map>
#include <optional>

#include "box/caption_text.h"
#include "box/kerning_pairs.h"

namespace platform::detail {

class CaptionCache {
 public:
  CaptionText find(const QFont& font, const QString& text) {
    Entry* entry = entry_for(font);
    auto it = entry->texts.constFind(text);
    if (it != entry->texts.constEnd()) {
      return *it;
    }
    CaptionText prepared = CaptionText::lay_out(font, text, entry->kerning);
    // Bounded: programs with ever new captions (a clock) must not grow it.
    if (entry->texts.size() >= kMaxTexts) {
      entry->texts.clear();
    }
    entry->texts.insert(text, prepared);
    return prepared;
  }

  // The pairs of the face `font` resolves to, when that face's table stands
  // for the shaper's; nullptr otherwise. One table per face asked for
  // (family, weight, slant, width), whatever its sizes: the pairs are in font
  // units, and the face is found once, in the first size asked for, so that
  // no other size's font is loaded before it draws.
  const KerningPairs* kerning_of(const QFont& font) {
    const QString face = QStringLiteral("%1/%2/%3/%4")
                             .arg(font.family().toLower())
                             .arg(font.weight())
                             .arg(int(font.style()))
                             .arg(font.stretch());
    auto it = kernings_.find(face);
    if (it == kernings_.end()) {
      const QRawFont raw = QRawFont::fromFont(unshaped(font));
      // A face without the table may still kern in its positioning table.
      std::optional<KerningPairs> pairs;
      if (raw.isValid() && kerns_as_shaper(raw.familyName())) {
        pairs = KerningPairs::of(raw);
        if (pairs->empty()) pairs.reset();
      }
      it = kernings_.emplace(face, std::move(pairs)).first;
    }
    return it->second ? &*it->second : nullptr;
  }

  // kerning_of(font), found once per font.
  const KerningPairs* kerning_for(const QFont& font) { return entry_for(font)->kerning; }
  // lays_out_unkerned() of `text` in `font`, its face's pairs and character
  // map found once per font: a label or text box asks at every new text.
  bool lays_out_unkerned(const QFont& font, const QString& text) {
    return detail::lays_out_unkerned(font, text, entry_for(font)->kerning);
  }

  void clear() {
    entries_.clear();
    last_ = nullptr;
    kernings_.clear();
  }

 private:
  static constexpr qsizetype kMaxTexts = 512;
  static constexpr std::size_t kMaxFonts = 16;
  struct Entry {
    QFont font;
    const KerningPairs* kerning = nullptr;  // kerning_of(font)
    QHash<QString, CaptionText> texts;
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
    entries_.push_back({font, kerning_of(font), {}});
    return last_ = &entries_.back();
  }

  std::deque<Entry> entries_;
  Entry* last_ = nullptr;
  std::map<QString, std::optional<KerningPairs>>
      kernings_;  // entries point into it: it is never thinned
};

// The session's cache: its texts hold the application's font engines, so it
// goes with the session, before the application.
CaptionCache& caption_cache();

}  // namespace platform::detail
