/*
 * Creates the caption cache on first use, never deletes it, and empties it through a Qt post
 * routine.
 */
#include "box_caption_cache.h"

#include <QCoreApplication>

namespace platform::detail {

CaptionCache& caption_cache() {
  static CaptionCache* cache = [] {
    qAddPostRoutine([] { caption_cache().clear(); });
    return new CaptionCache;
  }();
  return *cache;
}

}  // namespace platform::detail
