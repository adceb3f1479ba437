#pragma once
#include <cstddef>

// Far memory, the program's large blocks (pictures, tiles). A host can make
// the Nth allocation from now fail (pc/host_input.h).
namespace pc {

void* farAlloc(size_t bytes);   // null when it fails
void farFree(void* block);      // null is ignored
size_t farBlocksInUse();

// Allocations left before the planned failure: 1, the next one fails; 0,
// none is planned.
extern int allocationsBeforeFailure;

} // namespace pc
