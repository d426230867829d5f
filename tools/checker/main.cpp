// vexmoor-check: for every level of the level map, searches move sequences over several seeds with
// the real level flow and reports the best stars reached, the rounds a three-star win needed and how
// often one was found.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "services/LevelMapLoader.h"
#include "tools/sim/LevelChecker.h"

namespace {

const char* Usage =
    "usage: vexmoor-check [--data DIR] [--seeds N] [--first-seed N] [--beam W] [--level NAME] [--require]\n"
    "  --data DIR     folder holding Resources/map.xml and Resources/Levels/ (default: the source assets)\n"
    "  --require      exit 1 unless every level has a three-star win for most seeds\n";

bool ParseCount(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir = std::string(VEXMOOR_SOURCE_DIR) + "/assets";
    std::string only;
    bool require = false;
    LevelChecker::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        long value = 0;
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (arg == "--data" && hasValue) {
            dataDir = argv[++i];
        } else if (arg == "--level" && hasValue) {
            only = argv[++i];
        } else if (arg == "--seeds" && hasValue && ParseCount(argv[++i], 1, 1000, value)) {
            options.Seeds = int(value);
        } else if (arg == "--first-seed" && hasValue && ParseCount(argv[++i], 0, 1000000000, value)) {
            options.FirstSeed = uint64_t(value);
        } else if (arg == "--beam" && hasValue && ParseCount(argv[++i], 1, 64, value)) {
            options.BeamWidth = int(value);
        } else if (arg == "--require") {
            require = true;
        } else {
            std::fprintf(stderr, "vexmoor-check: bad option '%s'\n%s", arg.c_str(), Usage);
            return 2;
        }
    }

    engine::Log::SetEchoToStderr(false);
    engine::ApplicationOptions appOptions;
    appOptions.Headless = true;
    appOptions.ShippedDir = dataDir;
    appOptions.DataDir =
        (std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp")) + "/vexmoor-check";
    engine::Application application(appOptions);

    std::optional<std::string> mapText = engine::Resources::LoadText("map");
    if (!mapText) {
        std::fprintf(stderr, "vexmoor-check: no level map in %s/Resources\n", dataDir.c_str());
        return 2;
    }
    LevelMapLoader loader;
    auto& chapters = loader.LoadFromText(*mapText);

    SimSession session;
    LevelChecker checker(session, options);
    auto started = std::chrono::steady_clock::now();
    bool allGood = true;
    int levelsChecked = 0;
    std::printf("%-10s %-16s %6s %4s %5s %11s %11s %7s %6s\n", "level", "chapter", "rounds", "iso", "best",
                "3* beam", "3* greedy", "fewest", "mean");
    for (auto& chapter : chapters)
        for (auto& level : chapter.Levels) {
            if (!only.empty() && level.Name != only) continue;
            auto bytes = engine::Resources::LoadBytes("Levels/" + level.Name);
            if (!bytes) {
                std::printf("%-10s %-16s missing level file\n", level.Name.c_str(), chapter.Name.c_str());
                allGood = false;
                continue;
            }
            auto levelStarted = std::chrono::steady_clock::now();
            LevelChecker::Report report = checker.Check(level.Name, *bytes, level.Rounds, level.Isolated);
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStarted).count();
            ++levelsChecked;
            if (!report.Error.empty()) {
                std::printf("%-10s %-16s broken: %s\n", level.Name.c_str(), chapter.Name.c_str(),
                            report.Error.c_str());
                allGood = false;
                continue;
            }
            int beam = report.ThreeStarSeeds(true);
            int greedy = report.ThreeStarSeeds(false);
            int seeds = int(report.Seeds.size());
            if (beam * 2 <= seeds) allGood = false;
            std::printf("%-10s %-16s %6d %4s %5d %5d/%-5d %5d/%-5d %7d %6.1f  (%.1f s)\n", level.Name.c_str(),
                        chapter.Name.c_str(), report.Rounds, report.Isolated ? "on" : "off",
                        report.BestStars(), beam, seeds, greedy, seeds, report.FewestRounds(),
                        report.MeanRounds(), seconds);
        }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d levels, %d seeds each, beam %d: %.1f s\n", levelsChecked, options.Seeds,
                options.BeamWidth, total);
    return require && !allGood ? 1 : 0;
}
