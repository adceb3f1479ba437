/*
 * Wraps malloc and free with a count of live blocks and a countdown to one planned failure.
 */
#include "pc/far_memory.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

namespace {

int allocationsBeforeFailure = 0;  // 0: no failure planned
size_t blocksInUse = 0;

} // namespace

void* farAlloc(size_t bytes) {
    // With 3 planned, two calls reach malloc and the third returns null, leaving 0: no plan.
    if (allocationsBeforeFailure > 0 && --allocationsBeforeFailure == 0) return nullptr;
    void* block = std::malloc(bytes);
    if (block) ++blocksInUse;
    return block;
}

void farFree(void* block) {
    if (!block) return;
    std::free(block);
    --blocksInUse;
}

void failAllocation(int nth) { allocationsBeforeFailure = std::max(nth, 0); }

size_t farBlocksInUse() { return blocksInUse; }

} // namespace pc
