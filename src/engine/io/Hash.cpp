/*
 * Computes two checksums over byte spans. Crc32 is one pass through a table built at compile time
 * and keeps no state between calls. Sha256 is incremental: Update cuts the input into 64-byte
 * blocks, Block mixes each into _state, and _buffer holds the rest until more bytes come. Finish
 * sends its padding through Update as well, so the last block takes the same path as the data, and
 * then resets the object for the next message.
 */
#include "engine/io/Hash.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Each entry is the effect of one byte on the remainder, worked out bit by bit from the low end.
// For n = 128, seven shifts bring c down to 1 and the eighth step gives 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

constexpr std::array<uint32_t, 64> RoundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<uint32_t, 8> InitialState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must lie in 1 to 31, because at 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr uint32_t Rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    // Starting from all ones makes leading zero bytes change the result. Empty input gives 0, as
    // the final inversion undoes the start value.
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = CrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

Sha256::Sha256() : _state(InitialState) {}

void Sha256::Block(const uint8_t* block) {
    uint32_t w[64];
    // Words are read high byte first whatever the machine's own order: 61 62 63 80 becomes
    // 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[i * 4]) << 24 | uint32_t(block[i * 4 + 1]) << 16 |
               uint32_t(block[i * 4 + 2]) << 8 | uint32_t(block[i * 4 + 3]);
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3], e = _state[4], f = _state[5],
             g = _state[6], h = _state[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                            RoundConstants[size_t(i)] + w[i];
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each variable is handed on before it is overwritten, and e needs the
        // old d.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
    _state[4] += e;
    _state[5] += f;
    _state[6] += g;
    _state[7] += h;
}

void Sha256::Update(std::span<const uint8_t> bytes) {
    _length += bytes.size();
    size_t i = 0;
    if (_buffered > 0) {
        // With 60 bytes buffered and 10 arriving, 4 complete the block and the other 6 end up back
        // in _buffer.
        const size_t take = std::min(bytes.size(), 64 - _buffered);
        std::memcpy(_buffer.data() + _buffered, bytes.data(), take);
        _buffered += take;
        i = take;
        if (_buffered < 64) return;
        Block(_buffer.data());
        _buffered = 0;
    }
    for (; i + 64 <= bytes.size(); i += 64) Block(bytes.data() + i);
    _buffered = bytes.size() - i;
    if (_buffered > 0) std::memcpy(_buffer.data(), bytes.data() + i, _buffered);
}

Sha256::Digest Sha256::Finish() {
    // Taken before the padding goes through Update, which adds to _length too.
    const uint64_t bits = _length * 8;
    uint8_t padding[72] = {0x80};
    // The padding ends 8 bytes short of a block boundary, leaving room for the bit length. With 3
    // bytes buffered it is 53 long (3 + 53 + 8 = 64); with 60 it is 60 long and spills into a
    // second block (128). The longest case, 56 buffered, fills all 72 bytes of the array.
    const size_t padLength = (_buffered < 56 ? 56 : 120) - _buffered;
    for (int i = 0; i < 8; ++i) padding[padLength + size_t(i)] = uint8_t(bits >> (56 - 8 * i));
    Update(std::span<const uint8_t>(padding, padLength + 8));
    Digest digest;
    for (size_t i = 0; i < 8; ++i)
        for (size_t k = 0; k < 4; ++k) digest[i * 4 + k] = uint8_t(_state[i] >> (24 - 8 * k));
    *this = Sha256();
    return digest;
}

Sha256::Digest Sha256::Of(std::span<const uint8_t> bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return hash.Finish();
}

std::string Sha256::Hex(const Digest& digest) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (uint8_t b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace engine
