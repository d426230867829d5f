// Every program of the project answers its command line alike: help, version, a bad option, a missing
// value and a value out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunCommand.h"

namespace {

struct Program {
    std::string name;
    std::string valueOption;  // an option that takes a value; empty when the program has none
    std::string outOfRange;   // that option, or another, with a value it doesn't take
};

const std::vector<Program> Programs = {
    {"vexmoor", "--frames", "--frames -3"},      {"vexmoor-sim", "--level", "--rounds 0"},
    {"vexmoor-check", "--seeds", "--seeds 0"},   {"vexmoor-baker", "--manifest", "--jobs 999"},
    {"vexmoor-synth", "--recipes", "--jobs -1"}, {"vexmoor-contact-sheet", "", ""},
};

std::string Path(const Program& program) {
    return std::string(VEXMOOR_BUILD_DIR) + "/" + program.name;
}

TEST(ProgramsTest, EveryProgramHasHelpVersionAndOneWordingForABadCommandLine) {
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.name);
        CommandRun help = RunCommand(Path(program) + " --help");
        EXPECT_EQ(help.Status, 0);
        EXPECT_NE(help.Out.find("Usage: " + program.name), std::string::npos) << help.Out;
        EXPECT_EQ(help.Err, "");

        CommandRun version = RunCommand(Path(program) + " --version");
        EXPECT_EQ(version.Status, 0);
        EXPECT_EQ(version.Out, program.name + " " + VEXMOOR_VERSION + "\n");

        CommandRun bogus = RunCommand(Path(program) + " --bogus 3");
        EXPECT_EQ(bogus.Status, 2);
        EXPECT_EQ(bogus.Out, "");
        EXPECT_EQ(bogus.Err, program.name + ": unknown option '--bogus' (see --help)\n");

        if (program.valueOption.empty()) continue;
        CommandRun missing = RunCommand(Path(program) + " " + program.valueOption);
        EXPECT_EQ(missing.Status, 2);
        EXPECT_EQ(missing.Err, program.name + ": " + program.valueOption + " needs a value\n");

        CommandRun range = RunCommand(Path(program) + " " + program.outOfRange);
        EXPECT_EQ(range.Status, 2);
        EXPECT_EQ(range.Err.rfind(program.name + ": " +
                                      program.outOfRange.substr(0, program.outOfRange.find(' ')) + " takes ",
                                  0),
                  0u)
            << range.Err;
        EXPECT_EQ(range.Err.find('\n'), range.Err.size() - 1) << "one line: " << range.Err;
    }
}

// A level the map doesn't have is an error, not an empty success, with or without --require.
TEST(ProgramsTest, TheCheckerRefusesALevelTheMapDoesNotHave) {
    for (const char* require : {"", " --require"}) {
        CommandRun run =
            RunCommand(std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-check --level level999" + require);
        EXPECT_EQ(run.Status, 2) << require;
        EXPECT_EQ(run.Err, "vexmoor-check: no level 'level999' in the level map\n");
    }
}

}  // namespace
