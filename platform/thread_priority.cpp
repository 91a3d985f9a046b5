#include "platform/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void LowerCurrentThreadPriority() {
#if defined(__linux__)
    // On Linux each thread has a nice value of its own, addressed by its thread id.
    const auto threadId = static_cast<id_t>(syscall(SYS_gettid));
    const int current = getpriority(PRIO_PROCESS, threadId);
    setpriority(PRIO_PROCESS, threadId, current + 5);
#endif
}
