#pragma once
// Whether this test build runs under ThreadSanitizer. Qt starts processes with clone()
// (its forkfd), which the ThreadSanitizer runtime of this compiler cannot follow; tests
// that start a process skip themselves there (every other build runs them).

#if defined(__SANITIZE_THREAD__)
#define ZEL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZEL_THREAD_SANITIZER 1
#endif
#endif
#ifndef ZEL_THREAD_SANITIZER
#define ZEL_THREAD_SANITIZER 0
#endif
