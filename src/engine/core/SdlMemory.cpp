#include "engine/core/SdlMemory.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Recycle = false;
#else
constexpr bool Recycle = true;
#endif

// Every block starts with this, so that a block given back tells its size; the block SDL sees follows it,
// aligned as malloc aligns.
struct alignas(16) Header {
    uint32_t sizeClass;  // Large for a block not recycled
    uint32_t unused;
    uint64_t bytes;  // asked for
};
static_assert(sizeof(Header) == 16);

constexpr size_t Step = 16;
constexpr size_t Classes = SdlMemory::LargestRecycled / Step;  // 16, 32, ... 256 bytes
constexpr uint32_t Large = 0xFFFFFFFFu;
// A free list keeps at most this many blocks; more go back to the heap.
constexpr size_t KeptPerClass = 1024;
// Made ready when the allocator is installed: the list nodes of the blit plans (16 bytes) are the ones
// drawing asks for most.
constexpr size_t SeedNodes = 256, SeedOthers = 16;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    FreeBlock* head[Classes] = {};
    size_t count[Classes] = {};
    uint64_t fromHeap = 0, recycled = 0;
};

Lists& TheLists() {
    static Lists lists;
    return lists;
}

void* User(Header* h) {
    return h + 1;
}
Header* Head(void* p) {
    return static_cast<Header*>(p) - 1;
}

uint32_t ClassOf(size_t bytes) {
    return bytes <= SdlMemory::LargestRecycled ? uint32_t((bytes + Step - 1) / Step - 1) : Large;
}

void* Allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    const uint32_t c = ClassOf(bytes);
    {
        Lists& lists = TheLists();
        std::lock_guard<std::mutex> guard(lists.lock);
        if (c != Large && lists.head[c]) {
            FreeBlock* b = lists.head[c];
            lists.head[c] = b->next;
            --lists.count[c];
            ++lists.recycled;
            Head(b)->bytes = bytes;
            return b;
        }
        ++lists.fromHeap;
    }
    const size_t room = c == Large ? bytes : (size_t(c) + 1) * Step;
    if (room > SIZE_MAX - sizeof(Header)) return nullptr;
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + room));
    if (!h) return nullptr;
    h->sizeClass = c;
    h->unused = 0;
    h->bytes = bytes;
    return User(h);
}

void Release(void* p) {
    if (!p) return;
    Header* h = Head(p);
    const uint32_t c = h->sizeClass;
    if (c != Large) {
        Lists& lists = TheLists();
        std::lock_guard<std::mutex> guard(lists.lock);
        if (lists.count[c] < KeptPerClass) {
            auto* b = static_cast<FreeBlock*>(p);
            b->next = lists.head[c];
            lists.head[c] = b;
            ++lists.count[c];
            return;
        }
    }
    std::free(h);
}

void* SDLCALL Malloc(size_t bytes) {
    return Allocate(bytes);
}

void* SDLCALL Calloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* p = Allocate(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* SDLCALL Realloc(void* p, size_t bytes) {
    if (!p) return Allocate(bytes);
    if (bytes == 0) bytes = 1;
    Header* h = Head(p);
    const size_t room = h->sizeClass == Large ? size_t(h->bytes) : (size_t(h->sizeClass) + 1) * Step;
    if (h->sizeClass != Large && bytes <= room) {
        h->bytes = bytes;
        return p;
    }
    if (h->sizeClass == Large && ClassOf(bytes) == Large) {
        auto* grown = static_cast<Header*>(std::realloc(h, sizeof(Header) + bytes));
        if (!grown) return nullptr;
        grown->bytes = bytes;
        return User(grown);
    }
    void* moved = Allocate(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, p, std::min(room, bytes));
    Release(p);
    return moved;
}

void SDLCALL Free(void* p) {
    Release(p);
}

bool Install() {
    if (!Recycle) return false;
    // Only before SDL has allocated anything: a block from SDL's own allocator must not reach ours.
    if (SDL_GetNumAllocations() > 0) return false;
    if (SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) != 0) return false;
    void* seeds[SeedNodes];
    for (size_t c = 0; c < Classes; ++c) {
        const size_t n = c == 0 ? SeedNodes : SeedOthers;
        for (size_t i = 0; i < n; ++i) seeds[i] = Allocate((c + 1) * Step);
        for (size_t i = 0; i < n; ++i) Release(seeds[i]);
    }
    return true;
}

// Before main: SDL is not used by anything made earlier.
const bool gInstalled = Install();

}  // namespace

bool SdlMemory::Installed() {
    return gInstalled;
}

SdlMemory::Figures SdlMemory::Counts() {
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> guard(lists.lock);
    Figures f;
    f.fromHeap = lists.fromHeap;
    f.recycled = lists.recycled;
    for (size_t n : lists.count) f.held += n;
    return f;
}

}  // namespace engine
