// The options screen: its rows on narrow and wide screens, the icon rows' states and colours, the
// language cycle that reopens the menu on this screen, and Ultra HD switched on and off with and without
// a download running from a local server.
#include "ui/menu/Options.h"

#include <memory>

#include "animation/CustomAnimator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/BundleScene.h"
#include "services/CustomSceneManager.h"
#include "services/HttpFolderServer.h"
#include "services/L10n.h"
#include "services/Settings.h"
#include "ui/menu/UIFactory.h"

using namespace engine;
using UI::Options;

namespace {

// The screen is created directly and not by the menu scene, so no controller steps it. Tests that
// need time to pass call Run, which updates the screen by hand.
class OptionsTest : public BundleScene {
protected:
    void SetUp() override {
        BundleScene::SetUp();
        // Wider than 1024 pixels, so the Ultra HD row exists unless a test sets another width.
        application->SetScreenSizeForTests(1080, 1920);
        L10n::Dict.clear();
    }
    void TearDown() override {
        // The screen was built on the scene's canvas and the base's sprites, so it goes before the
        // base takes those down.
        options.reset();
        Config::SetAssetBundlesURLForTests("");
        CustomSceneManager::ResetForTests();
        BundleScene::TearDown();
    }
    Options& Open() {
        CanvasGroup* canvas = UIFactory::GetInstance().CreateCanvas("Menu");
        // A second call builds the new screen before the old one is destroyed, and references from
        // the earlier call dangle afterwards.
        options = std::make_unique<Options>(UIFactory::GetInstance(), sprites, nullptr,
                                            &canvas->SceneObject().Transform());
        return *options;
    }
    static Color LabelColour(SceneObject* row) { return row->Find("Text")->GetComponent<Text>()->Color; }
    static std::string Selected(SceneObject* row) {
        return row->Find("Selected")->GetComponent<Text>()->Content;
    }
    // Frames of 0.1 s for the downloads and the screen's own animator.
    void Run(const std::function<bool()>& done) {
        // The screen is updated before each check, so the condition sees the state of the current
        // frame. Open must have been called first.
        RunFramesUntil([&] {
            options->Update();
            return done();
        });
    }

