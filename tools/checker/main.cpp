// vexmoor-check: for every level of the level map, searches move sequences over several seeds with
// the real level flow and reports the best stars reached, the rounds a three-star win needed and how
// often one was found.
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/ProgramOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "services/LevelMapLoader.h"
#include "tools/sim/LevelChecker.h"

namespace {

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string only;
    bool require = false;
    LevelChecker::Options options;
    int firstSeed = int(options.FirstSeed);
    cli::ProgramOptions cl(
        "vexmoor-check",
        "Searches move sequences for every level of the level map with the real level flow, "
        "over several seeds, and reports the best stars reached and the rounds a three-star "
        "win needed.");
    cl.Text("--assets", dataDir, "DIR",
            "the game's data (Resources/map.xml, Resources/Levels/); default: the data beside this program");
    cl.Number("--seeds", options.Seeds, 1, 1000, "seeds to search per level");
    cl.Number("--first-seed", firstSeed, 0, 1000000000, "the first seed");
    cl.Number("--beam", options.BeamWidth, 1, 64, "width of the beam search");
    cl.Text("--level", only, "NAME", "check this level of the map only");
    cl.Flag("--require", require, "exit 1 unless every level checked has a three-star win for most seeds");
    if (auto status = cl.Parse(argc, argv)) return *status;
    options.FirstSeed = uint64_t(firstSeed);

    engine::Log::SetEchoToStderr(false);
    engine::ApplicationOptions appOptions;
    appOptions.Headless = true;
    appOptions.ShippedDir = dataDir;
    // A folder of this run's own: two checkers at once never share one.
    std::string scratch =
        (std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp")) + "/vexmoor-check-XXXXXX";
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "vexmoor-check: cannot make a scratch folder in the temporary folder\n");
        return 2;
    }
    struct RemoveAtEnd {
        std::string folder;
        ~RemoveAtEnd() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } removeAtEnd{scratch};
    appOptions.DataDir = scratch;
    engine::Application application(appOptions);

    std::optional<std::string> mapText = engine::Resources::LoadText("map");
    if (!mapText) return cl.Fail("no level map in " + application.DataPath() + "/Resources (see --assets)");
    LevelMapLoader loader;
    auto& chapters = loader.LoadFromText(*mapText);
    int levelsToCheck = 0;
    for (auto& chapter : chapters)
        for (auto& level : chapter.Levels) levelsToCheck += only.empty() || level.Name == only;
    if (levelsToCheck == 0) {
        if (!only.empty()) return cl.Fail("no level '" + only + "' in the level map");
        return cl.Fail("the level map in " + application.DataPath() + "/Resources has no levels");
    }

    SimSession session;
    LevelChecker checker(session, options);
    auto started = std::chrono::steady_clock::now();
    bool allGood = true;
    int levelsChecked = 0;
    cli::Progress progress("vexmoor-check: checking", levelsToCheck);
    std::printf("%-10s %-16s %6s %4s %5s %11s %11s %7s %6s\n", "level", "chapter", "rounds", "iso", "best",
                "3* beam", "3* greedy", "fewest", "mean");
    for (auto& chapter : chapters)
        for (auto& level : chapter.Levels) {
            if (!only.empty() && level.Name != only) continue;
            progress.Step(level.Name);
            auto bytes = engine::Resources::LoadBytes("Levels/" + level.Name);
            if (!bytes) {
                progress.Print(
                    Format("%-10s %-16s missing level file", level.Name.c_str(), chapter.Name.c_str()));
                allGood = false;
                continue;
            }
            auto levelStarted = std::chrono::steady_clock::now();
            LevelChecker::Report report = checker.Check(level.Name, *bytes, level.Rounds, level.Isolated);
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStarted).count();
            ++levelsChecked;
            if (!report.Error.empty()) {
                progress.Print(Format("%-10s %-16s broken: %s", level.Name.c_str(), chapter.Name.c_str(),
                                      report.Error.c_str()));
                allGood = false;
                continue;
            }
            int beam = report.ThreeStarSeeds(true);
            int greedy = report.ThreeStarSeeds(false);
            int seeds = int(report.Seeds.size());
            if (beam * 2 <= seeds) allGood = false;
            progress.Print(Format("%-10s %-16s %6d %4s %5d %5d/%-5d %5d/%-5d %7d %6.1f  (%.1f s)",
                                  level.Name.c_str(), chapter.Name.c_str(), report.Rounds,
                                  report.Isolated ? "on" : "off", report.BestStars(), beam, seeds, greedy,
                                  seeds, report.FewestRounds(), report.MeanRounds(), seconds));
        }
    progress.Done();
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d levels, %d seeds each, beam %d: %.1f s\n", levelsChecked, options.Seeds,
                options.BeamWidth, total);
    return require && !allGood ? 1 : 0;
}
