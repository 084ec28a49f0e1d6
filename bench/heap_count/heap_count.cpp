// A counting allocator, preloaded (LD_PRELOAD) into both programs of the
// memory comparison: every allocation of the process goes through it to the C
// library's own, and it keeps the bytes held now, the most ever held, and the
// number of allocations. A block counts with its usable size, as the C library
// hands it out. bench_heap_stats() reads the three; the click probe finds it
// by name.
//
// Nothing here may allocate, and every counter is atomic: Qt's threads
// allocate too.

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own allocator, under the names it exports for wrappers like this.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
std::atomic<long long> g_allocations{0};

void held(long long delta) {
  const long long now = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void* counted(void* p) {
  if (p != nullptr) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    held(static_cast<long long>(malloc_usable_size(p)));
  }
  return p;
}

void* aligned(std::size_t alignment, std::size_t size) {
  return counted(__libc_memalign(alignment, size));
}

}  // namespace

#define EXPORTED extern "C" [[gnu::visibility("default")]]

EXPORTED void bench_heap_stats(long long* live, long long* peak, long long* allocations) {
  *live = g_live.load(std::memory_order_relaxed);
  *peak = g_peak.load(std::memory_order_relaxed);
  *allocations = g_allocations.load(std::memory_order_relaxed);
}

EXPORTED void* malloc(std::size_t size) {
  return counted(__libc_malloc(size));
}

EXPORTED void* calloc(std::size_t count, std::size_t size) {
  return counted(__libc_calloc(count, size));
}

EXPORTED void free(void* p) {
  if (p != nullptr) {
    held(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
  }
}

// A realloc counts as an allocation whether or not the block moved: the
// caller asked the allocator for memory again.
EXPORTED void* realloc(void* p, std::size_t size) {
  const long long before = p != nullptr ? static_cast<long long>(malloc_usable_size(p)) : 0;
  void* q = __libc_realloc(p, size);
  if (q != nullptr) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    held(static_cast<long long>(malloc_usable_size(q)) - before);
  } else if (p != nullptr && size == 0) {
    held(-before);  // freed
  }
  return q;
}

// The C library's reallocarray would call its own realloc, unseen.
EXPORTED void* reallocarray(void* p, std::size_t count, std::size_t size) {
  std::size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, total);
}

EXPORTED void* memalign(std::size_t alignment, std::size_t size) {
  return aligned(alignment, size);
}

EXPORTED void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return aligned(alignment, size);
}

EXPORTED int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
    return EINVAL;
  }
  void* p = aligned(alignment, size);
  if (p == nullptr) {
    return ENOMEM;
  }
  *out = p;
  return 0;
}

EXPORTED void* valloc(std::size_t size) {
  return aligned(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

EXPORTED void* pvalloc(std::size_t size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return aligned(page, (size + page - 1) / page * page);
}
