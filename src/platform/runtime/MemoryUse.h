// How much memory the game holds right now, as the system and the allocator count it: what a long
// run is watched by for memory that creeps.
#pragma once

namespace swish {

struct MemoryUse {
    long residentKiB = 0;      // pages in memory now
    long peakResidentKiB = 0;  // the most that has been in memory at once since the start
    long heapKiB = 0;          // what the allocator has handed out and not had back

    // Zeros for what this system cannot tell.
    static MemoryUse Now();
};

}  // namespace swish
