#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/L10n.h"

namespace {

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
    EXPECT_EQ(L10n::_("  Not now "), "Not now");
}

TEST_F(L10nTest, BackslashNInKeysAndValuesIsALineBreak) {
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
    L10n::ParseLangText("+orphan\n-Yes\n\n+Ano\n-No\n# note\n+Ne\n-Rate\n+Ohodnotit");
    EXPECT_EQ(L10n::Dict, (std::map<std::string, std::string>{{"Rate", "Ohodnotit"}}));
}

TEST_F(L10nTest, AOneLetterLineSeparatesEvenWhenTheLetterIsNotAscii) {
    L10n::ParseLangText("-Yes\nж\n+Да\n");
    EXPECT_TRUE(L10n::Dict.empty());
}

TEST_F(L10nTest, LoadStringsWithoutAFileLeavesEveryTextInEnglish) {
    L10n::Dict["Music"] = "Hudba";
    L10n::LoadStrings();  // "English" has no file
    EXPECT_EQ(L10n::_("Music"), "Music");
}

}  // namespace
