/*
 * Finds wins by replaying: each trial reseeds the random generator, loads the level again, plays
 * the moves known so far and then one more. Check loads the level once for errors and board size,
 * then runs Search for each seed. Search lengthens its lines of play by one move per depth and has
 * Replay score and hash each resulting board. Replay and Search read the level file, options and
 * candidates that Check stores, so they work only after it has set them.
 */
#include "tools/sim/LevelChecker.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/core/Random.h"

int LevelChecker::Report::BestStars() const {
    int best = 0;
    for (const SeedResult& s : Seeds) best = std::max({best, s.Greedy.Stars, s.Beam.Stars});
    return best;
}

// Check copies a better greedy line into Beam, so in its reports the beam count is never below the
// greedy one.
int LevelChecker::Report::ThreeStarSeeds(bool beam) const {
    int count = 0;
    for (const SeedResult& s : Seeds) count += (beam ? s.Beam.ThreeStars : s.Greedy.ThreeStars) ? 1 : 0;
    return count;
}

// Zero can stand for "none yet" because a winning line holds at least one move.
int LevelChecker::Report::FewestRounds() const {
    int fewest = 0;
    for (const SeedResult& s : Seeds)
        for (const Line* line : {&s.Greedy, &s.Beam})
            if (line->ThreeStars && (fewest == 0 || line->RoundsUsed < fewest)) fewest = line->RoundsUsed;
    return fewest;
}

// Averages the winning Beam lines only: wins in 5 and 8 rounds and one loss give 6.5. Without a
// win it is 0.
double LevelChecker::Report::MeanRounds() const {
    int sum = 0, count = 0;
    for (const SeedResult& s : Seeds)
        if (s.Beam.ThreeStars) {
            sum += s.Beam.RoundsUsed;
            ++count;
        }
    return count ? double(sum) / count : 0;
}

// A seed counts once, even when both its lines are quick enough.
int LevelChecker::Report::MastermindSeeds() const {
    if (MastermindMoves <= 0) return 0;
    int count = 0;
    for (const SeedResult& s : Seeds) {
        bool quick = false;
        for (const Line* line : {&s.Greedy, &s.Beam})
            quick = quick || (line->ThreeStars && line->RoundsUsed <= MastermindMoves);
        count += quick ? 1 : 0;
    }
    return count;
}

// Multiplied out to stay in integers. With 8 seeds, 6 wins pass (24 >= 24) and 5 fail (20 < 24);
// one Mastermind seed in 8 is enough, but 9 seeds need two. A report without seeds fails.
bool LevelChecker::Report::KeepsTheRules() const {
    const int seeds = int(Seeds.size());
    if (!Error.empty() || seeds == 0 || ThreeStarSeeds(true) * 4 < seeds * 3) return false;
    return MastermindMoves == 0 || MastermindSeeds() * 8 >= seeds;
}

int LevelChecker::MastermindMoves(const std::string& levelName) {
    static constexpr std::pair<const char*, int> Targets[] = {
        {"level29", 5}, {"level30", 7}, {"level33", 7}, {"level45", 10}, {"level48", 16}, {"level53", 10}};
    for (const auto& [name, moves] : Targets)
        if (levelName == name) return moves;
    return 0;
}

// A board of 8 by 6 gives 5 * 2 row moves and 7 * 2 column moves, 24 in all. A side of one cell
// has parity 0 only. The order matters: Search tries candidates in this order and keeps it between
// equal scores.
std::vector<LevelChecker::Candidate> LevelChecker::Candidates(int sizeX, int sizeZ) {
    std::vector<Candidate> out;
    for (int z = 0; z + 1 < sizeZ; ++z)
        for (int p = 0; p < 2 && p < sizeX; ++p) out.push_back({true, z, p});
    for (int x = 0; x + 1 < sizeX; ++x)
        for (int p = 0; p < 2 && p < sizeZ; ++p) out.push_back({false, x, p});
    return out;
}

