#pragma once
// The designers' table of what the level checker found in every level of the map (tools/levels/REPORT.md):
// one row per level with the checker's columns and the Mastermind target, then one row per chapter with
// the mean three-star rates that show the difficulty rising. The text depends only on the levels, the
// seeds and the beam, so a stale file is one that differs from a fresh text.
#include <string>
#include <vector>

#include "tools/sim/LevelChecker.h"

struct CheckedLevel {
    std::string Chapter;
    LevelChecker::Report Report;
};

// command is the command line that writes the file, named in its first paragraph.
std::string CheckerReportText(const std::vector<CheckedLevel>& levels, const LevelChecker::Options& options,
                              const std::string& command);