    std::unique_ptr<Options> options;
};

TEST_F(OptionsTest, TheUltraHDRowIsOnlyOnScreensWiderThan1024Pixels) {
    // The limit itself is excluded: 1024 gives no row, 1025 does. The achievements row is there at
    // both widths.
    for (int width : {1024, 1025}) {
        application->SetScreenSizeForTests(width, 1920);
        Options& screen = Open();
        EXPECT_EQ(screen.UHDRow() != nullptr, width > 1024) << width;
        EXPECT_NE(screen.AchievementsRow(), nullptr);
    }
}

TEST_F(OptionsTest, IconRowsShowTheirStateByIconAndLabelColour) {
    // Stored before Open, because the first checks read the state the screen was built with.
    Settings::SetOption(Settings::Options::Music, false);
    Options& screen = Open();
    // The states are numbered by icon row: 0 is music, 1 sound and 2 Ultra HD. A row that is off
    // has the common text colour; one that is on has a colour of its own.
    EXPECT_EQ(screen.ShownState(0), Options::IconState::off);
    EXPECT_EQ(LabelColour(screen.MusicRow()), Config::TextColor);
    EXPECT_EQ(screen.ShownState(1), Options::IconState::on);
    EXPECT_EQ(LabelColour(screen.SoundRow()), Color::FromBytes(100, 120, 78));
    screen.SwitchMusic();
    EXPECT_TRUE(Settings::IsOptionTrue(Settings::Options::Music));
    EXPECT_EQ(screen.ShownState(0), Options::IconState::on);
    EXPECT_EQ(LabelColour(screen.MusicRow()), Color::FromBytes(158, 104, 77));
    EXPECT_EQ(Selected(screen.StoryRow()), "Show");
    screen.SwitchStory();
    EXPECT_EQ(Selected(screen.StoryRow()), "Skip");
    EXPECT_EQ(Options::IconStateName(Options::IconState::downloading), "dl");
}

// Each switch stores the next language and reloads the menu to open on this screen.
TEST_F(OptionsTest, TheLanguageCyclesAndTheMenuReopensOnTheOptions) {
    Settings::SetLang("English");
    Options& screen = Open();
    EXPECT_EQ(Selected(screen.LanguageRow()), "English");
    // Three switches from English come back to English, so the whole cycle is covered.
    for (const char* next : {"Czech", "Russian", "English"}) {
        screen.SwitchLanguage();
        EXPECT_EQ(Settings::GetLang(), next);
        EXPECT_EQ(CustomSceneManager::ThisScene(), "Menu");
        // Popping takes the flag away, so each round checks the one set by its own switch.
        EXPECT_EQ(CustomSceneManager::PopFlag(), CustomSceneManager::Flag::ShowOptions);
    }
}

TEST_F(OptionsTest, UltraHDWithoutADownloadShowsOnWithoutPulsing) {
    Settings::SetOption(Settings::Options::UHD, false);
    // Renamed before Open, so that a search for the downloader by its usual name finds nothing and
    // the switch has no download to start.
    downloader->SceneObject().Name = "No downloader here";
    Options& screen = Open();
    ASSERT_NE(screen.UHDRow(), nullptr);
    EXPECT_EQ(screen.ShownState(2), Options::IconState::off);
    screen.SwitchUHD();
    EXPECT_TRUE(Settings::IsOptionTrue(Settings::Options::UHD, 0));
    EXPECT_EQ(Config::Resolution, "hd");
    EXPECT_EQ(screen.ShownState(2), Options::IconState::on);
    EXPECT_FALSE(screen.PrivateAnimator()->Animates());
}

struct OptionsDownloadTest : OptionsTest {
    void SetUp() override {
        OptionsTest::SetUp();
        served = std::make_unique<TempFolder>();
        fixture::WriteFile(*served / (AssetBundleDownloader::AssetBundlesVersion() + "/android/splash.hd"),
                           fixture::Bundle({"splash_01"}, 100, fixture::BluePng, 16));
        server = std::make_unique<HttpFolderServer>(served->Path());
        // Skipping here leaves SetUp and the test body is not run; TearDown still is.
        if (!server->Ready()) GTEST_SKIP() << "python3 -m http.server could not be started";
        Config::SetAssetBundlesURLForTests(server->Url());
        // Starts from off, so the first switch in each test turns Ultra HD on and begins the
        // download.
        Settings::SetOption(Settings::Options::UHD, false);
    }
    // Members are destroyed in reverse order, so the server goes before the folder it serves.
    std::unique_ptr<TempFolder> served;
    std::unique_ptr<HttpFolderServer> server;
};

// The icon pulses in its third state while the bundles download, and shows "on" when they are done.
TEST_F(OptionsDownloadTest, UltraHDPulsesWhileItDownloadsThenShowsOn) {
    Options& screen = Open();
    screen.SwitchUHD();
    EXPECT_TRUE(downloader->DownloadingAssets());
    EXPECT_EQ(screen.ShownState(2), Options::IconState::downloading);
    EXPECT_EQ(LabelColour(screen.UHDRow()), Color::FromBytes(75, 120, 136));
    // Waits for the pulse to begin first. Without this step the last wait, for an animator at
    // rest, could be met before any pulse had started.
    Run([&] { return screen.PrivateAnimator()->Animates(); });
    EXPECT_TRUE(screen.PrivateAnimator()->Animates());
    Run([&] { return !downloader->DownloadingAssets(); });
    Run([&] { return !screen.PrivateAnimator()->Animates(); });
    EXPECT_EQ(screen.ShownState(2), Options::IconState::on);
}

TEST_F(OptionsDownloadTest, SwitchingUltraHDOffDuringADownloadStopsIt) {
    Options& screen = Open();
    screen.SwitchUHD();
    ASSERT_TRUE(downloader->DownloadingAssets());
    // No frame runs between the two switches, so the download cannot have finished by itself, and
    // it has to stop within the call.
    screen.SwitchUHD();
    EXPECT_FALSE(downloader->DownloadingAssets());
    EXPECT_EQ(Config::Resolution, "sd");
    EXPECT_EQ(screen.ShownState(2), Options::IconState::off);
    EXPECT_EQ(LabelColour(screen.UHDRow()), Config::TextColor);
}

}  // namespace
