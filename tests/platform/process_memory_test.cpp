// Giving freed memory back: the heap keeps the pages of what was freed below its top until
// asked to let them go.
#include "platform/process_memory.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

long ResidentKb() {
    long size = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return -1;
    }
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
        resident = -1;
    }
    std::fclose(statm);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(ProcessMemory, ThePagesOfFreedMemoryGoBackToTheSystem) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the GNU C library's allocator is told to give pages back";
#endif
    // 8 MB in blocks small enough to come from the heap, written to so their pages are
    // resident, then freed below a block that stays, so freeing alone cannot shrink the heap.
    constexpr int kBlocks = 8000;
    constexpr size_t kBlockBytes = 1000;
    std::vector<char*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        auto* block = static_cast<char*>(std::malloc(kBlockBytes));
        ASSERT_NE(block, nullptr);
        for (size_t j = 0; j < kBlockBytes; j += 64) {
            block[j] = static_cast<char>(i);
        }
        blocks.push_back(block);
    }
    void* above = std::malloc(kBlockBytes);
    for (char* block : blocks) {
        std::free(block);
    }
    const long before = ResidentKb();
    ASSERT_GT(before, 0);
    ReleaseFreeMemory();
    const long after = ResidentKb();
    EXPECT_LT(after, before - 4000) << "before " << before << " kB, after " << after << " kB";
    std::free(above);
}

}  // namespace
