#pragma once
// Threading: whether this build may start threads. The browser build without worker threads
// (and any build configured with HW_SINGLE_THREADED) delivers everything from timers on the
// main thread instead; code that would start a thread checks HW_HAS_THREADS.

#if defined(HW_SINGLE_THREADED) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
#define HW_HAS_THREADS 0
#else
#define HW_HAS_THREADS 1
#endif
