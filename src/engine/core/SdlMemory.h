#pragma once
// SDL's own memory. SDL allocates a few small blocks of bookkeeping as it draws: a 16-byte list node each
// time the software renderer plans a picture's blitter again (a picture copied to another target, or
// with another kind of tint, scaled after unscaled), a texture's, surface's and blit plan's records when
// a texture is made. The engine hands SDL its allocator, which keeps the small blocks SDL gives back in
// free lists and hands them out again, so that once the game has run a few frames those cost no heap
// allocation; larger blocks (pixels) go to the heap as before. It is installed before SDL allocates
// anything, when the program starts (not under AddressSanitizer, which must see every block SDL uses).
#include <cstddef>
#include <cstdint>

namespace engine {

class SdlMemory {
public:
    // Whether SDL allocates through the engine's allocator in this process.
    static bool Installed();
    // Blocks of up to this many bytes are recycled.
    static constexpr size_t LargestRecycled = 256;

    struct Figures {
        uint64_t fromHeap = 0;  // blocks SDL asked for that came from the heap
        uint64_t recycled = 0;  // blocks SDL asked for that a free list gave
        uint64_t held = 0;      // small blocks in the free lists now
    };
    static Figures Counts();
};

}  // namespace engine
