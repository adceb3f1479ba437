#pragma once
#include <cstddef>

// Far memory, the program's large blocks (pictures, tiles). A test or a
// script can make the Nth allocation from now fail.
namespace pc {

void* farAlloc(size_t bytes);   // null when it fails
void farFree(void* block);      // null is ignored
void failAllocation(int nth);   // 1: the next allocation fails; 0: none
size_t farBlocksInUse();

} // namespace pc
