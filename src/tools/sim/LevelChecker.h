#pragma once
// Proves levels winnable for designers: plays a level file with the real level flow (a SimSession with
// every animation finished at once) and searches move sequences for a three-star win. Each seed fixes
// the kinds that refills bring, so a search replays its candidates from the start of the level.
// Two searches per seed: a greedy one that picks the best next move as a player looking at the board
// would, and a beam search over the best few lines of play. The levels of the "Mastermind" achievements
// ask for a three-star win within a move count; for them the beam also looks for a quicker win when the
// greedy one took too long.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/SimSession.h"

class LevelChecker {
public:
    struct Options {
        int Seeds = 8;
        uint64_t FirstSeed = 1;
        int BeamWidth = 6;
    };
    struct Line {
        int Stars = 0;       // best stars reached
        int RoundsUsed = 0;  // rounds the best line used
        bool ThreeStars = false;
        std::vector<SimSession::Move> Moves;
    };
    struct SeedResult {
        uint64_t Seed = 0;
        Line Greedy;
        Line Beam;
    };
    struct Report {
        std::string Name;
        int Rounds = 0;
        bool Isolated = false;
        std::string Error;  // the level file could not be played
        std::vector<SeedResult> Seeds;
        int MastermindMoves = 0;  // the achievement's move count for this level; 0 when it has none
        int BestStars() const;
        int ThreeStarSeeds(bool beam) const;
        // Fewest rounds of any three-star win; 0 when none.
        int FewestRounds() const;
        double MeanRounds() const;
        // Seeds with a three-star win in at most MastermindMoves moves; 0 for a level without a target.
        int MastermindSeeds() const;
        // The rules every level of the game keeps: a three-star win on three seeds in four and, for a
        // Mastermind level, one within its move count on one seed in eight.
        bool KeepsTheRules() const;
    };

    // The most moves a three-star win of the level may take for its "Mastermind" achievement; 0 for a
    // level without one. Known by name, so the rule holds whichever chapters the map holds.
    static int MastermindMoves(const std::string& levelName);

    LevelChecker(SimSession& session, Options options) : _session(session), _options(options) {}

    Report Check(const std::string& name, const std::vector<uint8_t>& levelFile, int16_t rounds,
                 bool isolated);

    // The distinct moves of a board: every pair of neighbouring rows and columns, for each parity.
    struct Candidate {
        bool Rows;  // north between rows Line and Line + 1; else east between columns
        int Line;
        int Parity;
    };
    static std::vector<Candidate> Candidates(int sizeX, int sizeZ);

private:
    struct Outcome {
        bool Ok = false;  // the sequence could be replayed move for move
        bool Over = false;
        bool Won = false;
        int Stars = 0;
        int StarsLeft = 0;
        int Round = 0;
        int Eliminated = 0;
        int Isolated = 0;
        uint64_t Hash = 0;
        double Score = 0;
    };
    // Replays moves from the start of the level with the seed; the last move is resolved to a press
    // on the current board.
    Outcome Replay(uint64_t seed, const std::vector<SimSession::Move>& moves, const Candidate* last,
                   SimSession::Move* resolved);
    Line Search(uint64_t seed, int width);

    SimSession& _session;
    Options _options;
    std::vector<uint8_t> _levelFile;
    SimSession::Options _simOptions;
    std::vector<Candidate> _candidates;
};
