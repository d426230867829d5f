#pragma once
// Reads the game's little-endian binary files (levels, progress, achievements, bundles, the sprite
// location table) from a byte span it does not own. Every read is bounds-checked: after the first
// failure the reader stays failed, every further read returns a zero value, and Error() says what was
// read at which offset. It never reads past the end, so a damaged file is a logged message, not a crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BinaryReader {
public:
    // nameForErrors names the data in error texts (a file name, "level01", ...).
    explicit BinaryReader(std::span<const uint8_t> bytes, std::string nameForErrors = {});
    // The reader only borrows the bytes; a temporary vector would be gone before the first read.
    explicit BinaryReader(std::vector<uint8_t>&&, std::string = {}) = delete;

    bool Ok() const { return _error.empty(); }
    // Empty while ok; otherwise the first failure, e.g. "ReadInt32 at offset 12 of level01: needs 4
    // bytes, 2 left".
    const std::string& Error() const { return _error; }
    size_t Position() const { return _position; }
    size_t Size() const { return _bytes.size(); }
    size_t Remaining() const { return _bytes.size() - _position; }
    bool AtEnd() const { return _position == _bytes.size(); }

    uint8_t ReadByte();
    int8_t ReadSByte();
    // One byte; any non-zero value is true.
    bool ReadBoolean();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    // A 32-bit value in 1..5 bytes of 7 bits each, low bits first; more than 5 bytes, or a value that
    // does not fit 32 bits, is a failure.
    int32_t Read7BitEncodedInt();
    // A 7-bit-encoded byte length, then that many UTF-8 bytes. A negative length or one beyond the end
    // is a failure; invalid UTF-8 sequences become U+FFFD so the text is always valid UTF-8.
    std::string ReadString();
    // The next n bytes; empty and failed if fewer remain.
    std::vector<uint8_t> ReadBytes(size_t n);
    // The same without copying: a view into the borrowed bytes.
    std::span<const uint8_t> ReadSpan(size_t n);
    // Skips n bytes (failure if fewer remain).
    void Skip(size_t n);
    // Marks the reader failed with a caller's reason (a count out of range, a bad magic number, ...).
    void Fail(std::string_view what);

private:
    bool Take(size_t n, const char* what, const uint8_t*& out);
    // Every fixed-size read: sizeof(T) little-endian bytes as T, or 0 once the reader has failed.
    template <class T>
    T ReadLittleEndian(const char* what);
    void FailAt(const char* what, size_t offset, std::string_view detail);

    std::span<const uint8_t> _bytes;
    std::string _name;
    size_t _position = 0;
    std::string _error;
};

}  // namespace engine
