/*
 * Feeds small translation texts to the L10n parser and checks the resulting dictionary, the
 * lookups and the logged errors. An entry is a '-' line with the English key followed directly by
 * a '+' line with its translation. The last two tests go through LoadStrings instead, which picks
 * the file by the language in Settings.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/TempFolder.h"
#include "services/L10n.h"
#include "services/Settings.h"

namespace {

// Dict is static, so it is emptied on both sides of a test; otherwise entries would leak into the
// next one, where the first value of a key wins. The log capture is new for each test, so error
// counts start at zero.
struct L10nTest : testing::Test {
    void SetUp() override { L10n::Dict.clear(); }
    void TearDown() override { L10n::Dict.clear(); }
    engine::LogCapture log;
};

TEST_F(L10nTest, KeysAndValuesAreTrimmedAndUntranslatedTextsComeBackUnchanged) {
    L10n::ParseLangText("-Music\n+  Hudba  \n\n-Sound\n+Zvuky\n");
    EXPECT_EQ(L10n::_("Music"), "Hudba");
    EXPECT_EQ(L10n::_(" Music "), "Hudba");
    EXPECT_EQ(L10n::_("Not now"), "Not now");
    // Only the lookup trims: a text without a translation comes back with its own spaces, not as
    // the trimmed key.
    EXPECT_EQ(L10n::_("  Not now "), "Not now");
}

TEST_F(L10nTest, BackslashNInKeysAndValuesIsALineBreak) {
    // The doubled backslash puts a backslash and an 'n' into the parsed text, as in a language
    // file; the lookup below uses a real line feed.
    L10n::ParseLangText(
        "-Donation system couldn't be initialized.\\nPlease try again later.\n"
        "+Platební systém se nepodařilo spustit.\\nZkus to prosím později.\n");
    EXPECT_EQ(L10n::_("Donation system couldn't be initialized.\nPlease try again later."),
              "Platební systém se nepodařilo spustit.\nZkus to prosím později.");
}

TEST_F(L10nTest, ARepeatedKeyKeepsItsFirstValueAndIsLoggedOnce) {
    L10n::ParseLangText("-Music\n+Hudba\n-Music\n+Muzika\n");
    EXPECT_EQ(L10n::_("Music"), "Hudba");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "L10n Dict already contains key Music"));
}

TEST_F(L10nTest, CarriageReturnLineEndsParseLikeLineFeeds) {
    L10n::ParseLangText("-Music\r\n+Hudba\r\n\r\n-Sound\r\n+Zvuky\r\n");
    EXPECT_EQ(L10n::Dict, (std::map<std::string, std::string>{{"Music", "Hudba"}, {"Sound", "Zvuky"}}));
}

TEST_F(L10nTest, LinesOutsideAnEntryAddNothing) {
    // A value before any key, a value after a separator, a comment between key and value.
    EXPECT_EQ(L10n::ParseLangText("+orphan\n-Yes\n\n+Ano\n-No\n# note\n+Ne\n-Rate\n+Ohodnotit"), 4);
    EXPECT_EQ(L10n::Dict, (std::map<std::string, std::string>{{"Rate", "Ohodnotit"}}));
}

TEST_F(L10nTest, EveryKeyIsFoundAgainAlsoOneThatBeginsOrEndsInALineBreak) {
    // A key "\n" (escaped) is stored as a line break; looking that up must not trim it away.
    L10n::ParseLangText(std::string_view("\x2d\x5c\x6e\x0a\x2b\x6c", 6));
    L10n::ParseLangText("-\\nUp\n+Nahoru\n-Down\\n\n+Dolu\n");
    // Guards the loop, which would pass without checking anything if the dictionary were empty.
    ASSERT_EQ(L10n::Dict.size(), 3u);
    for (const auto& [key, value] : L10n::Dict) EXPECT_EQ(L10n::_(key), value) << key;
}

TEST_F(L10nTest, ALineThatIsNotTextIsUnusable) {
    // The bytes ff and fe cannot occur in UTF-8. That one line is counted and leaves "Yes" without
    // a value, while the pair after it still loads.
    EXPECT_EQ(L10n::ParseLangText("-Yes\n+\xff\xfe\n-No\n+Ne\n"), 1);
    EXPECT_EQ(L10n::Dict, (std::map<std::string, std::string>{{"No", "Ne"}}));
}

TEST_F(L10nTest, AOneLetterLineSeparatesEvenWhenTheLetterIsNotAscii) {
    // The letter takes two bytes in UTF-8, so the length has to be measured in characters. It ends
    // the entry "Yes", and the value after it has no key.
    L10n::ParseLangText("-Yes\nж\n+Да\n");
    EXPECT_TRUE(L10n::Dict.empty());
}

TEST_F(L10nTest, LoadStringsWithoutAFileLeavesEveryTextInEnglish) {
    L10n::Dict["Music"] = "Hudba";
    L10n::LoadStrings();  // "English" has no file
    EXPECT_EQ(L10n::_("Music"), "Music");
}

TEST_F(L10nTest, AMissingOrDamagedLanguageFileIsLogged) {
    TempFolder folder;
    engine::Resources::SetRoot(folder.Path());
    engine::Prefs::Load("");
    Settings::SetLang("Czech");
    // Were the language still English, no file would be looked for and the cases below would test
    // nothing.
    ASSERT_EQ(Settings::GetLang(), "Czech");
    struct Case {
        const char* contents;  // none: no file
        const char* logged;
    };
    // The sound file comes last because the lookup after the loop reads the dictionary it leaves.
    const Case cases[] = {
        {nullptr, "is missing"}, {"garbage\n\xff\xfe\xfd\n", "is damaged"}, {"-Yes\n+Ano\n", nullptr}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder / "Lang");
        if (c.contents) {
            std::filesystem::create_directories(folder / "Lang");
            engine::Files::WriteFileAtomic(folder / "Lang/Czech.txt", std::string_view(c.contents));
        }
        log.Clear();
        L10n::LoadStrings();
        if (c.logged)
            EXPECT_TRUE(log.Contains(engine::Log::Level::Error, c.logged)) << c.logged;
        else
            EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
    }
    EXPECT_EQ(L10n::_("Yes"), "Ano");
    engine::Prefs::Reset();
    engine::Resources::SetRoot("");
}

}  // namespace
