// UNDER_SANITIZER: defined in a build with the address or thread sanitizer,
// whose shadow memory lies beyond any address-space limit a test sets.
// STORAGE_REPLACED: whether the program's own storage takes its road
// (runtime/storage.cpp); under the sanitizers their operator new stays.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif

#ifdef UNDER_SANITIZER
inline constexpr bool STORAGE_REPLACED = false;
#else
inline constexpr bool STORAGE_REPLACED = true;
#endif
