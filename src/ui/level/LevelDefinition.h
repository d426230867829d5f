#pragma once
// Reads a level definition, the XML text "LevelsDefs/<level name>" beside the level file: the chat
// messages, the intro and outro story screens and the tutorial. LevelData::LoadLevel runs it at every
// (re)start of a level. Chat and story are read only while the Story option is on; the tutorial always.
#include <deque>
#include <optional>
#include <string>

#include "ui/level/MessageQueue.h"
#include "ui/level/StoryText.h"

namespace pugi {
class xml_node;
}

class LevelDefinition {
public:
    // What the definition says about the tutorial; names without the "tut_" prefix.
    struct Tutorial {
        std::string Icon;
        std::string Overlay;  // empty: no overlay
        std::string Text;     // already translated; empty: no text
    };
    // The parts of a level the definition fills. The caller empties nothing: Load does.
    struct Target {
        MessageQueue* Messages = nullptr;
        std::deque<StoryText>* Intro = nullptr;
        std::deque<StoryText>* Outro = nullptr;
        std::optional<Tutorial>* TutorialOut = nullptr;  // set only when the level has a tutorial
    };

    // Empties the messages and both story queues, reads "LevelsDefs/" + levelName and rewinds the
    // messages. A missing or broken definition is logged and leaves the level without them; a malformed
    // story screen throws LevelDefinitionError after the queues were filled as far as it.
    static void Load(const std::string& levelName, bool storyOn, const Target& target);
    // The same over a text already at hand (none: the definition does not exist).
    static void LoadFromText(const std::string* text, bool storyOn, const Target& target);

    // Every <type>/screen element under the level element, in document order.
    static void LoadStoryTexts(const pugi::xml_node& levelNode, const char* type,
                               std::deque<StoryText>& queue);
    // The first tutorial element; none when there is no tutorial (no or empty icon).
    static std::optional<Tutorial> LoadTutorial(const pugi::xml_node& levelNode);
};
