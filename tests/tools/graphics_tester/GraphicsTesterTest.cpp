/*
 * Replays short click scripts through GraphicsTester with a fake cursor and a fake screen capture,
 * then checks when and where each action lands. The fixture builds the tester in an empty scene
 * with no script path, and the replay tests parse their XML from memory and hand it over. No
 * application loop runs: a test advances engine::Time one frame and then calls the tester itself,
 * so waits are measured in stepped time, not real time. The cursor's lists and the screenshot
 * lists only grow during a test.
 */
#include "tools/graphics_tester/GraphicsTester.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/ICursorControl.h"

namespace {

// Remembers where the cursor was put and every button event, with the cursor position at that moment.
class FakeCursor : public engine::ICursorControl {
public:
    struct Event {
        MouseEventKind kind;
        engine::Vector2 at;
    };
    bool SetCursorPos(int x, int y) override {
        position = {float(x), float(y)};
        moves.push_back(position);
        return true;
    }
    engine::Vector2 GetCursorPos() override { return position; }
    // The position is copied into the event, so later moves do not change where a press was seen.
    void MouseEvent(MouseEventKind kind) override { events.push_back({kind, position}); }

    engine::Vector2 position;
    std::vector<engine::Vector2> moves;
    std::vector<Event> events;
};

class GraphicsTesterTest : public ::testing::Test {
protected:
    // The clock is reset before the tester is made, so the first wait counts from zero. Start is
    // called by hand because no scene update runs here to do it.
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneManager::CreateEmptyScene("Test");
        tester = engine::SceneObject::Create("GraphicsTester")->AddComponent<GraphicsTester>("", &cursor);
        tester->SetScreenCapture([this](const std::string& path) {
            shots.push_back(path);
            shotTimes.push_back(engine::Time::UnscaledTime());
        });
        tester->Start();
    }
    // The document is a fixture member because pugi nodes are only handles into it. A failed parse
    // returns from this helper alone; the calling test goes on.
    void Load(const char* xml) {
        ASSERT_TRUE(document.load_string(xml));
        tester->LoadClicks(document.child("clicks"));
    }
    // Steps whole frames of 1/60 s, replaying once per frame.
    void RunSeconds(float seconds) {
        // The added half rounds to the nearest frame: 1/60 s gives 1.5 and so one frame, even if
        // the product falls just below 1.
        int frames = int(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Time::Advance(1.0f / 60);
            tester->Check();
        }
    }

    FakeCursor cursor;
    GraphicsTester* tester = nullptr;
    pugi::xml_document document;
    std::vector<std::string> shots;
    std::vector<float> shotTimes;
};

TEST_F(GraphicsTesterTest, ScreenshotsAreNumberedFromZeroOneSecondApart) {
    Load(R"(<clicks><click x="0" y="0" type="screenshot" wait="1" level="1"/>
                    <click x="0" y="0" type="screenshot" wait="1" level="1"/>
                    <click x="0" y="0" type="screenshot" wait="1" level="1"/></clicks>)");
    // 54 frames end before the first wait of one second. The next 180 reach 3.9 s, past the third
    // shot at about 3 s.
    RunSeconds(0.9f);
    EXPECT_TRUE(shots.empty());
    RunSeconds(3);
    ASSERT_EQ(shots, (std::vector<std::string>{"Tests/graphics/sd/000.png", "Tests/graphics/sd/001.png",
                                               "Tests/graphics/sd/002.png"}));
    EXPECT_NEAR(shotTimes[0], 1.0f, 0.02f);
    EXPECT_NEAR(shotTimes[1] - shotTimes[0], 1.0f, 0.02f);
    EXPECT_NEAR(shotTimes[2] - shotTimes[1], 1.0f, 0.02f);
    EXPECT_TRUE(tester->Done());
}

