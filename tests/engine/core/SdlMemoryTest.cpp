#include "engine/core/SdlMemory.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AllocationCounter.h"

using engine::SdlMemory;

namespace {

class SdlMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlMemory::Installed()) GTEST_SKIP() << "SDL keeps its own allocator (AddressSanitizer)";
    }
};

// SDL plans a picture's blit again, taking a 16-byte block, whenever the picture is copied to another
// surface or scaled after being copied unscaled. Those blocks come back from the engine's free lists.
TEST_F(SdlMemoryTest, PlanningBlitsAgainTakesNoHeapBlock) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(picture && screen && page);
    SDL_Rect large{0, 0, 48, 48};
    auto round = [&] {
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_BlitSurface(picture, nullptr, page, nullptr);
        SDL_BlitScaled(picture, nullptr, screen, &large);
    };
    for (int i = 0; i < 3; ++i) round();
    const uint64_t recycled = SdlMemory::Counts().recycled;
    CountAllocations heap;
    for (int i = 0; i < 100; ++i) round();
    EXPECT_EQ(heap.Count(), 0u);
    EXPECT_GE(SdlMemory::Counts().recycled - recycled, 200u);
    SDL_FreeSurface(page);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(picture);
}

// A block keeps its bytes as it grows and shrinks across the sizes that are recycled and those that are
// not, and a block from calloc is zero even where a recycled block held something.
TEST_F(SdlMemoryTest, BlocksKeepTheirBytesAsTheyGrowAndShrink) {
    const std::string text = "vexmoor";
    auto* p = static_cast<char*>(SDL_malloc(text.size() + 1));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, text.c_str(), text.size() + 1);
    for (size_t size : {16u, 200u, 256u, 257u, 5000u, 300u, 40u, 8u}) {
        p = static_cast<char*>(SDL_realloc(p, size));
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(std::memcmp(p, text.c_str(), 8), 0) << size;
    }
    SDL_free(p);
    auto* dirty = static_cast<unsigned char*>(SDL_malloc(60));
    std::memset(dirty, 0xAB, 60);
    SDL_free(dirty);
    auto* zero = static_cast<unsigned char*>(SDL_calloc(6, 10));
    ASSERT_NE(zero, nullptr);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(zero[i], 0) << i;
    SDL_free(zero);
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
}

}  // namespace
