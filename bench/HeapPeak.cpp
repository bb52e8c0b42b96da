/*
 * Routes the process's allocation calls through wrappers that hand the work to glibc's __libc_
 * functions and keep two atomics: the bytes held and their highest value. Allocations pass through
 * counted, releases through uncount, and both measure a block by its usable size, so the amounts
 * cancel out. The heap functions just read these atomics or reset the peak to the current level.
 */
#include "HeapPeak.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> most{0};

void* counted(void* p) {
    if (p) {
        const std::size_t now = held += malloc_usable_size(p);
        std::size_t seen = most.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once this thread's value is stored or
        // another thread's is at least as high.
        while (now > seen && !most.compare_exchange_weak(seen, now))
            ;
    }
    return p;
}
void uncount(void* p) {
    if (p)
        held -= malloc_usable_size(p);
}
} // namespace

// The program's own malloc family: every library of the process calls these.
extern "C" {
void* malloc(size_t size) {
    return counted(__libc_malloc(size));
}
void* calloc(size_t n, size_t size) {
    return counted(__libc_calloc(n, size));
}
void* realloc(void* p, size_t size) {
    // The old size must be read first: after the call p may already be freed.
    uncount(p);
    void* q = __libc_realloc(p, size);
    if (!q && size != 0 && p) {
        counted(p); // not moved: still held
        return nullptr;
    }
    return counted(q);
}
void free(void* p) {
    uncount(p);
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    return counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(size_t alignment, size_t size) {
    return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = counted(__libc_memalign(alignment, size));
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

namespace heap {
std::size_t inUse() {
    return held.load();
}
std::size_t peak() {
    return most.load();
}
void resetPeak() {
    most.store(held.load());
}
} // namespace heap
