/*
 * Both calls act under glibc; with another C library they do nothing.
 */
#include "platform/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void UseOneAllocationArena() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
