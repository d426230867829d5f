#pragma once
// Writes the game's little-endian binary files into a growing byte buffer that it owns; the mirror of
// BinaryReader (same encodings, same 7-bit length-prefixed UTF-8 texts). Callers write the buffer out
// with Files::WriteFileAtomic.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class BinaryWriter {
public:
    BinaryWriter() = default;

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(_bytes); }
    size_t Size() const { return _bytes.size(); }
    // Empties the buffer but keeps its capacity, so a writer can be reused without allocating.
    void Clear() { _bytes.clear(); }
    // Room for bytes in all, so that writing up to that many allocates nothing.
    void Reserve(size_t bytes) { _bytes.reserve(bytes); }

    void WriteByte(uint8_t value) { _bytes.push_back(value); }
    void WriteSByte(int8_t value) { _bytes.push_back(uint8_t(value)); }
    void WriteBoolean(bool value) { _bytes.push_back(value ? 1 : 0); }
    void WriteInt16(int16_t value) { WriteLittleEndian(uint16_t(value), 2); }
    void WriteUInt16(uint16_t value) { WriteLittleEndian(value, 2); }
    void WriteInt32(int32_t value) { WriteLittleEndian(uint32_t(value), 4); }
    void WriteUInt32(uint32_t value) { WriteLittleEndian(value, 4); }
    void WriteInt64(int64_t value) { WriteLittleEndian(uint64_t(value), 8); }
    void WriteUInt64(uint64_t value) { WriteLittleEndian(value, 8); }
    void WriteSingle(float value);
    void WriteDouble(double value);
    // Negative values take five bytes, as the reader expects.
    void Write7BitEncodedInt(int32_t value);
    // A 7-bit-encoded byte length, then the bytes as they are (the caller's text is UTF-8).
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes) {
        _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    }

private:
    void WriteLittleEndian(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) _bytes.push_back(uint8_t(value >> (8 * i)));
    }

    std::vector<uint8_t> _bytes;
};

}  // namespace engine
