/*
 * Checks the stored preferences: a small text file of keys with either an integer or a text, kept
 * in memory and written out on each change. Most tests change values through Prefs, drop the
 * memory and load the folder again, to see what really reached the disk. Others damage the file or
 * make its folder unusable, and expect a log entry and whatever values can still be had, not a
 * failure. Prefs is static, so the fixture loads it from a folder of its own and resets it
 * afterwards.
 */
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

#include <climits>

#include "TempFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

using engine::Files;
using engine::Log;
using engine::LogCapture;
using engine::Prefs;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Load(dir.Path()); }
    void TearDown() override { Prefs::Reset(); }
    // What a fresh start of the game would read.
    void Restart() {
        // Reset drops the values in memory; there is no call to Save, so only what the setters
        // wrote can come back.
        Prefs::Reset();
        Prefs::Load(dir.Path());
    }
    std::string FileText() const { return Files::ReadTextFile(dir / Prefs::FileName).value_or(""); }

    TempFolder dir;
};

TEST_F(PrefsTest, EveryChangeIsOnDiskWhenTheSetterReturns) {
    struct Entry {
        std::string key;
        std::string text;
        int number;
    };
    const Entry entries[] = {
        {"lang", "Czech", 0},
        {"key with spaces = and: colons", "two\nlines\tand a tab", INT_MIN},
        {"tab\tkey", "back\\slash \\n not an escape", INT_MAX},
        {"newline\nkey\r", "bell \x07 and delete \x7f", -1},
        {"", "empty key", 1},
        {"žluťoučký kůň", "Съешь же ещё этих мягких французских булок", 42},
        {std::string(300, 'k'), std::string(5000, 'v'), 7},
    };
    for (const auto& e : entries) {
        // A key holds one value, so the prefixes keep an entry's integer from replacing its text.
        Prefs::SetString("s:" + e.key, e.text);
        Prefs::SetInt("i:" + e.key, e.number);
    }
    Restart();
    for (const auto& e : entries) {
        EXPECT_EQ(Prefs::GetString("s:" + e.key), e.text) << e.key;
        // 99 is none of the numbers above, so a lost key can't pass for a stored one.
        EXPECT_EQ(Prefs::GetInt("i:" + e.key, 99), e.number) << e.key;
    }
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{Prefs::FileName});
}

TEST_F(PrefsTest, KeysHoldOneKindOfValueAndCanBeDeleted) {
    EXPECT_FALSE(Prefs::HasKey("Music"));
    EXPECT_EQ(Prefs::GetInt("Music", 1), 1);
    EXPECT_EQ(Prefs::GetString("lang", "English"), "English");

    Prefs::SetInt("Music", 0);
    Prefs::SetString("lang", "Russian");
    EXPECT_EQ(Prefs::GetString("Music", "x"), "x");  // an integer is not a text
    // Asking for the wrong kind gives the default, just as for a missing key.
    EXPECT_EQ(Prefs::GetInt("lang", 5), 5);
    Prefs::SetString("Music", "loud");  // the latest kind wins
    EXPECT_EQ(Prefs::GetInt("Music", 3), 3);

    Prefs::DeleteKey("lang");
    // Deleting a key that does not exist does nothing.
    Prefs::DeleteKey("never set");
    Restart();
    EXPECT_FALSE(Prefs::HasKey("lang"));
    EXPECT_EQ(Prefs::GetString("Music"), "loud");
    Prefs::DeleteAll();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("Music"));
}

