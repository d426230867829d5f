#pragma once
// The game's configuration as static values: resource paths, board limits, colours, fonts, sizes,
// scoring, timings, bundle names, languages, donation amounts and the colour of every token kind.
// Constants are fixed at compile time; a few run-time values (background, interface camera, audio
// manager, launch counter, graphics resolution, reference size) are set by the start-up, the scene
// builder and the options screen. The pointers are plain non-owning references: whoever publishes one
// clears it when the object goes (the start-up for the background and the interface camera, which go
// with their scene; the audio manager and the launch counter themselves), so none is ever left
// dangling. None of these values is stored by the player.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

#ifndef VEXMOOR_DONATE_BY_WEBPAGE
#define VEXMOOR_DONATE_BY_WEBPAGE 0
#endif

namespace engine {
class Camera;
class Font;
class SceneObject;
struct Sprite;
}  // namespace engine

class AudioManager;
class OpensCounter;

class Config {
public:
    // Publishing configuration: web addresses, store and product identifiers and the achievement
    // identifiers of the game-services console. These are the values a release build changes; the
    // bundle server address can also be set at build time (VEXMOOR_ASSET_BUNDLES_URL).
    static constexpr const char* Homepage = "https://harrowpine.games/vexmoor/";
    static constexpr const char* PaypalDonationWebpage = "https://harrowpine.games/vexmoor/donate/";
    static constexpr const char* RateGooglePlay =
        "https://play.google.com/store/apps/details?id=com.Harrowpine.Vexmoor";
    static constexpr const char* RateAppStore = "https://apps.apple.com/app/vexmoor/id0000000000";
    static constexpr const char* StoreAppIdentifier = "com.Harrowpine.Vexmoor";
    // The store page "Rate" opens on the desktop: this address followed by StoreAppIdentifier.
    static constexpr const char* StorePageAddress = "https://play.google.com/store/apps/details?id=";
    // Desktop builds take donations through the local store, or with the build option
    // VEXMOOR_DONATE_BY_WEBPAGE on PaypalDonationWebpage in the browser.
    static constexpr bool DonateByWebpage = VEXMOOR_DONATE_BY_WEBPAGE;
    static constexpr const char* DonationProductPrefix = "com.harrowpine.vexmoor.donation.";
    struct AchievementIds {
        static constexpr const char* FindingFriends = "CgkIvxMoorCh01AQ";
        static constexpr const char* MeAndMyFriends = "CgkIvxMoorCh02AQ";
        static constexpr const char* WeAndOurGame = "CgkIvxMoorCh03AQ";
        static constexpr const char* WeAndThem = "CgkIvxMoorCh04AQ";
        static constexpr const char* EvilForces = "CgkIvxMoorCh05AQ";
        static constexpr const char* FindingTheBeast = "CgkIvxMoorCh06AQ";
        static constexpr const char* WebOfTentacles = "CgkIvxMoorCh07AQ";
        static constexpr const char* StrikeBack = "CgkIvxMoorCh08AQ";
        static constexpr const char* Restoration = "CgkIvxMoorCh09AQ";
        static constexpr const char* MastermindLvl29 = "CgkIvxMoorLv29AQ";
        static constexpr const char* MastermindLvl30 = "CgkIvxMoorLv30AQ";
        static constexpr const char* MastermindLvl33 = "CgkIvxMoorLv33AQ";
        static constexpr const char* MastermindLvl45 = "CgkIvxMoorLv45AQ";
        static constexpr const char* MastermindLvl48 = "CgkIvxMoorLv48AQ";
        static constexpr const char* MastermindLvl53 = "CgkIvxMoorLv53AQ";
        static constexpr const char* StoryAchievement = "CgkIvxMoorStryAQ";
        static constexpr const char* PuzzleAchievement = "CgkIvxMoorPuzzAQ";
    };
    // Base address of the bundle server, ending in "/": the build's VEXMOOR_ASSET_BUNDLES_URL when
    // set, else the file:// address of the shipped "bundle-server/" folder, so Ultra HD works
    // offline through the real download-and-cache path.
    static std::string AssetBundlesURL();
    // Points the game at another bundle server (a test's local one); empty restores the configured one.
    static void SetAssetBundlesURLForTests(std::string url) { _assetBundlesURLForTests = std::move(url); }

    // The shipped read-only data folder followed by "/".
    static std::string AssetsPath();

    // Where the level editor saves level files ("Levels/" is added), ending in "/": in a development
    // build the project's own resource folder, which the next build packages; empty in a release build,
    // which has no editor. The level flow of a development build also reads levels from here first, so
    // a level just saved plays before the next build.
    static const std::string& LevelSourcesFolder() { return _levelSourcesFolder; }
    // Points the editor at another folder (tests); empty turns saving off.
    static void SetLevelSourcesFolder(std::string folder);

    // Set at run time (see the class comment for who sets them).
    static inline engine::SceneObject* Background = nullptr;
    static inline std::vector<std::shared_ptr<const engine::Sprite>> BackgroundSprites;
    static inline engine::Camera* GuiCamera = nullptr;
    static inline std::string Resolution = "sd";
    static inline ::AudioManager* AudioManager = nullptr;
    static inline ::OpensCounter* OpensCounter = nullptr;
    static inline engine::Vector2 ReferenceSize{1537, 2732};