LevelChecker::Report LevelChecker::Check(const std::string& name, const std::vector<uint8_t>& levelFile,
                                         int16_t rounds, bool isolated) {
    Report report;
    report.Name = name;
    report.Rounds = rounds;
    report.Isolated = isolated;
    report.MastermindMoves = MastermindMoves(name);
    _levelFile = levelFile;
    _simOptions = SimSession::Options{};
    _simOptions.Name = name;
    _simOptions.Rounds = rounds;
    _simOptions.Isolated = isolated;
    _simOptions.SkipAnimations = true;
    // The session counts played moves even with the call list off, so Replay can still tell a
    // refused move.
    _simOptions.RecordCalls = false;
    std::string error;
    engine::Random::Seed(_options.FirstSeed);
    if (!_session.Start(_levelFile, _simOptions, error)) {
        report.Error = error;
        return report;
    }
    // Use data only before the searches start: every Replay loads a new LevelData in its place.
    const LevelData& data = *_session.Levels().GetLevelData();
    _candidates = Candidates(data.LevelSizeX, data.LevelSizeZ);
    for (int i = 0; i < _options.Seeds; ++i) {
        SeedResult result;
        result.Seed = _options.FirstSeed + uint64_t(i);
        // With width 1 only the best-scored child survives each depth, which makes the search
        // greedy.
        result.Greedy = Search(result.Seed, 1);
        const bool quickEnough =
            report.MastermindMoves == 0 || result.Greedy.RoundsUsed <= report.MastermindMoves;
        // The wide search is skipped when it has nothing to improve. With a target of 7, a greedy
        // win in 6 rounds is copied, while one in 9 still starts the beam.
        result.Beam =
            result.Greedy.ThreeStars && quickEnough ? result.Greedy : Search(result.Seed, _options.BeamWidth);
        // The beam keeps the better line: more stars, or a three-star win in fewer moves.
        const bool greedyBetter =
            result.Greedy.Stars > result.Beam.Stars ||
            (result.Greedy.ThreeStars &&
             (!result.Beam.ThreeStars || result.Greedy.RoundsUsed < result.Beam.RoundsUsed));
        if (greedyBetter) result.Beam = result.Greedy;
        report.Seeds.push_back(result);
    }
    return report;
}