TEST_F(GraphicsTesterTest, PressDragsInAStraightLineToTheReleaseOverItsWait) {
    Load(R"(<clicks><click x="100" y="200" type="LeftDown" wait="0" level="1"/>
                    <click x="300" y="200" type="LeftUp" wait="2" level="1"/></clicks>)");
    RunSeconds(1.0f / 60);
    ASSERT_EQ(cursor.events.size(), 1u);
    EXPECT_EQ(cursor.events[0].kind, engine::ICursorControl::MouseEventKind::LeftDown);
    EXPECT_EQ(cursor.events[0].at, engine::Vector2(100, 200));
    // Half of the two-second wait is over, so x is near 100 + 200 / 2 = 200. One frame moves the
    // cursor about 1.7 pixels, which the tolerance of 2 covers.
    RunSeconds(1);
    EXPECT_NEAR(cursor.position.X, 200, 2);
    EXPECT_EQ(cursor.position.Y, 200);
    RunSeconds(1.1f);
    ASSERT_EQ(cursor.events.size(), 2u);
    EXPECT_EQ(cursor.events[1].kind, engine::ICursorControl::MouseEventKind::LeftUp);
    EXPECT_EQ(cursor.events[1].at, engine::Vector2(300, 200));
    // The drag never went back or beyond its ends.
    for (engine::Vector2 p : cursor.moves) EXPECT_TRUE(p.X >= 100 && p.X <= 300) << p.X;
}

TEST_F(GraphicsTesterTest, ScriptsThatReplayNothing) {
    struct Case {
        const char* xml;
        const char* logged;
    };
    const Case cases[] = {
        {"<clicks/>", "No click found"},
        {"<other/>", "No click found"},
        {R"(<clicks><click/><click/></clicks>)", "Invalid click definition"},
        {R"(<clicks><click x="1" y="1" type="pause" wait="0"/></clicks>)",
         "Empty or non-existing attribute level"},
    };
    // All cases share one tester and the lists are not cleared, so an action from any case would
    // also fail those after it. The log capture is new for each case and made before Load, so it
    // covers loading as well as replay.
    for (const Case& c : cases) {
        engine::LogCapture log;
        Load(c.xml);
        RunSeconds(1);
        EXPECT_TRUE(log.Contains(c.logged)) << c.xml;
        EXPECT_TRUE(shots.empty()) << c.xml;
        EXPECT_TRUE(cursor.events.empty()) << c.xml;
    }
}

TEST_F(GraphicsTesterTest, BadNumbersAndAScriptEndingOnAPressStaySafe) {
    // The x that is no number is read as 0, and the negative wait does not hold the press back.
    // With no further click to drag to, the cursor stays at the press.
    Load(R"(<clicks><click x="abc" y="12" type="LeftDown" wait="-3" level="1"/></clicks>)");
    RunSeconds(0.5f);
    ASSERT_EQ(cursor.events.size(), 1u);
    EXPECT_EQ(cursor.events[0].at, engine::Vector2(0, 12));
    EXPECT_EQ(cursor.position, engine::Vector2(0, 12));
}

TEST_F(GraphicsTesterTest, DoesNothingUnlessThePreferenceAsksForIt) {
    engine::Prefs::DeleteKey(GraphicsTester::PreferenceKey);
    engine::LogCapture log;
    for (int i = 0; i < 30; ++i) {
        engine::Time::Advance(1.0f / 60);
        // Update is called here instead of Check, because the preference is what this test is
        // about; Check replays without that key being set.
        tester->Update();
    }
    EXPECT_TRUE(cursor.moves.empty());
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(log.Contains("clicks file"));
}

TEST_F(GraphicsTesterTest, RecordedActionsKeepTheLowSixteenBitsAndTheWaitSinceTheLastOne) {
    cursor.position = {70000, 40};  // 70000 = 0x11170: low 16 bits 4464
    // The first wait is counted from the fixture's start, 30 frames, and the second from the first
    // recorded action, 15 frames.
    RunSeconds(0.5f);
    tester->recordEvent("LeftDown");
    cursor.position = {80, 90};
    RunSeconds(0.25f);
    tester->recordEvent("LeftUp");
    const auto& recorded = tester->RecordedClicks();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].x, "4464");
    EXPECT_EQ(recorded[0].y, "40");
    EXPECT_EQ(recorded[0].type, "LeftDown");
    EXPECT_NEAR(std::stof(recorded[0].wait), 0.5f, 0.01f);
    EXPECT_EQ(recorded[1].x, "80");
    EXPECT_NEAR(std::stof(recorded[1].wait), 0.25f, 0.01f);
}

}  // namespace
