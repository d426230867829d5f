#pragma once
// Checksums of stored and downloaded bytes. Crc32 guards the player's small files against a flipped
// byte; Sha256 proves that a downloaded bundle is the one the game was built with.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320).
uint32_t Crc32(std::span<const uint8_t> bytes);

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void Update(std::span<const uint8_t> bytes);
    // The digest of everything updated so far; the object starts over afterwards.
    Digest Finish();

    static Digest Of(std::span<const uint8_t> bytes);
    // 64 lower-case hexadecimal digits.
    static std::string Hex(const Digest& digest);

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> _state;
    std::array<uint8_t, 64> _buffer{};
    size_t _buffered = 0;
    uint64_t _length = 0;
};

}  // namespace engine
