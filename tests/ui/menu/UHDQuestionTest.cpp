// The Ultra HD question in the real menu: asked on the second opening of a wide screen only, one
// download and one closing for a double press, and never again once closed. And the credits' blank line.
#include "ui/menu/UHDQuestion.h"

#include <sstream>

#include "MenuFixture.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "services/Settings.h"
#include "ui/menu/Credits.h"
#include "ui/menu/Options.h"

using namespace engine;

namespace {

class UHDQuestionTest : public MenuFixture {
protected:
    // The menu of the given opening of the game (the menu's start counts it).
    MenuController* OpenOnOpening(int opening, bool ultraHD) {
        // Stored one lower, and before OpenMenu, because the menu's start raises it: opening 2 is
        // stored as 1 and reads 2 once the menu is up.
        Prefs::SetInt("OpensCount", opening - 1);
        Settings::SetOption(Settings::Options::UHD, ultraHD);
        return OpenMenu();
    }
};

TEST_F(UHDQuestionTest, AskedOnTheSecondOpeningOfAWideScreenWithoutUltraHD) {
    struct Case {
        int opening;
        bool ultraHD;
        bool asked;
    };
    bool first = true;
    // Opening 2 appears twice so that the Ultra HD option alone decides there: off asks, on does
    // not. Openings 1 and 3 test both sides of the one that asks.
    for (Case c :
         {Case{1, false, false}, Case{2, false, true}, Case{3, false, false}, Case{2, true, false}}) {
        // gtest has already run SetUp for the first case and runs TearDown after the last, so the
        // pairs made by hand belong between cases.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        MenuController* menu = OpenOnOpening(c.opening, c.ultraHD);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Settings::OpensCount(), c.opening);
        EXPECT_EQ(menu->UHDQuestion() != nullptr, c.asked) << c.opening << " " << c.ultraHD;
    }
}

TEST_F(UHDQuestionTest, ADoublePressStartsOneDownloadAndOneClosing) {
    MenuController* menu = OpenOnOpening(2, false);
    ASSERT_NE(menu->UHDQuestion(), nullptr);
    UI::UHDQuestion& question = *menu->UHDQuestion();
    Seconds(1);
    question.Open();
    Seconds(1);
    question.DownloadUHD();
    // Pressed again with no frame in between, while the first press is still being carried out.
    question.DownloadUHD();
    EXPECT_TRUE(Settings::IsOptionTrue(Settings::Options::UHD, 0));
    EXPECT_FALSE(question.Reacts());
    Seconds(1.5f);
    // The reference is used after the closing has finished, so the question object must outlive
    // its sheet.
    EXPECT_EQ(question.Sheet(), nullptr);
    EXPECT_EQ(SceneObject::FindGlobal("Menu/UHDBackground"), nullptr);
    // Opening 2 plus one for the closing; a closing counted twice would give 4.
    EXPECT_EQ(Settings::OpensCount(), 3);
}

TEST_F(UHDQuestionTest, ClosedItIsNotAskedAtTheNextStart) {
    MenuController* menu = OpenOnOpening(2, false);
    ASSERT_NE(menu->UHDQuestion(), nullptr);
    Seconds(1);
    menu->UHDQuestion()->Close();
    Seconds(1.5f);
    // Closing moves the count past 2, the opening that asks, so the next start finds a later one.
    EXPECT_EQ(Settings::OpensCount(), 3);
    EXPECT_FALSE(Settings::IsOptionTrue(Settings::Options::UHD, 0));
    CustomSceneManager::LoadScene("Menu");
    Frames(2);
    // The controller is looked up afresh, because the earlier pointer belongs to the scene that
    // was replaced.
    auto* again = SceneObject::FindGlobal("Menu")->GetComponent<MenuController>();
    EXPECT_EQ(again->UHDQuestion(), nullptr);
}

TEST_F(UHDQuestionTest, TheThirdCreditsListHasABlankLineAfterItsFourthEntry) {
    MenuController* menu = OpenMenu();
    auto* credits = dynamic_cast<UI::Credits*>(menu->Screens()[1].get());
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetName(), "Credits");
    ASSERT_EQ(credits->NamesTexts().size(), 3u);
    std::vector<std::string> lines;
    std::stringstream text(credits->NamesTexts()[2]->Content);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Seven entries and the blank one. Two newlines in a row make getline return an empty string,
    // so the blank line keeps its place at index 4.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(lines[4].empty());
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 7u}) EXPECT_FALSE(lines[i].empty()) << i;
}

}  // namespace
