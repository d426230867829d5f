/*
 * Feeds argument lists to the command line parser through a helper that builds a C-style argv,
 * then checks the result from two sides. A table pairs good and bad lists with the expected
 * verdict and a piece of the error text, and a second test follows the accepted values into the
 * option fields. Each parse starts from a new CommandLine, so no case inherits values from
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string errorPart;
};

bool Parse(const std::vector<std::string>& args, app::CommandLine& out, std::string& error) {
    // The first string stands in for the program name in argv[0]. The pointers are taken only once
    // storage is complete, because growing the vector could move the strings. They die on return,
    // so out must not keep them.
    std::vector<std::string> storage = {"vexmoor"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    return app::ParseCommandLine(int(argv.size()), argv.data(), out, error);
}

TEST(CommandLineTest, AcceptsTheShellsOptionsAndRejectsBadOnesWithAReason) {
    const std::vector<Case> cases = {
        {{}, true, ""},
        {{"--headless", "--frames", "60", "--size", "1080x1920", "--seed", "7", "--scene", "Game"}, true, ""},
        {{"--data-dir", "/tmp/x", "--clicks", "c.xml"}, true, ""},
        {{"--bogus"}, false, "unknown option '--bogus'"},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--frames", "-3"}, false, "--frames takes"},
        {{"--frames", "12abc"}, false, "--frames takes"},
        {{"--size", "1080"}, false, "--size takes"},
        {{"--size", "10x10"}, false, "--size takes"},
        {{"--size", "x1920"}, false, "--size takes"},
        {{"--seed", "seven"}, false, "--seed takes"},
        {{"--data-dir", ""}, false, "--data-dir needs a folder"},
    };
    for (const auto& c : cases) {
        app::CommandLine cl;
        std::string error;
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(Parse(c.args, cl, error), c.ok) << joined;
        // The error text is checked for refused lists only; an accepted one is judged by the
        // return value alone.
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << joined << "-> " << error;
        }
    }
}

TEST(CommandLineTest, ValuesLandInTheApplicationOptions) {
    app::CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--frames", "60", "--size", "1080x1920", "--seed", "42", "--data-dir",
                       "/tmp/d", "--scene", "Game", "--clicks", "clicks.xml"},
                      cl, error));
    EXPECT_TRUE(cl.App.Headless);
    EXPECT_EQ(cl.App.Frames, 60);
    EXPECT_EQ(cl.App.Width, 1080);
    EXPECT_EQ(cl.App.Height, 1920);
    EXPECT_TRUE(cl.HasSeed);
    EXPECT_EQ(cl.Seed, 42u);
    EXPECT_EQ(cl.App.DataDir, "/tmp/d");
    EXPECT_EQ(cl.Scene, "Game");
    EXPECT_EQ(cl.ClicksFile, "clicks.xml");
}

}  // namespace
