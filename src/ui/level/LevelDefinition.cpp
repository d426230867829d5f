/*
 * Turns a level's XML definition into chat messages, story screens and tutorial data, written
 * through the pointers in the caller's Target. Load fetches the text and hands it to LoadFromText,
 * which empties the old content, parses, and passes the level element to the two helpers. Each
 * Target pointer may be null, and that part is then skipped. Missing text or a missing level
 * element is logged, and the queues stay empty.
 */
#include "ui/level/LevelDefinition.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "services/Config.h"
#include "services/L10n.h"

void LevelDefinition::Load(const std::string& levelName, bool storyOn, const Target& target) {
    std::optional<std::string> text = engine::Resources::LoadText(Config::LevelsDefs + levelName);
    // A null pointer stands for a missing resource; otherwise it points into the local optional,
    // so it is valid only for this call.
    LoadFromText(text ? &*text : nullptr, storyOn, target);
}

void LevelDefinition::LoadFromText(const std::string* text, bool storyOn, const Target& target) {
    // Clearing comes before the check for text, so a level without a definition can't show the
    // chat or story of the one before it.
    if (target.Messages) target.Messages->Clear();
    if (target.Intro) target.Intro->clear();
    if (target.Outro) target.Outro->clear();
    if (!text) {
        engine::Log::Info("Level xml file does not exist");
    } else {
        pugi::xml_document document;
        pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
        // A syntax error still leaves what was read before it in the document; play
        // goes on with that.
        if (!result)
            engine::Log::Info(std::string("Level xml file not properly formatted ") + result.description());
        pugi::xml_node level = document.child("level");
        if (!level) {
            engine::Log::Info("Can't find level definition");
        } else {
            if (storyOn) {
                // A message for which FromXml returns nothing is left out and the rest still load.
                // A missing messages element gives a null pugixml node, whose children are an
                // empty range.
                if (target.Messages)
                    for (pugi::xml_node message : level.child("messages").children("message"))
                        if (auto data = MessageData::FromXml(message)) target.Messages->Add(std::move(*data));
                if (target.Intro) LoadStoryTexts(level, "intro", *target.Intro);
                if (target.Outro) LoadStoryTexts(level, "outro", *target.Outro);
            }
            if (target.TutorialOut)
                if (auto tutorial = LoadTutorial(level)) *target.TutorialOut = std::move(tutorial);
        }
    }
    // Outside the branches, so the queue is also rewound when no definition was found.
    if (target.Messages) target.Messages->Reset();
}

void LevelDefinition::LoadStoryTexts(const pugi::xml_node& levelNode, const char* type,
                                     std::deque<StoryText>& queue) {
    // child() returns the first match only: with two intro elements, the screens of the second are
    // not read. Screens are appended, so emptying the queue is up to the caller.
    pugi::xml_node segment = levelNode.child(type);
    if (!segment) return;
    for (pugi::xml_node screen : segment.children("screen")) queue.push_back(StoryText::FromXml(screen));
}

std::optional<LevelDefinition::Tutorial> LevelDefinition::LoadTutorial(const pugi::xml_node& levelNode) {
    pugi::xml_node node = levelNode.child("tutorial");
    if (!node) return std::nullopt;
    pugi::xml_attribute icon = node.attribute("icon");
    // The icon decides whether there is a tutorial: without one, the element's text and overlay
    // are ignored too.
    if (!icon || icon.value()[0] == '\0') return std::nullopt;
    Tutorial tutorial;
    tutorial.Icon = icon.value();
    std::string text = node.text().get();
    // An element without text skips the translation lookup and leaves Text empty.
    if (!text.empty()) tutorial.Text = L10n::_(text);
    if (pugi::xml_attribute overlay = node.attribute("overlay")) tutorial.Overlay = overlay.value();
    return tutorial;
}
