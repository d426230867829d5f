/*
 * Decodes values from a borrowed span, with Take as the one place that checks bounds and moves
 * forward. Failures end in FailAt, which keeps the first message and puts the position at the end.
 * Callers can therefore read a whole record and test Ok() once. AtEnd() is also true after a
 * failure, so it proves a complete read only together with Ok().
 */
#include "engine/io/BinaryReader.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

// Appends one code point of the well-formed prefix at s[i..], or U+FFFD for an ill-formed sequence,
// and returns how many bytes were consumed (the maximal ill-formed subpart, as Unicode recommends).
size_t AppendUtf8CodePoint(const uint8_t* s, size_t n, std::string& out) {
    // Needs n of at least 1.
    const uint8_t b0 = s[0];
    if (b0 < 0x80) {
        out.push_back(char(b0));
        return 1;
    }
    size_t length = 0;
    // These bounds apply to the second byte; later ones may be anything from 80 to BF.
    uint8_t lo = 0x80, hi = 0xBF;
    // C0 and C1 could only spell ASCII in two bytes, so they keep length 0 and are replaced.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no UTF-16 surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        // Below 90 the value would fit in three bytes; after F4, anything above 8F would pass
        // U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    }
    size_t used = 1;
    if (length != 0) {
        for (; used < length && used < n; ++used) {
            const uint8_t b = s[used];
            // For E2 82 41 the loop stops at 41 with used at 2: one U+FFFD replaces E2 82, and 41
            // is then read as "A".
            if (b < (used == 1 ? lo : 0x80) || b > (used == 1 ? hi : 0xBF)) break;
        }
        if (used == length) {
            out.append(reinterpret_cast<const char*>(s), length);
            return length;
        }
    }
    out.append("\xEF\xBF\xBD");
    return used;
}

}  // namespace

BinaryReader::BinaryReader(std::span<const uint8_t> bytes, std::string nameForErrors)
    : _bytes(bytes), _name(std::move(nameForErrors)) {}

void BinaryReader::FailAt(const char* what, size_t offset, std::string_view detail) {
    // Later failures follow from the first, so its message stays.
    if (!_error.empty()) return;
    _error = std::string(what) + " at offset " + std::to_string(offset);
    if (!_name.empty()) _error += " of " + _name;
    _error += ": ";
    _error += detail;
    // Nothing more is read once the data is known to be bad.
    _position = _bytes.size();
}

void BinaryReader::Fail(std::string_view what) {
    FailAt("Read", _position, what);
}

bool BinaryReader::Take(size_t n, const char* what, const uint8_t*& out) {
    if (!Ok()) return false;
    // Comparing with what remains avoids position + n, which could wrap for a huge n. On failure
    // out is left unset, so callers must not use it.
    if (n > Remaining()) {
        FailAt(what, _position,
               "needs " + std::to_string(n) + " bytes, " + std::to_string(Remaining()) + " left");
        return false;
    }
    out = _bytes.data() + _position;
    _position += n;
    return true;
}

// Built by shifts, so host byte order and alignment don't matter: 34 12 becomes 0x1234. The bits
// are then cast through an unsigned type of the same width, which preserves signs and float
// patterns.
template <class T>
T BinaryReader::ReadLittleEndian(const char* what) {
    const uint8_t* p;
    if (!Take(sizeof(T), what, p)) return T{};
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t(p[i]) << (8 * i);
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    return std::bit_cast<T>(Bits(value));
}

uint8_t BinaryReader::ReadByte() {
    return ReadLittleEndian<uint8_t>("ReadByte");
}

int8_t BinaryReader::ReadSByte() {
    return ReadLittleEndian<int8_t>("ReadSByte");
}

bool BinaryReader::ReadBoolean() {
    return ReadLittleEndian<uint8_t>("ReadBoolean") != 0;
}

int16_t BinaryReader::ReadInt16() {
    return ReadLittleEndian<int16_t>("ReadInt16");
}

uint16_t BinaryReader::ReadUInt16() {
    return ReadLittleEndian<uint16_t>("ReadUInt16");
}

int32_t BinaryReader::ReadInt32() {
    return ReadLittleEndian<int32_t>("ReadInt32");
}

uint32_t BinaryReader::ReadUInt32() {
    return ReadLittleEndian<uint32_t>("ReadUInt32");
}

int64_t BinaryReader::ReadInt64() {
    return ReadLittleEndian<int64_t>("ReadInt64");
}

uint64_t BinaryReader::ReadUInt64() {
    return ReadLittleEndian<uint64_t>("ReadUInt64");
}

float BinaryReader::ReadSingle() {
    return ReadLittleEndian<float>("ReadSingle");
}

double BinaryReader::ReadDouble() {
    return ReadLittleEndian<double>("ReadDouble");
}

// Example: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
int32_t BinaryReader::Read7BitEncodedInt() {
    const size_t start = _position;
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        const uint8_t* p;
        if (!Take(1, "Read7BitEncodedInt", p)) return 0;
        const uint8_t b = p[0];
        // Four bytes supply 28 bits, so the fifth has room for 4 more; a larger one has excess
        // bits or asks for a sixth byte.
        if (i == 4 && b > 0x0F) {
            FailAt("Read7BitEncodedInt", start, "more than 32 bits");
            return 0;
        }
        value |= uint32_t(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) return int32_t(value);
    }
    return 0;  // unreachable: the fifth byte never carries a continuation bit past the check above
}

std::string BinaryReader::ReadString() {
    const size_t start = _position;
    const int32_t length = Read7BitEncodedInt();
    if (!Ok()) return {};
    if (length < 0) {
        FailAt("ReadString", start, "negative length " + std::to_string(length));
        return {};
    }
    // Tested before Take so that the error gives the length and the offset of its prefix. Take
    // cannot fail after this, which is why its result is ignored.
    if (size_t(length) > Remaining()) {
        FailAt("ReadString", start,
               "length " + std::to_string(length) + " but " + std::to_string(Remaining()) + " bytes left");
        return {};
    }
    const uint8_t* p;
    Take(size_t(length), "ReadString", p);
    std::string text;
    // Only a first guess: a single bad byte grows to the three bytes of U+FFFD.
    text.reserve(size_t(length));
    // Passing the bytes left in the string keeps a sequence cut off at its end from running into
    // the next field.
    for (size_t i = 0; i < size_t(length);) i += AppendUtf8CodePoint(p + i, size_t(length) - i, text);
    return text;
}

std::vector<uint8_t> BinaryReader::ReadBytes(size_t n) {
    const uint8_t* p;
    if (!Take(n, "ReadBytes", p)) return {};
    return std::vector<uint8_t>(p, p + n);
}

// An empty span also results from n = 0; Ok() tells the two apart.
std::span<const uint8_t> BinaryReader::ReadSpan(size_t n) {
    const uint8_t* p;
    if (!Take(n, "ReadSpan", p)) return {};
    return {p, n};
}

void BinaryReader::Skip(size_t n) {
    const uint8_t* p;
    Take(n, "Skip", p);
}

}  // namespace engine
