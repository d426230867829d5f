/*
 * Encodes floating-point values by their bit patterns, and integers and text lengths in groups of
 * seven bits.
 */
#include "engine/io/BinaryWriter.h"

#include <bit>

namespace engine {

void BinaryWriter::WriteSingle(float value) {
    WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}

void BinaryWriter::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<uint64_t>(value), 8);
}

void BinaryWriter::Write7BitEncodedInt(int32_t value) {
    // Unsigned, so shifting brings in zeros and the loop ends for negative values too. 300 becomes
    // AC 02.
    uint32_t v = uint32_t(value);
    while (v >= 0x80) {
        _bytes.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    _bytes.push_back(uint8_t(v));
}

void BinaryWriter::WriteString(std::string_view text) {
    Write7BitEncodedInt(int32_t(text.size()));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

}  // namespace engine
