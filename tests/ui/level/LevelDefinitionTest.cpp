/*
 * Checks how level definitions in XML become story messages, intro and outro screens and a
 * tutorial. Most tests give LoadFromText a string and a set of targets to fill, while others call
 * the parsers for a single screen or tutorial directly. Missing or badly formed XML is logged and
 * loading carries on, whereas a screen with a bad attribute throws and ends the load. What was
 * read before such an error stays in the targets.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "services/Config.h"
#include "ui/level/LevelDefinition.h"

namespace {

// Holds everything a load can fill. Target hands out pointers to these members, so the object has
// to outlive the load and must not be moved while a target is in use.
struct Read {
    MessageQueue messages;
    std::deque<StoryText> intro, outro;
    std::optional<LevelDefinition::Tutorial> tutorial;
    LevelDefinition::Target Target() { return {&messages, &intro, &outro, &tutorial}; }
};

// Covers the normal forms together with two things to be skipped: a message for an unknown token,
// and messages under an element that is not a direct part of the level. The lower case "square"
// shows that token names match regardless of case.
const char* Complete = R"(<level>
  <messages>
    <message token="Circle" face="Speaking">Hello</message>
    <message token="nobody">Dropped</message>
    <message token="square">Second</message>
  </messages>
  <intro>
    <screen>First screen</screen>
    <screen color="#FFFFFF" offset="1500" imageOffset="-20">Second screen</screen>
  </intro>
  <outro><screen>The end</screen></outro>
  <tutorial icon="switch" overlay="switch_overlay">Drag a row</tutorial>
  <ignored><message token="Circle">never</message></ignored>
</level>)";

TEST(LevelDefinitionTest, StoryOnReadsMessagesScreensAndTutorial) {
    Read r;
    std::string text = Complete;
    LevelDefinition::LoadFromText(&text, true, r.Target());
    // Four message elements are in the text, but "nobody" is no token and the last one sits inside
    // the ignored element, which leaves two.
    ASSERT_EQ(r.messages.GetList().size(), 2u);
    EXPECT_EQ(r.messages.CountLeft(), 2);
    const MessageData* first = r.messages.GetNext();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TokenType(), GameToken::TypeEnum::Circle);
    EXPECT_EQ(first->FaceType(), GameToken::FaceType::Speaking);
    EXPECT_EQ(first->Content(), "Hello");
    EXPECT_EQ(r.messages.GetNext()->TokenType(), GameToken::TypeEnum::Square);

    ASSERT_EQ(r.intro.size(), 2u);
    EXPECT_EQ(r.intro[0].Text(), "First screen");
    // The first screen has no attributes, so its offset and colour come from Config and its image
    // offset is 0.
    EXPECT_EQ(r.intro[0].Offset(), Config::StoryTextDefaultOffset);
    EXPECT_EQ(r.intro[0].ImageOffset(), 0);
    EXPECT_EQ(r.intro[0].Color(), Config::TextColor);
    EXPECT_EQ(r.intro[1].Offset(), 1500);
    EXPECT_EQ(r.intro[1].ImageOffset(), -20);
    EXPECT_EQ(r.intro[1].Color(), engine::Color(1, 1, 1, 1));
    ASSERT_EQ(r.outro.size(), 1u);

    ASSERT_TRUE(r.tutorial.has_value());
    EXPECT_EQ(r.tutorial->Icon, "switch");
    EXPECT_EQ(r.tutorial->Overlay, "switch_overlay");
    EXPECT_EQ(r.tutorial->Text, "Drag a row");
}

TEST(LevelDefinitionTest, StoryOffKeepsOnlyTheTutorialAndEmptiesWhatAnEarlierLoadRead) {
    Read r;
    std::string text = Complete;
    LevelDefinition::LoadFromText(&text, true, r.Target());
    // Cleared by hand so that the tutorial found below can only come from the second load. The
    // other targets keep their content on purpose, to show that a load without story empties them.
    r.tutorial.reset();
    LevelDefinition::LoadFromText(&text, false, r.Target());
    EXPECT_FALSE(r.messages.HasMessages());
    EXPECT_EQ(r.messages.CountLeft(), 0);
    EXPECT_TRUE(r.intro.empty());
    EXPECT_TRUE(r.outro.empty());
    EXPECT_TRUE(r.tutorial.has_value());
}

TEST(LevelDefinitionTest, MissingBrokenAndRootlessDefinitionsAreLoggedAndPlayOnWithout) {
    struct Case {
        const char* text;  // none: no definition at all
        const char* logged;
        size_t messages;
    };
    // The second text breaks off inside the intro. The parser keeps what it read up to that point,
    // so its one message still arrives.
    const Case cases[] = {
        {nullptr, "Level xml file does not exist", 0},
        {"<level><messages><message token=\"Circle\">kept</message></messages><intro>",
         "Level xml file not properly formatted ", 1},
        {"<story/>", "Can't find level definition", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Read r;
        engine::LogCapture log;
        std::string text = c.text ? c.text : "";
        // A null pointer stands for a missing definition, which is a different case from an empty
        // text.
        LevelDefinition::LoadFromText(c.text ? &text : nullptr, true, r.Target());
        EXPECT_TRUE(log.Contains(engine::Log::Level::Info, c.logged));
        EXPECT_EQ(r.messages.GetList().size(), c.messages);
        EXPECT_EQ(r.messages.CountLeft(), int(c.messages));
        EXPECT_FALSE(r.tutorial.has_value());
    }
}

// The message of an error starts with the text of the screen, here "Words", so that the author can
// find it, followed by the attribute at fault and, where there is one, the reason the number could
// not be read.
TEST(LevelDefinitionTest, MalformedScreensStopTheLoadWithTheirMessage) {
    struct Case {
        const char* attributes;
        const char* message;  // none: the screen is read
    };
    // Spaces around a number are accepted, but an attribute that is present and empty is an error,
    // unlike one that is absent. 99999999999 is above the 32-bit limit of 2147483647. A colour
    // needs a # and six digits: "#ff80" is too short, and "ff80000" has the right length but no #.
    // In "#f-8000" the first pair is "f-", where a digit is followed by something that is none.
    const Case cases[] = {
        {R"(color="#ff8000")", nullptr},
        {R"(offset=" 12 ")", nullptr},
        {R"(offset="12px")",
         "Words: Text offset is not formatted properly Input string was not in a correct format."},
        {R"(offset="99999999999")",
         "Words: Text offset is not formatted properly Value was either too large or too small for an "
         "Int32."},
        {R"(imageOffset="")",
         "Words: Image offset is not formatted properly Input string was not in a correct format."},
        {R"(color="#ff80")", "Words: text color is not formatted properly"},
        {R"(color="ff80000")", "Words: text color is not formatted properly"},
        {R"(color="#zzzzzz")",
         "Words: text color is not formatted properly Could not find any recognizable digits."},
        {R"(color="#f-8000")",
         "Words: text color is not formatted properly Additional non-parsable characters are at the end of "
         "the string."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::string xml = std::string("<screen ") + c.attributes + ">Words</screen>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        if (!c.message) {
            EXPECT_NO_THROW(StoryText::FromXml(doc.first_child()));
            continue;
        }
        // The exception is caught by hand because its text is compared too, which EXPECT_THROW
        // would not do.
        try {
            StoryText::FromXml(doc.first_child());
            ADD_FAILURE() << "no error";
        } catch (const LevelDefinitionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<screen color="#FF8000">x</screen>)"));
    // Each pair of digits is divided by 255: FF gives 1, 80 is 128 and gives 128 / 255, and 00
    // gives 0. Alpha is 1, as the text has no digits for it.
    EXPECT_EQ(StoryText::FromXml(doc.first_child()).Color(), engine::Color(1, 128 / 255.0f, 0, 1));
}

TEST(LevelDefinitionTest, AMalformedScreenKeepsTheScreensBeforeIt) {
    Read r;
    // The second screen throws, so only "one" is kept. Neither the third screen nor the tutorial
    // after the intro is reached.
    std::string text =
        R"(<level><intro><screen>one</screen><screen offset="x">two</screen><screen>three</screen></intro>
        <tutorial icon="t">never read</tutorial></level>)";
    EXPECT_THROW(LevelDefinition::LoadFromText(&text, true, r.Target()), LevelDefinitionError);
    EXPECT_EQ(r.intro.size(), 1u);
    EXPECT_FALSE(r.tutorial.has_value());
}

TEST(LevelDefinitionTest, TutorialNeedsANonEmptyIcon) {
    struct Case {
        const char* xml;
        bool present;
        const char* overlay;
        const char* text;
    };
    // An empty icon counts the same as a missing one. An overlay may be empty or absent, and both
    // give an empty string. Of two tutorials the first is used, even though it has no text.
    const Case cases[] = {
        {R"(<level><tutorial icon="">Text</tutorial></level>)", false, "", ""},
        {R"(<level><tutorial overlay="o">Text</tutorial></level>)", false, "", ""},
        {R"(<level><tutorial icon="i" overlay="">Text</tutorial></level>)", true, "", "Text"},
        {R"(<level><tutorial icon="i"/><tutorial icon="second"/></level>)", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        auto tutorial = LevelDefinition::LoadTutorial(doc.child("level"));
        ASSERT_EQ(tutorial.has_value(), c.present);
        // The fields can be read only when a tutorial exists, and the assertion above has already
        // settled that its absence was expected.
        if (!tutorial) continue;
        EXPECT_EQ(tutorial->Icon, "i");
        EXPECT_EQ(tutorial->Overlay, c.overlay);
        EXPECT_EQ(tutorial->Text, c.text);
    }
}

}  // namespace
