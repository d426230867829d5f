/*
 * Turns a "message" element of the level definition into a MessageData. Token and face texts both
 * go through ParseEnum, which takes a name or a number and reports failure as -1, and the public
 * parsers turn that into an empty optional. A bad token drops the message, while a bad face only
 * costs the expression.
 */
#include "ui/level/MessageData.h"

#include <pugixml.hpp>

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"

namespace {

// The position in each table is the enum value, counted from 0 for tokens and from 1 for faces, so
// the order must match the enums: "Default" is face 8.
constexpr const std::array<std::string_view, 11>& TokenNames = GameTokenTypeNames;
constexpr std::array<std::string_view, 12> FaceNames = {
    "Isolated3",      "Isolated2", "Isolated1", "Isolated0",  "Isolating", "CausedIsolation",
    "ToBeEliminated", "Default",   "Wink",      "Eliminated", "Speaking",  "SpeakingIsolating"};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The index of a name in the table, or the value of a decimal number; -1 when it is neither. Numbers
// are accepted only when they name a real value, so no stray number reaches a sprite or colour lookup.
template <size_t N>
int ParseEnum(std::string_view text, const std::array<std::string_view, N>& names, int firstValue) {
    // For faces " wink " is trimmed, matches index 8 and returns 1 + 8 = 9.
    text = Trim(text);
    for (size_t i = 0; i < N; ++i)
        if (EqualsIgnoringCase(text, names[i])) return firstValue + int(i);
    std::string_view digits = text;
    // from_chars reads a minus sign but no plus sign, so the plus is removed by hand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "3a" fails, as does a number too large for int.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return -1;
    // With 12 faces from 1, the values 1 to 12 pass and 0 and 13 do not.
    if (value < firstValue || value >= firstValue + int(N)) return -1;
    return value;
}

}  // namespace

std::optional<GameToken::TypeEnum> MessageData::ParseTokenType(const std::string& text) {
    int value = ParseEnum(text, TokenNames, 0);
    if (value < 0) return std::nullopt;
    return static_cast<GameToken::TypeEnum>(value);
}

std::optional<GameToken::FaceType> MessageData::ParseFaceType(const std::string& text, std::string& error) {
    int value = ParseEnum(text, FaceNames, 1);
    if (value < 0) {
        // Written only on failure; on success the caller's string stays as it was.
        error = "Requested value '" + text + "' was not found.";
        return std::nullopt;
    }
    return static_cast<GameToken::FaceType>(value);
}

std::optional<MessageData> MessageData::FromXml(const pugi::xml_node& node) {
    pugi::xml_attribute token = node.attribute("token");
    if (!token) return std::nullopt;
    auto type = ParseTokenType(token.value());
    if (!type) return std::nullopt;
    // Stays in force when the attribute is missing, silently, or cannot be parsed, with a log
    // entry.
    GameToken::FaceType face = GameToken::FaceType::Default;
    if (pugi::xml_attribute faceAttribute = node.attribute("face")) {
        std::string error;
        if (auto parsed = ParseFaceType(faceAttribute.value(), error))
            face = *parsed;
        else
            engine::Log::Error(error);
    }
    return MessageData(*type, face, node.text().get());
}
