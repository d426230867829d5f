// vexmoor-check: for every level of the level map, searches move sequences over several seeds with
// the real level flow and reports the best stars reached, the rounds a three-star win needed, how
// often one was found and, for the "Mastermind" levels, how often it came within their move count.
// With --report it writes that table with a summary per chapter as the designers' REPORT.md; with
// --check-report it fails when such a file no longer says what the levels do.
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/ProgramOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "services/LevelMapLoader.h"
#include "tools/sim/CheckerReport.h"
#include "tools/sim/LevelChecker.h"

namespace {

// The attribute lets the compiler check the arguments against the format as it does for printf.
// Longer results are cut to 511 characters, since the buffer also holds the terminator.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// The command that writes the designers' table, run from the source folder after a build.
const char* ReportCommand = "build/vexmoor-check --seeds 16 --report tools/levels/REPORT.md";

}  // namespace

// Runs in order: read the options, set up a headless engine on a scratch folder, load the map,
// check the chosen levels one by one, and then write or compare the report if asked. Every level
// is checked even after one has failed, so the table is complete before the exit status is
// decided.
int main(int argc, char** argv) {
    std::string dataDir;
    std::string only, reportFile, checkFile;
    bool require = false;
    LevelChecker::Options options;
    // An int stand-by for the option, turned back into uint64_t after parsing. The allowed range
    // of 0 to 1000000000 fits both types, so the value survives the conversion.
    int firstSeed = int(options.FirstSeed);
    cli::ProgramOptions cl(
        "vexmoor-check",
        "Searches move sequences for every level of the level map with the real level flow, "
        "over several seeds, and reports the best stars reached, the rounds a three-star "
        "win needed and, for the Mastermind levels, the wins within their move count.");
    cl.Text("--assets", dataDir, "DIR",
            "the game's data (Resources/map.xml, Resources/Levels/); default: the data beside this program");
    cl.Number("--seeds", options.Seeds, 1, 1000, "seeds to search per level");
    cl.Number("--first-seed", firstSeed, 0, 1000000000, "the first seed");
    cl.Number("--beam", options.BeamWidth, 1, 64, "width of the beam search");
    cl.Text("--level", only, "NAME", "check this level of the map only");
    cl.Flag("--require", require,
            "exit 1 unless every level checked has a three-star win on three seeds in four and, for a "
            "Mastermind level, one within its move count on one seed in eight");
    cl.Text("--report", reportFile, "FILE",
            "write the table of every map level and the chapters' summary to FILE");
    cl.Text("--check-report", checkFile, "FILE", "exit 1 when FILE is not the table the levels give now");
    cl.Epilog(std::string("The designers' table is written by: ") + ReportCommand);
    // A status here means the run ends at once with it; otherwise the variables named above are
    // ready for use.
    if (auto status = cl.Parse(argc, argv)) return *status;
    // The end of main handles --report first and returns, so a --check-report given along with it
    // would be passed over without this refusal.
    if (!reportFile.empty() && !checkFile.empty()) return cl.Fail("--report and --check-report go alone");
    if (!only.empty() && !(reportFile.empty() && checkFile.empty()))
        return cl.Fail("a report covers every level of the map, so it takes no --level");
    options.FirstSeed = uint64_t(firstSeed);

    engine::Log::SetEchoToStderr(false);
    engine::ApplicationOptions appOptions;
    appOptions.Headless = true;
    appOptions.ShippedDir = dataDir;
    // A folder of this run's own: two checkers at once never share one.
    std::string scratch =
        (std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp")) + "/vexmoor-check-XXXXXX";
    // mkdtemp creates the folder and replaces the XXXXXX inside the string itself, so from here on
    // scratch holds the real path.
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "vexmoor-check: cannot make a scratch folder in the temporary folder\n");
        return 2;
    }
    // Removes the scratch folder on every return from main below this point. It is declared before
    // the application and so destroyed after it, which means the folder is still there while the
    // engine shuts down. The error code version of remove_all keeps a failed removal from throwing
    // out of the destructor.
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

    // One session and one checker serve all levels, so anything they keep from one level is still
    // there for the next.
    SimSession session;
    LevelChecker checker(session, options);
    auto started = std::chrono::steady_clock::now();
    bool allGood = true;
    std::vector<CheckedLevel> checked;
    cli::Progress progress("vexmoor-check: checking", levelsToCheck);
    std::printf("%-10s %-18s %6s %4s %5s %11s %11s %7s %6s %11s\n", "level", "chapter", "rounds", "iso",
                "best", "3* beam", "3* greedy", "fewest", "mean", "mastermind");
    for (auto& chapter : chapters)
        for (auto& level : chapter.Levels) {
            if (!only.empty() && level.Name != only) continue;
            progress.Step(level.Name);
            auto bytes = engine::Resources::LoadBytes("Levels/" + level.Name);
            LevelChecker::Report report;
            auto levelStarted = std::chrono::steady_clock::now();
            // A level whose file is missing still gets a report, with Error set, so it shows up in
            // the output and in the written table instead of vanishing.
            if (bytes) {
                report = checker.Check(level.Name, *bytes, level.Rounds, level.Isolated);
            } else {
                report.Name = level.Name;
                report.Rounds = level.Rounds;
                report.Isolated = level.Isolated;
                report.Error = "missing level file";
            }
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStarted).count();
            // Stored before the broken levels are skipped below, because the report text is made
            // from this list.
            checked.push_back({chapter.Name, report});
            if (!report.KeepsTheRules()) allGood = false;
            if (!report.Error.empty()) {
                progress.Print(Format("%-10s %-18s broken: %s", level.Name.c_str(), chapter.Name.c_str(),
                                      report.Error.c_str()));
                continue;
            }
            const int seeds = int(report.Seeds.size());
            // Reads like "<=12: 3/16": the move count, then the seeds that came within it out of
            // those searched. Levels without such a count leave the column blank.
            const std::string mastermind =
                report.MastermindMoves > 0
                    ? Format("<=%d: %d/%d", report.MastermindMoves, report.MastermindSeeds(), seeds)
                    : "";
            // The widths repeat those of the heading printed before the loop and must change
            // together with them; "%5d/%-5d" fills 11 places, like the "3* beam" and "3* greedy"
            // headings.
            progress.Print(Format("%-10s %-18s %6d %4s %5d %5d/%-5d %5d/%-5d %7d %6.1f %11s  (%.1f s)%s",
                                  level.Name.c_str(), chapter.Name.c_str(), report.Rounds,
                                  report.Isolated ? "on" : "off", report.BestStars(),
                                  report.ThreeStarSeeds(true), seeds, report.ThreeStarSeeds(false), seeds,
                                  report.FewestRounds(), report.MeanRounds(), mastermind.c_str(), seconds,
                                  report.KeepsTheRules() ? "" : "  breaks the rules"));
        }
    progress.Done();
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu levels, %d seeds each, beam %d: %.1f s\n", checked.size(), options.Seeds,
                options.BeamWidth, total);

    // Settled before the report is handled, so with --require a level that breaks the rules still
    // lets the file be written and fails the run afterwards.
    int status = require && !allGood ? 1 : 0;
    if (reportFile.empty() && checkFile.empty()) return status;
    // Both modes use this same text. Seeds and beam width shape the results, so a comparison needs
    // the options the file was written with.
    const std::string text = CheckerReportText(checked, options, ReportCommand);
    if (!reportFile.empty()) {
        // Written beside the old file and moved over it, so a failed write leaves the old one whole.
        const std::string partial = reportFile + ".partial";
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file << text;
            // Flushing here brings a full disk or similar write error to light before the old
            // report is replaced.
            if (!file.flush()) return cl.Fail("cannot write " + partial);
        }
        std::error_code ec;
        // Needs the stream closed, which the end of the block above does. The partial file lies in
        // the same folder, so the move is a plain rename.
        std::filesystem::rename(partial, reportFile, ec);
        if (ec) return cl.Fail("cannot write " + reportFile + ": " + ec.message());
        std::printf("wrote %s\n", reportFile.c_str());
        return status;
    }
    std::ifstream file(checkFile, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), {});
    // A file that could not be opened has its fail bit set and not its end-of-file bit, so it is
    // reported as unreadable and not as stale.
    if (!file.good() && !file.eof()) return cl.Fail("cannot read " + checkFile);
    // Compares byte for byte, so even a changed space or line ending counts as stale. This returns
    // 1 with or without --require.
    if (written != text) {
        std::fprintf(stderr, "vexmoor-check: %s is stale: run %s\n", checkFile.c_str(), ReportCommand);
        return 1;
    }
    return status;
}
