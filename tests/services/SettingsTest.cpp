/*
 * Checks the settings kept in the preferences: options, language, launch count and payment, and
 * the fonts that follow from the language. Settings is used mostly through static calls over the
 * shared engine::Prefs, so the fixture loads that store from a temporary folder before each test
 * and resets it afterwards. Constructing a Settings object is the step that settles the stored
 * language, which is why the language tests prepare the preferences or the locale first and
 * construct it after.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/TempFolder.h"

#include "engine/core/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "services/Config.h"
#include "services/OpensCounter.h"
#include "services/Settings.h"

namespace {

using Options = Settings::Options;

struct SettingsTest : testing::Test {
    void SetUp() override { engine::Prefs::Load(folder.Path()); }
    void TearDown() override { engine::Prefs::Reset(); }
    TempFolder folder;
};

TEST_F(SettingsTest, OptionsDefaultAsTheCallersSayAndSwitch) {
    EXPECT_TRUE(Settings::IsOptionTrue(Options::Music));
    EXPECT_FALSE(Settings::IsOptionTrue(Options::UHD, 0));
    // Music has no stored value yet and counts as on, so the switch must start from that default
    // and store 0.
    Settings::SwitchOption(Options::Music);
    EXPECT_FALSE(Settings::IsOptionTrue(Options::Music));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("Music", -1), 0);
    EXPECT_TRUE(Settings::SetOption(Options::UHD, true));
    EXPECT_EQ(engine::Prefs::GetInt("UHD", -1), 1);
    engine::Prefs::SetInt("Story", 2);  // anything but 1 is off
    EXPECT_FALSE(Settings::IsOptionTrue(Options::Story));
}

// The system language comes from the preferred locales, which the environment sets.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* locale) {
        // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("LANGUAGE")) _old = old;
        ::setenv("LANGUAGE", locale, 1);
    }
    // Runs on a skipped test too, so a changed locale never reaches the next test. An empty _old
    // means there is nothing to put back.
    ~SystemLanguage() {
        if (_old.empty())
            ::unsetenv("LANGUAGE");
        else
            ::setenv("LANGUAGE", _old.c_str(), 1);
    }

private:
    std::string _old;
};

TEST_F(SettingsTest, AFirstStartTakesTheSystemLanguageWhenTheGameKnowsIt) {
    {
        SystemLanguage russian("ru_RU");
        // Asks the engine first: where the locale has no effect, the check below would say nothing
        // about Settings.
        if (engine::Application::SystemLanguage() != "Russian")
            GTEST_SKIP() << "the locale cannot be set here";
        Settings settings;
        EXPECT_EQ(Settings::GetLang(), "Russian");
    }
    // Without this the stored "Russian" would be kept and the second object would not count as a
    // first start. German is not among the game's languages, so English is taken.
    engine::Prefs::DeleteKey("lang");
    SystemLanguage german("de_DE");
    Settings settings;
    EXPECT_EQ(Settings::GetLang(), "English");
}

TEST_F(SettingsTest, AnUnknownStoredLanguageIsReplaced) {
    engine::Prefs::SetString("lang", "German");
    Settings settings;
    EXPECT_TRUE(Config::LanguageExists(Settings::GetLang()));
    // SetLang has to turn down an unknown name by itself, with no new Settings object to repair
    // it.
    Settings::SetLang("Klingon");
    EXPECT_TRUE(Config::LanguageExists(Settings::GetLang()));
    Settings::SetLang("Russian");
    // A known stored language survives construction, whatever the system language is.
    Settings again;
    EXPECT_EQ(Settings::GetLang(), "Russian");
}

TEST_F(SettingsTest, OpensAreCountedAndPayingIsRemembered) {
    EXPECT_EQ(Settings::OpensCount(), 0);
    EXPECT_EQ(Settings::RecordOpen(), 1);
    EXPECT_EQ(Settings::OpensCount(), 1);
    EXPECT_FALSE(Settings::DidPay());
    Settings::Pay();
    EXPECT_TRUE(Settings::DidPay());
    // Reads the same folder again, so the payment and the count must have outlasted the values in
    // memory.
    engine::Prefs::Load(folder.Path());
    EXPECT_TRUE(Settings::DidPay());
    EXPECT_EQ(Settings::OpensCount(), 1);
}

TEST_F(SettingsTest, FontsFollowALanguageChangeAtOnce) {
    Settings::SetLang("Russian");
    std::string russianChapterFont = Config::ChapterFontResource(Settings::GetLang());
    Settings::SetLang("Czech");
    EXPECT_NE(Config::ChapterFontResource(Settings::GetLang()), russianChapterFont);
}

}  // namespace

namespace {

TEST_F(SettingsTest, TheOpensCounterCountsOneLaunchWhenCreated) {
    engine::SceneManager::CreateEmptyScene("Test");
    // Adding the component is enough to count; the test runs no frame.
    engine::SceneObject::Create("OpensCounter")->AddComponent<OpensCounter>();
    EXPECT_EQ(Settings::OpensCount(), 1);
}

}  // namespace

namespace {

TEST_F(SettingsTest, TextFontsAreSharedAndFollowTheStoredLanguage) {
    const std::string fonts = std::string(VEXMOOR_TEST_DATA_DIR) + "/Resources/Fonts/";
    if (!std::filesystem::exists(fonts + "PatrickHand-Regular.ttf") ||
        !std::filesystem::exists(fonts + "Neucha.ttf"))
        GTEST_SKIP() << "the hand-written fonts are not baked";
    engine::ApplicationOptions options;
    options.DataDir = folder.Path();
    options.ShippedDir = VEXMOOR_TEST_DATA_DIR;
    engine::Application app(options);
    engine::Resources::SetRoot("");
    Settings::SetLang("Czech");
    auto czech = Config::TextFont();
    ASSERT_NE(czech, nullptr);
    // The same pointer, not an equal font: repeated calls share one loaded font, and the menu
    // numbers use it too while the language is Czech.
    EXPECT_EQ(Config::TextFont(), czech);
    EXPECT_EQ(Config::MenuNumberFont(), czech);
    auto czechChapters = Config::ChapterFont();
    Settings::SetLang("Russian");
    EXPECT_NE(Config::TextFont(), czech);
    EXPECT_NE(Config::ChapterFont(), czechChapters);
}

}  // namespace