    static constexpr engine::Vector2 ReferenceResolution{1537, 2732};
    static constexpr int MaxWidth = 1302;
    static constexpr int MaxHeight = 1570;
    static constexpr float GameWorldVerticalOffset = 1.5f;
    static constexpr int MaxSize = 8;
    static constexpr int RoundsTillSuicide = 3;
    static constexpr float MessageDisplayDuration = 3.0f;
    static constexpr float ContinuosBlobDisplayMessageProbability = 0.25f;
    static constexpr engine::Color GainedStarColor = engine::Color::FromBytes(245, 191, 101, 255);
    static constexpr engine::Color FailedStarColor = engine::Color::FromBytes(131, 93, 116, 255);
    static constexpr int ScoreStar = 1000;
    static constexpr int ScoreTurn = 100;

    // Fonts. The language-dependent ones are chosen on every read from the stored language, so a
    // language change shows at once; a font resource is loaded once and shared while in use. Any may
    // be null (logged by the font loader) when the font file is missing.
    static std::shared_ptr<engine::Font> CommonFont(const std::string& name);
    static std::shared_ptr<engine::Font> MenuNumberFont();
    static std::shared_ptr<engine::Font> TextFont();
    static std::shared_ptr<engine::Font> ChapterFont();
    static inline const std::map<std::string, std::string> CommonFontResources{
        {"PatrickHand", "Fonts/PatrickHand-Regular"}};
    // The font resource names behind TextFont() and ChapterFont() for a language.
    static std::string TextFontResource(const std::string& language);
    static std::string ChapterFontResource(const std::string& language);

    static inline const std::vector<std::string> RemoteAssetBundleNames{"story/chapter1",  "story/chapter2",
                                                                        "story/chapter3",  "story/chapter4",
                                                                        "story/chapter5",  "story/chapter6",
                                                                        "story/chapter7",  "story/chapter8",
                                                                        "story/chapter9",  "backgrounds",
                                                                        "splash",          "tutorial",
                                                                        "tutorialoverlay", "pwyw"};
    static inline const std::vector<std::string> OnlySDAssetBundleNames{"tokens", "gui", "menu", "uhd"};

    static constexpr engine::Color TextColor = engine::Color::FromBytes(131, 93, 116, 255);
    static constexpr int StoryTextDefaultOffset = 2025;
    static constexpr int StoryTextSize = 90;
    static constexpr int ChatTextSize = 60;

    static constexpr const char* LevelsPath = "Levels/";
    static constexpr const char* LevelsDefs = "LevelsDefs/";
    static constexpr const char* LevelsMapFile = "map";
    static constexpr const char* GraphicsTestPath = "Tests/graphics";
    static constexpr const char* GraphicsTestFile = "graphicsTestClicks";
    static constexpr const char* LangPath = "Lang/";

    static constexpr float IdleCheckFrequency = 1.0f;
    static constexpr float IdleStart = 20.0f;
    static constexpr float WinkChance = 0.1f;

    static constexpr float MenuTransitionHalfDuration = 0.75f;
    static constexpr engine::Color MenuLineColor = engine::Color::FromBytes(133, 96, 118, 255);
    static constexpr int MenuDragToChangeScreen = 25;

    // Language name → display name, in the order the options screen cycles through them.
    static inline const std::vector<std::pair<std::string, std::string>> Languages{
        {"English", "English"}, {"Czech", "Čeština"}, {"Russian", "Русский"}};
    static constexpr const char* DefaultLang = "English";
    static bool LanguageExists(const std::string& language);
    // The display name of a language, or the name itself when it is not one of Languages.
    static std::string LanguageDisplayName(const std::string& language);
    // The language after the given one in Languages, wrapping round; the first for an unknown one.
    static std::string NextLanguage(const std::string& language);

    static constexpr engine::Color PwywTextColor{1, 1, 1, 1};
    static constexpr int PwywTextSize = 100;
    static constexpr std::array<int, 4> PwywOptions{99, 199, 499, 999};

    // Colour of each token kind, keyed by the kind's integer (Hexa 0 ... Blocker 9); the
    // playground reducer (8) and the elimination blocker (10) have none, they are never isolated.
    static inline const std::map<int, engine::Color> TokenColors{{0, engine::Color::FromBytes(70, 29, 73)},
                                                                 {1, engine::Color::FromBytes(132, 67, 51)},
                                                                 {2, engine::Color::FromBytes(52, 30, 98)},
                                                                 {3, engine::Color::FromBytes(111, 37, 46)},
                                                                 {4, engine::Color::FromBytes(17, 29, 50)},
                                                                 {5, engine::Color::FromBytes(76, 97, 60)},
                                                                 {6, engine::Color::FromBytes(70, 29, 73)},
                                                                 {7, engine::Color::Black()},
                                                                 {9, engine::Color::Black()}};

    static constexpr const char* BackgroundSortingLayerName = "Background";
    static constexpr const char* MainCameraName = "Main Camera";
    static constexpr const char* ResolutionSdText = "sd";
    static constexpr const char* ResolutionHdText = "hd";
    static constexpr int MinimumUHDWidth = 1024;

private:
    static inline std::string _assetBundlesURLForTests;
    static std::string _levelSourcesFolder;
};