TEST_F(PrefsTest, DamagedFilesAreReadAsFarAsTheyAreSoundAndKeptAside) {
    const std::string header = "vexmoor-prefs 1\n";
    struct Case {
        const char* what;
        std::string contents;
        std::vector<std::pair<std::string, int>> kept;
    };
    // A bad line costs only itself, and good lines after it are kept. A last line without its line
    // break is dropped, since its value may be cut short, as "Cze" is here. A missing header or an
    // empty file also counts as damage, even if every line can be read.
    const Case cases[] = {
        {"cut short in the last line",
         header + "i\tMusic\t1\ni\tSound\t0\ns\tlang\tCze",
         {{"Music", 1}, {"Sound", 0}}},
        {"a garbled line in the middle",
         header + "i\tMusic\t1\n\x01\x02garbage\ni\tUHD\t1\n",
         {{"Music", 1}, {"UHD", 1}}},
        {"an integer out of range", header + "i\tOpensCount\t99999999999\ni\tPaid\t1\n", {{"Paid", 1}}},
        {"a bad escape", header + "s\tla\\qng\tx\ni\tStory\t0\n", {{"Story", 0}}},
        {"no header", "i\tMusic\t0\n", {{"Music", 0}}},
        {"binary junk", std::string("\x00\xff\xfe\n\n\x80", 6), {}},
        {"an empty file", "", {}},
    };
    for (const auto& c : cases) {
        Files::WriteFileAtomic(dir / Prefs::FileName, c.contents);
        // Removes the copy from the case before, so the one checked below was made by this load.
        Files::Remove(dir / Prefs::DamagedFileName);
        LogCapture log;
        // Reset must not write the old values, or the damaged file would be overwritten before it
        // is loaded.
        Prefs::Reset();
        Prefs::Load(dir.Path());

        EXPECT_TRUE(log.Contains(Log::Level::Error, "are damaged")) << c.what;
        for (const auto& [key, value] : c.kept)
            EXPECT_EQ(Prefs::GetInt(key, -7), value) << c.what << ": " << key;
        EXPECT_FALSE(Prefs::HasKey("lang")) << c.what;
        EXPECT_EQ(Files::ReadTextFile(dir / Prefs::DamagedFileName), c.contents) << c.what;

        // What could be read is written back at once; the damaged copy stays for a person to look at.
        log.Clear();
        Restart();
        // The file is sound again after one load, so the damage is reported once and not at each
        // start.
        EXPECT_EQ(log.Count(Log::Level::Error), 0) << c.what;
        for (const auto& [key, value] : c.kept)
            EXPECT_EQ(Prefs::GetInt(key, -7), value) << c.what << ": " << key;
        // Later changes go to the repaired file and leave the damaged copy as it was. In the
        // out-of-range case this also shows that the key can be used again.
        Prefs::SetInt("OpensCount", 3);
        Restart();
        EXPECT_EQ(Prefs::GetInt("OpensCount"), 3) << c.what;
        EXPECT_EQ(Files::ReadTextFile(dir / Prefs::DamagedFileName), c.contents) << c.what;
    }
}

TEST_F(PrefsTest, ASoundFileIsNotReportedAsDamaged) {
    Prefs::SetInt("Music", 1);
    LogCapture log;
    Restart();
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
    EXPECT_FALSE(Files::Exists(dir / Prefs::DamagedFileName));
    // A header line, then one line per key: kind, key and value, separated by tabs.
    EXPECT_EQ(FileText(), "vexmoor-prefs 1\ni\tMusic\t1\n");
}

TEST_F(PrefsTest, AnUnwritableFolderIsLoggedAndValuesStayInMemory) {
    const std::string notAFolder = dir / "file";
    Files::WriteFileAtomic(notAFolder, std::string_view("x"));
    // The path leads through a regular file, so no folder can be made there.
    Prefs::Load(notAFolder + "/prefs-folder");
    // Capturing starts after the load, so the errors counted come from the setter.
    LogCapture log;
    Prefs::SetInt("Sound", 0);
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 0);
    EXPECT_GE(log.Count(Log::Level::Error), 1);
    EXPECT_FALSE(Prefs::Save());
}

TEST_F(PrefsTest, FirstUseLoadsFromTheApplicationsDataFolder) {
    Prefs::SetInt("OpensCount", 12);
    Prefs::Reset();
    engine::ApplicationOptions options;
    options.DataDir = dir.Path();
    options.ShippedDir = dir.Path();
    // Nothing calls Prefs::Load after the reset: the GetInt below triggers it and takes the folder
    // from this application's options.
    engine::Application app(options);
    EXPECT_EQ(Prefs::GetInt("OpensCount"), 12);
    EXPECT_EQ(Prefs::FilePath(), dir / Prefs::FileName);
}
