// Reads arbitrary bytes as a level definition, with the story on and off. Whatever the text holds,
// reading never crashes, fails only with a malformed story screen, and every message it keeps names a
// real token kind and face; with the story off nothing but the tutorial is read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "ui/level/LevelDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool storyOn : {true, false}) {
        MessageQueue messages;
        std::deque<StoryText> intro, outro;
        std::optional<LevelDefinition::Tutorial> tutorial;
        try {
            LevelDefinition::LoadFromText(&text, storyOn, {&messages, &intro, &outro, &tutorial});
        } catch (const LevelDefinitionError&) {
            if (!storyOn) std::abort();
        }
        if (!storyOn && (messages.HasMessages() || !intro.empty() || !outro.empty())) std::abort();
        for (const MessageData& m : messages.GetList()) {
            int kind = int(m.TokenType()), face = int(m.FaceType());
            if (kind < 0 || kind > 10 || face < 1 || face > 12) std::abort();
        }
        if (tutorial && tutorial->Icon.empty()) std::abort();
        while (messages.GetNext()) {
        }
        if (messages.CountLeft() != 0) std::abort();
    }
    return 0;
}
