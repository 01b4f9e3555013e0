// The program's own storage: every form of global operator new and delete
// takes the road the blocks of values take (blocks.h: storage_try_alloc),
// so that a request the system refuses gives back what is kept for reuse
// and is asked again before it fails, whatever asked for it: the listing's
// texts and tables, the cycle collection's walk, the containers of the
// whole program.  A refusal then throws std::bad_alloc (the nothrow forms
// return nullptr), which the jump points report as 27.
//
// Under the address and thread sanitizers the sanitizer's own operator new
// stays: it is how they see every allocation (overruns, leaks, a delete of
// the wrong form, the allocations a race report names), and under the
// address sanitizer the blocks of values come from the heap too.
//
// Storage may be asked for before main (the constructors of namespace-scope
// objects) and on any thread: what it takes (the pools, the kept mappings,
// the counts) is all initialized constantly, before any code runs, and
// held under the pools' locks.
#include <cstddef>
#include <new>

#include "blocks.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OSTREL_SANITIZER_STORAGE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OSTREL_SANITIZER_STORAGE 1
#endif
#endif

#ifndef OSTREL_SANITIZER_STORAGE

namespace {

constexpr size_t DEFAULT_ALIGNMENT = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Takes bytes at alignment, the new handler called between refusals as the
// standard asks; throws std::bad_alloc when there is none.
void* storage(size_t bytes, size_t alignment) {
    for (;;) {
        if (void* p = storage_try_alloc(bytes, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

// As storage, but nullptr where that throws, and without throwing: an
// exception needs storage of its own, which a refusal at start-up, where
// the heap is short too, may not leave.
void* storage_or_null(size_t bytes, size_t alignment) noexcept {
    for (;;) {
        if (void* p = storage_try_alloc(bytes, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) return nullptr;
        try {
            handler();
        } catch (...) {
            return nullptr;
        }
    }
}

}  // namespace

void* operator new(size_t n) { return storage(n, DEFAULT_ALIGNMENT); }
void* operator new[](size_t n) { return storage(n, DEFAULT_ALIGNMENT); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return storage_or_null(n, DEFAULT_ALIGNMENT); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return storage_or_null(n, DEFAULT_ALIGNMENT); }
void* operator new(size_t n, std::align_val_t a) { return storage(n, size_t(a)); }
void* operator new[](size_t n, std::align_val_t a) { return storage(n, size_t(a)); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return storage_or_null(n, size_t(a)); }
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return storage_or_null(n, size_t(a)); }

void operator delete(void* p) noexcept { storage_free(p); }
void operator delete[](void* p) noexcept { storage_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { storage_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { storage_free(p); }
void operator delete(void* p, size_t) noexcept { storage_free(p); }
void operator delete[](void* p, size_t) noexcept { storage_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { storage_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { storage_free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { storage_free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { storage_free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { storage_free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { storage_free(p); }

#endif
