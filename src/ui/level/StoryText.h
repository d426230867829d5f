#pragma once
// One story screen shown before or after a level: its already translated text, where the text and the
// picture sit, and the text colour. Read from the level definition; immutable.
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace pugi {
class xml_node;
}

// A level definition that cannot be read as written (a malformed story screen); its message names the
// fault. Stops the load of the level.
class LevelDefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StoryText {
public:
    StoryText(std::string text, int offset, engine::Color color, int imageOffset)
        : _text(std::move(text)), _offset(offset), _color(color), _imageOffset(imageOffset) {}

    const std::string& Text() const { return _text; }
    // The story teller puts the text's anchored y at -Offset.
    int Offset() const { return _offset; }
    engine::Color Color() const { return _color; }
    // The picture's anchored y.
    int ImageOffset() const { return _imageOffset; }

    // One "screen" element; throws LevelDefinitionError on a malformed offset, image offset or colour.
    static StoryText FromXml(const pugi::xml_node& node);

private:
    std::string _text;
    int _offset;
    engine::Color _color;
    int _imageOffset;
};
