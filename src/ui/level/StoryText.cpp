/*
 * Turns one screen element of a level definition into a StoryText. The element's text is
 * translated first, because it also opens the message of each error thrown here. Offset, image
 * offset and colour start from defaults, and an attribute replaces its default only when it is
 * present and parses completely. The parse helpers return false with a reason, and FromXml turns
 * that into a LevelDefinitionError.
 */
#include "ui/level/StoryText.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "services/Config.h"
#include "services/L10n.h"

namespace {

// A decimal 32-bit integer with optional surrounding blanks and sign; on
// failure the reason.
bool ParseInt32(std::string_view text, int& out, std::string& error) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        error = "Value was either too large or too small for an Int32.";
        return false;
    }
    // Comparing end with the end of the text rejects trailing characters: "12px" stops at the p
    // and fails, while " 12 " was trimmed before and gives 12.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        error = "Input string was not in a correct format.";
        return false;
    }
    out = value;
    return true;
}

bool ParseHexByte(std::string_view pair, uint8_t& out, std::string& error) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
    if (ec != std::errc() || end == pair.data()) {
        error = "Could not find any recognizable digits.";
        return false;
    }
    if (end != pair.data() + pair.size()) {
        error = "Additional non-parsable characters are at the end of the string.";
        return false;
    }
    // The caller passes two digits, so the value is at most 255 and the cast loses nothing.
    out = uint8_t(value);
    return true;
}

}  // namespace

StoryText StoryText::FromXml(const pugi::xml_node& node) {
    std::string text = L10n::_(node.text().get());
    int offset = Config::StoryTextDefaultOffset;
    int imageOffset = 0;
    engine::Color color = Config::TextColor;
    std::string error;
    if (pugi::xml_attribute a = node.attribute("offset")) {
        if (!ParseInt32(a.value(), offset, error))
            throw LevelDefinitionError(text + ": Text offset is not formatted properly " + error);
    }
    if (pugi::xml_attribute a = node.attribute("imageOffset")) {
        if (!ParseInt32(a.value(), imageOffset, error))
            throw LevelDefinitionError(text + ": Image offset is not formatted properly " + error);
    }
    if (pugi::xml_attribute a = node.attribute("color")) {
        std::string value = a.value();
        for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Exactly "#rrggbb": the length check guarantees that the three pairs at positions 1, 3
        // and 5 exist. "#ff8000" gives 255, 128 and 0, and alpha is fixed at 255.
        if (value.size() != 7 || value[0] != '#')
            throw LevelDefinitionError(text + ": text color is not formatted properly");
        uint8_t rgb[3];
        for (int i = 0; i < 3; ++i)
            if (!ParseHexByte(std::string_view(value).substr(1 + 2 * i, 2), rgb[i], error))
                throw LevelDefinitionError(text + ": text color is not formatted properly " + error);
        color = engine::Color::FromBytes(rgb[0], rgb[1], rgb[2], 255);
    }
    return StoryText(std::move(text), offset, color, imageOffset);
}
