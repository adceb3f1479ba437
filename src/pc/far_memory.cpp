/*
 * Wraps malloc and free with a count of live blocks and a countdown to one planned failure.
 */
#include "pc/far_memory.h"

#include <cstdlib>

namespace pc {

int allocationsBeforeFailure = 0;

namespace {

size_t blocksInUse = 0;

} // namespace

void* farAlloc(size_t bytes) {
    // Set to 2, the first call lowers it to 1 and goes on; the second reaches 0 and returns null,
    // and later calls are unaffected.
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

size_t farBlocksInUse() { return blocksInUse; }

} // namespace pc
