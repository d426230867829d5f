/*
 * Walks a message queue from filling to clearing, then reads single messages from XML. A queue is
 * filled with Add, rewound with Reset and drained by GetNext, which returns null once nothing is
 * left, while CountLeft tracks the same position. The second test feeds MessageData::FromXml one
 * small document per table row and compares the message and the error log with that row.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "ui/level/MessageQueue.h"

namespace {

MessageData Message(const char* content) {
    return MessageData(GameToken::TypeEnum::Circle, GameToken::FaceType::Default, content);
}

TEST(MessageQueueTest, HandsOutInOrderAndCountsWhatIsLeft) {
    MessageQueue queue;
    queue.Reset();
    EXPECT_EQ(queue.GetNext(), nullptr);
    EXPECT_EQ(queue.CountLeft(), 0);

    queue.Add(Message("a"));
    queue.Add(Message("b"));
    // Until the load rewinds it, a fresh queue hands out nothing.
    EXPECT_EQ(queue.GetNext(), nullptr);
    queue.Reset();
    EXPECT_EQ(queue.CountLeft(), 2);
    ASSERT_NE(queue.GetNext(), nullptr);
    EXPECT_EQ(queue.CountLeft(), 1);
    const MessageData* second = queue.GetNext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Content(), "b");
    EXPECT_EQ(queue.GetNext(), nullptr);
    EXPECT_EQ(queue.CountLeft(), 0);

    // The rewind brings both messages back. SkipAll passes over them without removing them, so
    // HasMessages stays true until Clear.
    queue.Reset();
    queue.SkipAll();
    EXPECT_EQ(queue.GetNext(), nullptr);
    EXPECT_EQ(queue.CountLeft(), 0);
    EXPECT_TRUE(queue.HasMessages());
    queue.Clear();
    EXPECT_FALSE(queue.HasMessages());
}

TEST(MessageDataTest, ReadsTokenAndFaceByNameOrNumber) {
    // An unknown or absent token drops the message without an error. A bad face keeps it, falls
    // back to Default and logs one; an absent face is Default too, but silently. In rows with kept
    // false, token and face are fillers that are never compared.
    struct Case {
        const char* xml;
        bool kept;
        GameToken::TypeEnum token;
        GameToken::FaceType face;
        bool errorLogged;
    };
    using T = GameToken::TypeEnum;
    using F = GameToken::FaceType;
    const Case cases[] = {
        {R"(<message token="Circle" face="Speaking">hi</message>)", true, T::Circle, F::Speaking, false},
        {R"(<message token="circle">hi</message>)", true, T::Circle, F::Default, false},
        {R"(<message token="ELIMINATIONBLOCKER" face="wink">hi</message>)", true, T::EliminationBlocker,
         F::Wink, false},
        {R"(<message token="3" face="11">hi</message>)", true, T::Penta, F::Speaking, false},
        {R"(<message token="Circle" face="Grumpy">hi</message>)", true, T::Circle, F::Default, true},
        {R"(<message token="Circle" face="0">hi</message>)", true, T::Circle, F::Default, true},
        {R"(<message token="Blob">hi</message>)", false, T::Hexa, F::Default, false},
        {R"(<message token="11">hi</message>)", false, T::Hexa, F::Default, false},
        {R"(<message face="Wink">hi</message>)", false, T::Hexa, F::Default, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        engine::LogCapture log;
        auto message = MessageData::FromXml(doc.first_child());
        ASSERT_EQ(message.has_value(), c.kept);
        EXPECT_EQ(log.Count(engine::Log::Level::Error) > 0, c.errorLogged);
        // The assertion above has matched has_value with kept, so this leaves out exactly the rows
        // meant to be dropped.
        if (!message) continue;
        EXPECT_EQ(message->TokenType(), c.token);
        EXPECT_EQ(message->FaceType(), c.face);
        EXPECT_EQ(message->Content(), "hi");
    }
}

}  // namespace
