/*
 * Builds the whole Markdown text in one pass over the levels. While a level's row is written, its
 * win counts are added to a running chapter row, and those rows are printed afterwards as the
 * second table. A chapter is recognised by comparing names with the row before, so the levels of
 * one chapter must stand next to each other in the input.
 */
#include "tools/sim/CheckerReport.h"

#include <cstdio>
#include <sstream>

namespace {

std::string Fraction(int count, int of) {
    return std::to_string(count) + "/" + std::to_string(of);
}

// Text that would not fit in the 32 bytes is cut, not written past the end. Fixed(2.0 / 3, 3)
// gives "0.667".
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Sums over the playable levels of a chapter. Seeds counts each seed once per level, so three
// levels checked on 8 seeds give 24.
struct ChapterRow {
    std::string Name;
    int Levels = 0, Greedy = 0, Beam = 0, Seeds = 0;
    std::string FirstGreedy, LastGreedy;
};

}  // namespace

std::string CheckerReportText(const std::vector<CheckedLevel>& levels, const LevelChecker::Options& options,
                              const std::string& command) {
    std::ostringstream out;
    out << "# What the level checker finds in every level of the map\n\n"
        << "Written by `" << command << "` (" << options.Seeds << " seeds from seed " << options.FirstSeed
        << ", beam " << options.BeamWidth << "). A test fails when this file is stale or a level breaks the "
        << "rules: a three-star win on at least three seeds in four, and for the Mastermind levels one "
           "within "
        << "their move count on at least one seed in eight.\n\n"
        << "Columns: the rounds the map gives, isolated tokens, the best stars reached, on how many seeds "
           "the "
        << "beam search and the greedy player won with three stars, the fewest and the mean rounds of the "
        << "beam's wins, and the Mastermind move count with the seeds won within it.\n\n"
        << "| level | chapter | rounds | iso | best | 3* beam | 3* greedy | fewest | mean | mastermind |\n"
        << "|---|---|---:|---|---:|---:|---:|---:|---:|---|\n";
    std::vector<ChapterRow> chapters;
    for (const auto& [chapter, report] : levels) {
        const int seeds = int(report.Seeds.size());
        out << "| " << report.Name << " | " << chapter << " | " << report.Rounds << " | "
            << (report.Isolated ? "on" : "off") << " | ";
        // The five empty cells keep the row at ten columns. The continue also keeps a broken level
        // out of its chapter's count and rates; a chapter with only broken levels gets no row.
        if (!report.Error.empty()) {
            out << "broken: " << report.Error << " | | | | | |\n";
            continue;
        }
        const int beam = report.ThreeStarSeeds(true), greedy = report.ThreeStarSeeds(false);
        out << report.BestStars() << " | " << Fraction(beam, seeds) << " | " << Fraction(greedy, seeds)
            << " | " << report.FewestRounds() << " | " << Fixed(report.MeanRounds(), 1) << " | ";
        if (report.MastermindMoves > 0)
            out << "at most " << report.MastermindMoves << ": " << Fraction(report.MastermindSeeds(), seeds);
        out << " |\n";
        // Only the last row is compared: the order A, A, B, A would give three rows.
        if (chapters.empty() || chapters.back().Name != chapter) {
            chapters.emplace_back();
            chapters.back().Name = chapter;
        }
        // Taken after the possible emplace_back, which may move the rows and leave an earlier
        // reference dangling.
        ChapterRow& row = chapters.back();
        ++row.Levels;
        row.Greedy += greedy;
        row.Beam += beam;
        row.Seeds += seeds;
        // Fraction never returns an empty text, so the first playable level fills this once, while
        // LastGreedy is overwritten by every later one.
        if (row.FirstGreedy.empty()) row.FirstGreedy = Fraction(greedy, seeds);
        row.LastGreedy = Fraction(greedy, seeds);
    }
    out << "\n## Chapters\n\n"
        << "Difficulty rises when the mean greedy three-star rate falls from chapter to chapter and each "
        << "chapter's last level is won less often than its first.\n\n"
        << "| chapter | levels | mean greedy 3* rate | mean beam 3* rate | first level greedy | last level "
           "greedy |\n"
        << "|---|---:|---:|---:|---:|---:|\n";
    for (const ChapterRow& row : chapters) {
        // A double, so that 20 wins on 32 seeds print as 0.625 instead of an integer 0. With no
        // seeds the divisor 1 gives 0.000.
        const double seeds = row.Seeds ? row.Seeds : 1;
        out << "| " << row.Name << " | " << row.Levels << " | " << Fixed(row.Greedy / seeds, 3) << " | "
            << Fixed(row.Beam / seeds, 3) << " | " << row.FirstGreedy << " | " << row.LastGreedy << " |\n";
    }
    return out.str();
}
