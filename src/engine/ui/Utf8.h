#pragma once
// UTF-8 decoding for texts and typing: malformed bytes, overlong forms, surrogates and code points past
// U+10FFFF become U+FFFD, never a crash or a read past the end.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr uint32_t Replacement = 0xFFFD;
    // Decodes the code point at pos and advances pos by the bytes it used (at least one).
    static uint32_t Next(std::string_view s, size_t& pos);
    static size_t Count(std::string_view s);
    static void Append(std::string& out, uint32_t codepoint);
    // The text with every malformed sequence replaced.
    static std::string Sanitize(std::string_view s);
    // Removes the last code point (Backspace).
    static void PopBack(std::string& s);
};

}  // namespace engine
