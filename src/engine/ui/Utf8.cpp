/*
 * Turns UTF-8 bytes into code points and back. Next does the decoding, and Count and Sanitize loop
 * on it, ending because it moves pos forward at least one byte while pos is before the end. Append
 * refuses the same surrogates and out-of-range values, so Sanitize's output is well formed.
 */
#include "engine/ui/Utf8.h"

namespace engine {

uint32_t Utf8::Next(std::string_view s, size_t& pos) {
    if (pos >= s.size()) return 0;
    auto byte = [&](size_t i) { return uint8_t(s[i]); };
    uint8_t b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    uint32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        // A stray continuation byte, or a lead of 0xF8 and above, costs one byte, so decoding
        // resumes at the very next one.
        ++pos;
        return Replacement;
    }
    for (int i = 1; i <= extra; ++i) {
        // For E2 82 41 the loop fails at i = 2 and pos moves by 2, so the 41 is still decoded as
        // "A".
        if (pos + size_t(i) >= s.size() || (byte(pos + size_t(i)) & 0xC0) != 0x80) {
            pos += size_t(i);  // skip the lead and the continuation bytes seen so far
            return Replacement;
        }
        cp = (cp << 6) | (byte(pos + size_t(i)) & 0x3F);
    }
    pos += size_t(extra) + 1;
    // C0 80 decodes to 0, below its minimum of 0x80, so both bytes together give one Replacement.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Replacement;
    return cp;
}

size_t Utf8::Count(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) Next(s, pos);
    return n;
}

void Utf8::Append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) Append(out, Next(s, pos));
    return out;
}

void Utf8::PopBack(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    // Step back over continuation bytes, at most three, to the lead byte.
    for (int k = 0; k < 3 && i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80; ++k) --i;
    // With "a" followed by E2 82 AC, i goes from 3 to 1 and the erase leaves "a".
    s.erase(i);
}

}  // namespace engine
