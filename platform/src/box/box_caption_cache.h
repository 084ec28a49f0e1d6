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
  // for the shaper's; nullptr otherwise. One table per face (family and
  // style), whatever its sizes: the pairs are in font units.
  const KerningPairs* kerning_of(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(unshaped(font));
    if (!raw.isValid() || !kerns_as_shaper(raw.familyName())) return nullptr;
    const QString face = raw.familyName() + QLatin1Char('/') + raw.styleName();
    auto it = kernings_.find(face);
    if (it == kernings_.end()) it = kernings_.emplace(face, KerningPairs::of(raw)).first;
    // A face without the table may still kern in its positioning table.
    return it->second.empty() ? nullptr : &it->second;
  }

  // kerning_of(font), found once per font.
  const KerningPairs* kerning_for(const QFont& font) { return entry_for(font)->kerning; }
  // lays_out_unkerned() of `text` in `font`, the face and its pairs found
  // once per font: a label or text box asks at every new text.
  bool lays_out_unkerned(const QFont& font, const QString& text) {
    Entry* entry = entry_for(font);
    if (entry->kerning == nullptr) return false;
    if (!entry->raw) entry->raw = QRawFont::fromFont(unshaped(font));
    return detail::lays_out_unkerned(font, text, entry->kerning, *entry->raw);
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
    std::optional<QRawFont> raw;  // of unshaped(font), once asked for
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
    entries_.push_back({font, kerning_of(font), {}, std::nullopt});
    return last_ = &entries_.back();
  }

  std::deque<Entry> entries_;
  Entry* last_ = nullptr;
  std::map<QString, KerningPairs> kernings_;  // entries point into it: it is never thinned
};

// The session's cache: its texts hold the application's font engines, so it
// goes with the session, before the application.
CaptionCache& caption_cache();

}  // namespace platform::detail
