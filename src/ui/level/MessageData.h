#pragma once
// One chat message of a level: which kind of token speaks, with which face, and what it says (a
// localisation key, translated only when shown). Read from the level definition; immutable.
#include <optional>
#include <string>

#include "board/GameToken.h"

namespace pugi {
class xml_node;
}

class MessageData {
public:
    MessageData(GameToken::TypeEnum token, GameToken::FaceType face, std::string content)
        : _tokenType(token), _faceType(face), _content(std::move(content)) {}

    GameToken::TypeEnum TokenType() const { return _tokenType; }
    GameToken::FaceType FaceType() const { return _faceType; }
    const std::string& Content() const { return _content; }

    // One "message" element; none when the message is to be dropped (no or unknown "token").
    static std::optional<MessageData> FromXml(const pugi::xml_node& node);

    // Token kinds and faces by their names, in any case, or by their decimal values.
    static std::optional<GameToken::TypeEnum> ParseTokenType(const std::string& text);
    static std::optional<GameToken::FaceType> ParseFaceType(const std::string& text, std::string& error);

private:
    GameToken::TypeEnum _tokenType;
    GameToken::FaceType _faceType;
    std::string _content;
};