// last may be null: then only moves are played and resolved is not written. Every early return
// leaves Ok false, which makes Search drop the candidate.
LevelChecker::Outcome LevelChecker::Replay(uint64_t seed, const std::vector<SimSession::Move>& moves,
                                           const Candidate* last, SimSession::Move* resolved) {
    Outcome outcome;
    std::string error;
    engine::Random::Seed(seed);
    if (!_session.Start(_levelFile, _simOptions, error)) return outcome;
    int eliminated = 0;
    for (const SimSession::Move& move : moves) {
        SimSession::MoveResult r = _session.Play(move);
        // A refused move would shift all the moves after it, so the sequence no longer describes
        // this line of play.
        if (!r.Played) return outcome;
        eliminated += r.Eliminated;
    }
    LevelController& levels = _session.Levels();
    FrameController& frames = levels.Frames();
    const LevelData& data = *levels.GetLevelData();
    if (last) {
        if (_session.Over()) return outcome;
        // Press a movable token of the right colour on the line; the selection is the same for all.
        SimSession::Move move;
        bool found = false;
        int along = last->Rows ? data.LevelSizeX : data.LevelSizeZ;
        // Tries every second cell of the line: parity 1 on a side of 7 looks at 1, 3 and 5 and
        // presses the first movable token.
        for (int i = last->Parity; i < along && !found; i += 2) {
            int x = last->Rows ? i : last->Line;
            int z = last->Rows ? last->Line : i;
            GameToken* token = frames.TokenAt(x, z);
            if (token && token->IsMovable()) {
                move = {x, z, last->Rows ? SimSession::Direction::North : SimSession::Direction::East, 1.0f};
                found = true;
            }
        }
        if (!found) return outcome;
        SimSession::MoveResult r = _session.Play(move);
        if (!r.Played) return outcome;
        eliminated += r.Eliminated;
        *resolved = move;
    }
    outcome.Ok = true;
    outcome.Over = _session.Over();
    outcome.Stars = data.Stars;
    outcome.StarsLeft = data.StarsLeft;
    // Three stars alone are no win while the level still runs.
    outcome.Won = outcome.Over && data.Stars == 3;
    outcome.Round = data.Round;
    outcome.Eliminated = eliminated;
    // Lets Search recognise equal boards reached by different moves. Multiplying after each xor
    // makes the order of cells count; the unsigned overflow simply wraps.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    for (int z = 0; z < data.LevelSizeZ; ++z)
        for (int x = 0; x < data.LevelSizeX; ++x) {
            GameToken* token = frames.TokenAt(x, z);
            // The + 1 keeps a token of type 0 apart from an empty cell. Likewise the + 2 below
            // keeps an isolated token with 0 rounds left apart from a token that is not isolated.
            mix(token ? uint64_t(token->Type) + 1 : 0);
            mix(token && token->IsStarGameToken ? 1 : 0);
            mix(token && token->IsIsolatedGameToken ? uint64_t(token->RoundsTillSuicide) + 2 : 0);
            if (token && token->IsIsolatedGameToken) ++outcome.Isolated;
        }
    mix(uint64_t(data.Stars));
    outcome.Hash = hash;
    // Stars first; then how much the line cleared; isolated tokens threaten stars.
    outcome.Score = outcome.Stars * 1000.0 + outcome.Eliminated - outcome.Isolated * 8.0;
    // Two stars, 30 tokens cleared and 3 isolated ones left score 2000 + 30 - 24 = 2006, or 1506
    // if the level ended there.
    if (outcome.Over && !outcome.Won) outcome.Score -= 500;
    return outcome;
}

// Goes depth by depth, so every line compared has the same number of moves. Each child costs a
// full replay: width 6 and 24 candidates mean up to 144 replays per depth.
LevelChecker::Line LevelChecker::Search(uint64_t seed, int width) {
    struct Node {
        std::vector<SimSession::Move> Moves;
        Outcome Result;
    };
    Line best;
    // One node without moves, so the first depth tries each candidate on the starting board.
    std::vector<Node> beam(1);
    for (int depth = 0; depth < _simOptions.Rounds && !beam.empty(); ++depth) {
        std::vector<Node> children;
        std::unordered_set<uint64_t> seen;
        for (const Node& parent : beam)
            for (const Candidate& c : _candidates) {
                SimSession::Move resolved;
                Outcome o = Replay(seed, parent.Moves, &c, &resolved);
                // Of several moves leading to the same board only the first is kept, so duplicates
                // don't fill the beam.
                if (!o.Ok || !seen.insert(o.Hash).second) continue;
                Node child{parent.Moves, o};
                child.Moves.push_back(resolved);
                // At equal stars the earlier, shorter line stays, unless the new one is a win and
                // the old one is not. Without a single star best keeps no moves.
                if (o.Stars > best.Stars || (o.Stars == best.Stars && o.Won && !best.ThreeStars)) {
                    best.Stars = o.Stars;
                    best.RoundsUsed = int(child.Moves.size());
                    best.Moves = child.Moves;
                    best.ThreeStars = o.Won;
                }
                // Later depths only use more rounds, so the first win is the shortest this beam
                // can find.
                if (o.Won) return best;
                // A line that ended without a win may have set best above, but cannot be extended.
                if (!o.Over) children.push_back(std::move(child));
            }
        // Stable, so that equal scores keep their order and a seed gives the same result on each
        // run.
        std::stable_sort(children.begin(), children.end(),
                         [](const Node& a, const Node& b) { return a.Result.Score > b.Result.Score; });
        if (int(children.size()) > width) children.resize(size_t(width));
        beam = std::move(children);
    }
    return best;
}
