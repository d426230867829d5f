/*
 * Tests the level simulator at three depths: the vexmoor-sim program run as a separate process,
 * SimSession used directly, and LevelChecker searching for wins through a session. The program
 * tests write level bytes to a temporary folder and judge the exit status, the JSON on standard
 * output and the error text. PlayOut plays one fixed list of moves in a session, so that two runs
 * differing only in how animations finish can be compared. The checker tests use tiny levels with
 * known answers and reports filled in by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "RunCommand.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/LevelData.h"
#include "board/LevelFixture.h"
#include "engine/core/Random.h"
#include "tools/sim/LevelChecker.h"
#include "tools/sim/SimSession.h"

namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running at the same time apart. TearDown
// deletes the folder with everything in it, so a path from Write is good only within its test.
class SimToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vexmoor_sim_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::path path = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the program opens the path. Writing the same name again replaces the old
        // content.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    CommandRun Sim(const std::string& args) {
        return RunCommand(std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-sim " + args);
    }

    fs::path dir;
};

// Rows are written from the top down, while z counts from the bottom: the last string is cells[0].
// H, S, T and P come out as 0, 1, 2 and 3, so "H* S H S" reads 0, 1, 0, 1 with a star at 0,0.
const std::vector<std::string> FourColumns = {"P T P T", "T P T* P", "S H* S H", "H* S H S"};

TEST_F(SimToolTest, PrintsTheBoardAndTheOutcomeAsOneJsonObject) {
    std::string level = Write("four.bytes", fixture::Level(FourColumns, "HST"));
    CommandRun still = Sim("--level " + level);
    ASSERT_EQ(still.Status, 0) << still.Err;
    nlohmann::json board = nlohmann::json::parse(still.Out);
    EXPECT_EQ(board["size"], nlohmann::json({4, 4}));
    EXPECT_EQ(board["cells"][0], nlohmann::json({0, 1, 0, 1}));
    EXPECT_EQ(board["cells"][3], nlohmann::json({3, 2, 3, 2}));
    EXPECT_EQ(board["stars"], nlohmann::json({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(board["isolated"], nlohmann::json::array());
    EXPECT_EQ(board["round"], 20);
    EXPECT_EQ(board["stars_collected"], 0);
    EXPECT_EQ(board["stars_left"], 3);
    EXPECT_EQ(board["min_elimination_length"], 4);
    EXPECT_TRUE(board["over"].is_null());
    EXPECT_EQ(board["moves"], nlohmann::json::array());
    // The keys come in the documented order.
    std::vector<std::string> keys;
    // The plain json type sorts its keys by name, so the order of the output can only be checked
    // with ordered_json.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(still.Out);
    for (auto it = ordered.begin(); it != ordered.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"size", "cells", "stars", "isolated", "round", "stars_collected",
                                        "stars_left", "min_elimination_length", "over", "moves"}));

    // The first move clears all 16 cells and takes the three stars. It also uses up the only
    // round, yet the reason is "Stars" and not "Rounds". The two moves after it are still listed,
    // as not played.
    CommandRun won = Sim("--level " + level + " --rounds 1 --move 0,0,N --move 1,1,E --move 0,0,N,0.3");
    ASSERT_EQ(won.Status, 0) << won.Err;
    nlohmann::json over = nlohmann::json::parse(won.Out);
    EXPECT_EQ(over["over"], "Stars");
    EXPECT_EQ(over["round"], 0);
    EXPECT_EQ(over["stars_collected"], 3);
    EXPECT_EQ(over["stars"], nlohmann::json::array());
    EXPECT_EQ(over["cells"][2], nlohmann::json({-1, -1, -1, -1}));
    EXPECT_EQ(over["moves"], nlohmann::json::parse(R"([{"played":true,"eliminated":16},
        {"played":false,"eliminated":0},{"played":false,"eliminated":0}])"));
}

TEST_F(SimToolTest, IsolatedTokensAndTheOtherReasons) {
    std::string surrounded =
        Write("iso.bytes",
              fixture::Level({"H S S S H", "H S S S H", "N* S C S N*", "H S S S H", "T T N* T T"}, "HST"));
    // The move swaps cells between rows 3 and 4, which hold the same kinds, so it counts as played
    // but eliminates nothing. The C in the middle has an S on all four sides and is reported only
    // when --isolated is given, as the second run shows.
    CommandRun run = Sim("--level " + surrounded + " --isolated --move 0,3,N");
    ASSERT_EQ(run.Status, 0) << run.Err;
    nlohmann::json board = nlohmann::json::parse(run.Out);
    EXPECT_EQ(board["isolated"], nlohmann::json({{2, 2, 2}}));
    EXPECT_EQ(board["moves"][0]["played"], true);
    EXPECT_EQ(board["moves"][0]["eliminated"], 0);
    run = Sim("--level " + surrounded + " --move 0,3,N");
    EXPECT_EQ(nlohmann::json::parse(run.Out)["isolated"], nlohmann::json::array());

    // A single row of one kind offers no elimination. With a round left after the move the reason
    // is "Moves"; when the move used the last round it is "Rounds".
    std::string oneShape = Write("one.bytes", fixture::Level({"H* H* H*"}, "H"));
    run = Sim("--level " + oneShape + " --rounds 2 --move 0,0,E --seed 5");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out)["over"], "Moves");
    run = Sim("--level " + oneShape + " --rounds 1 --move 0,0,E");
    EXPECT_EQ(nlohmann::json::parse(run.Out)["over"], "Rounds");
}

// Status 2 covers a level path that does not exist as well as malformed options. A file that
// exists but holds a bad level gives 3 instead. Standard output must stay empty, so a reader of
// the JSON never gets half an answer.
TEST_F(SimToolTest, BadArgumentsExitWithTwo) {
    std::string level = Write("four.bytes", fixture::Level(FourColumns, "HST"));
    const std::vector<std::string> bad = {"",
                                          "--level",
                                          "--level " + level + " --move 1,2,Q",
                                          "--level " + level + " --move 1,2",
                                          "--level " + level + " --move 1,2,N,-1",
                                          "--level " + level + " --rounds 0",
                                          "--level " + level + " --rounds x",
                                          "--level " + level + " --seed -3",
                                          "--level " + level + " --fast",
                                          "--level " + (dir / "missing.bytes").string()};
    for (const std::string& args : bad) {
        SCOPED_TRACE(args);
        CommandRun run = Sim(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Out.empty());
        EXPECT_FALSE(run.Err.empty());
    }
}

TEST_F(SimToolTest, ALevelFileOutsideTheLimitsExitsWithThreeAndOneLine) {
    std::vector<uint8_t> good = fixture::Level(FourColumns, "HST");
    // Each change is made to a fresh copy of the good level, so the faults do not add up.
    auto broken = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // The offsets follow from a 4 x 4 level of four-byte numbers, low byte first: 8 bytes for the
    // two sizes, 16 cells in 64 bytes, then three stars of 8 bytes each. The kinds for new tokens
    // therefore start at 8 + 64 + 24 = 96, and cutting the file at 100 leaves just a zero there.
    // The first star is at 0,0, so zeroing both numbers of the second puts them on one cell.
    const std::vector<std::vector<uint8_t>> files = {
        broken([](auto& b) { b[0] = 9; }),                               // nine columns
        broken([](auto& b) { b[4] = 0; }),                               // no rows
        broken([](auto& b) { b[8] = 11; }),                              // a kind that does not exist
        broken([](auto& b) { b.resize(b.size() - 2); }),                 // the file ends early
        broken([](auto& b) { b.resize(8 + 64 + 8); }),                   // no stars
        broken([](auto& b) { b[8 + 64] = 4; }),                          // a star above the board
        broken([](auto& b) { b[8 + 64 + 8] = 0, b[8 + 64 + 12] = 0; }),  // two stars on one cell
        broken(
            [](auto& b) { b[8 + 64 + 24] = 0, b.resize(8 + 64 + 28); }),  // nothing to draw new tokens from
        {1, 2, 3},
    };
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        CommandRun run = Sim("--level " + Write("broken.bytes", files[i]));
        EXPECT_EQ(run.Status, 3);
        EXPECT_TRUE(run.Out.empty());
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
}

struct PlayedOut {
    std::vector<int> Moves;  // played and eliminated, move by move
    std::vector<int> End;    // the board cell by cell, then round, stars, stars left and the reason
    int Played = 0;
};

// Plays up to 60 moves that depend only on the level, and records the results and the final board.
// The random generator is seeded before Start, so two calls with the same level and seed draw the
// same numbers from the first token on. If skipping animations changed the order or the count of
// draws, the boards would drift apart.
PlayedOut PlayOut(const std::vector<uint8_t>& level, bool skip, bool isolated, uint64_t seed) {
    SimSession session;
    SimSession::Options options;
    options.Rounds = 40;
    options.Isolated = isolated;
    options.SkipAnimations = skip;
    options.RecordCalls = false;
    std::string error;
    engine::Random::Seed(seed);
    EXPECT_TRUE(session.Start(level, options, error)) << error;
    // This is a reference into the session, so the rounds and stars read at the end are those
    // after the last move.
    const LevelData& data = *session.Levels().GetLevelData();
    PlayedOut out;
    // Whole-cell moves over every line and colour, with short drags and presses beside the board among them.
    auto moves = LevelChecker::Candidates(data.LevelSizeX, data.LevelSizeZ);
    for (size_t i = 0; i < 60 && !session.Over(); ++i) {
        // Steps of 7 mix the lines instead of taking them in order: the 12 candidates of a 4 x 4
        // board come as 0, 7, 2, 9 and so on, each once in 12 moves. The list must not be empty,
        // as it is for a 1 x 1 board, or the modulo would divide by zero.
        const LevelChecker::Candidate& c = moves[(i * 7) % moves.size()];
        // For a pair of rows, Line is the z and Parity the x of the cell that is dragged; for a
        // pair of columns it is the other way round. The direction goes by i and not by the kind
        // of pair, so drags along the other axis occur too.
        SimSession::Move move{c.Rows ? c.Parity : c.Line, c.Rows ? c.Line : c.Parity,
                              i % 2 ? SimSession::Direction::North : SimSession::Direction::East};
        // Every fourth move goes back towards zero. From a cell with parity 0 such a drag points
        // off the board.
        if (i % 4 == 3) move.Dir = c.Rows ? SimSession::Direction::West : SimSession::Direction::South;
        if (i % 9 == 8) move.Cells = 0.6f;
        if (i % 13 == 12) move.X = -1;
        SimSession::MoveResult r = session.Play(move);
        // Refused moves are recorded as well, so both runs must refuse the same ones.
        out.Moves.insert(out.Moves.end(), {r.Played, r.Eliminated});
        out.Played += r.Played;
    }
    // The board is read only once nothing is moving any more; otherwise the stepped run could be
    // caught halfway through a round.
    EXPECT_TRUE(session.Settled());
    for (int z = 0; z < data.LevelSizeZ; ++z)
        for (int x = 0; x < data.LevelSizeX; ++x) {
            // Kind, star and isolation are packed into one number without overlap: kind 2 with a
            // star is 2 * 4 + 2 = 10, and 11 if also isolated. An empty cell is -1.
            GameToken* token = session.Levels().Frames().TokenAt(x, z);
            out.End.push_back(
                token ? int(token->Type) * 4 + token->IsStarGameToken * 2 + token->IsIsolatedGameToken : -1);
        }
    out.End.insert(out.End.end(),
                   {data.Round, data.Stars, data.StarsLeft, session.Reason() ? int(*session.Reason()) : -1});
    return out;
}

TEST(SimSessionTest, FinishingAnimationsAtOncePlaysTheSameRoundsAsSteppedFrames) {
    // A file that cannot be opened gives an empty vector, which the ASSERT_FALSE in the loop below
    // turns into a failure before anything is played.
    auto baked = [](const std::string& name) {
        std::ifstream in(std::string(VEXMOOR_TEST_DATA_DIR) + "/Resources/Levels/" + name + ".bytes",
                         std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Case {
        std::string Name;
        std::vector<uint8_t> Level;
        bool Isolated;
        uint64_t Seed;
    };
    const Case cases[] = {
        {"four columns", fixture::Level(FourColumns, "HST"), false, 3},
        {"level03", baked("level03"), false, 1},
        {"level06", baked("level06"), true, 5},
        {"level36", baked("level36"), false, 9},
        {"level48", baked("level48"), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(c.Level.empty());
        PlayedOut stepped = PlayOut(c.Level, false, c.Isolated, c.Seed);
        PlayedOut skipped = PlayOut(c.Level, true, c.Isolated, c.Seed);
        EXPECT_EQ(skipped.Moves, stepped.Moves);
        EXPECT_EQ(skipped.End, stepped.End);
        // Two runs in which every move was refused would also be equal, so at least one move must
        // have been played.
        EXPECT_GT(stepped.Played, 0);
    }
}

TEST(LevelCheckerTest, FindsTheKnownAnswersOfTinyLevels) {
    SimSession session;
    // One session serves all three checks, so each Check has to start its level afresh. The 4 is
    // the number of seeds tried, as the size of Seeds shows.
    LevelChecker checker(session, {4, 1, 3});
    LevelChecker::Report won = checker.Check("four", fixture::Level(FourColumns, "HST"), 1, false);
    ASSERT_TRUE(won.Error.empty());
    ASSERT_EQ(won.Seeds.size(), 4u);
    EXPECT_EQ(won.ThreeStarSeeds(true), 4);
    EXPECT_EQ(won.ThreeStarSeeds(false), 4);
    EXPECT_EQ(won.FewestRounds(), 1);
    EXPECT_EQ(won.BestStars(), 3);
    ASSERT_EQ(won.Seeds[0].Beam.Moves.size(), 1u);
    // The one winning move swaps the even columns of the bottom two rows.
    EXPECT_EQ(won.Seeds[0].Beam.Moves[0].Z, 0);
    EXPECT_EQ(won.Seeds[0].Beam.Moves[0].Dir, SimSession::Direction::North);

    LevelChecker::Report lost = checker.Check("one", fixture::Level({"H* H* H*"}, "H"), 5, false);
    EXPECT_EQ(lost.BestStars(), 0);
    EXPECT_EQ(lost.ThreeStarSeeds(true), 0);
    // Here 0 means that no seed was won, not a win in no rounds.
    EXPECT_EQ(lost.FewestRounds(), 0);

    std::vector<uint8_t> broken = fixture::Level(FourColumns, "HST");
    // A level with no columns is reported through Error.
    broken[0] = 0;
    EXPECT_FALSE(checker.Check("broken", broken, 5, false).Error.empty());
}

TEST(LevelCheckerTest, TheMovesOfABoardAreEachPairOfLinesByParity) {
    auto moves = LevelChecker::Candidates(3, 2);
    // Rows 0 and 1 at the two colours of a row of three; columns 0-1 and 1-2 at the two colours of a column
    // of two.
    EXPECT_EQ(moves.size(), 2u + 4u);
    // A single cell has no neighbouring line in either direction, so there is nothing to swap.
    EXPECT_TRUE(LevelChecker::Candidates(1, 1).empty());
}

TEST(LevelCheckerTest, TheRulesAskThreeSeedsInFourAndAQuickMastermindWinOnOneInEight) {
    EXPECT_EQ(LevelChecker::MastermindMoves("level29"), 5);
    EXPECT_EQ(LevelChecker::MastermindMoves("level48"), 16);
    EXPECT_EQ(LevelChecker::MastermindMoves("level28"), 0);
    struct Case {
        int Target;  // the level's Mastermind move count, 0 for none
        int Won;     // seeds of 16 with a three-star win
        int Quick;   // of those, won within the target
        int Seeds;   // the quick wins counted
        bool Keeps;
    };
    // The cases sit on both sides of each limit. Of 16 seeds, 12 wins are three in four and pass,
    // while 11 fail. With a target of 7, two quick wins are one in eight and pass, while one fails
    // even though all 16 seeds were won.
    const Case cases[] = {
        {0, 12, 0, 0, true},  {0, 11, 0, 0, false},  {7, 16, 2, 2, true},
        {7, 16, 1, 1, false}, {7, 12, 12, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Target << " " << c.Won << " " << c.Quick);
        LevelChecker::Report report;
        report.MastermindMoves = c.Target;
        for (int i = 0; i < 16; ++i) {
            LevelChecker::SeedResult seed;
            seed.Beam.ThreeStars = seed.Greedy.ThreeStars = i < c.Won;
            // A slow greedy win; the beam is quick on the first seeds.
            seed.Greedy.RoundsUsed = c.Target + 3;
            // For a target of 7 with two quick wins, the beam needs 7 rounds on seeds 0 and 1 and
            // 8 on the rest, and the greedy search needs 10. A seed counts as quick if its better
            // search meets the target, so the slow greedy win must not hide the beam's.
            seed.Beam.RoundsUsed = i < c.Quick ? c.Target : c.Target + 1;
            report.Seeds.push_back(seed);
        }
        EXPECT_EQ(report.MastermindSeeds(), c.Seeds);
        EXPECT_EQ(report.KeepsTheRules(), c.Keeps);
    }
    // This report has no seeds and so no lost ones either; the error alone has to be enough to
    // refuse it.
    LevelChecker::Report broken;
    broken.Error = "missing level file";
    EXPECT_FALSE(broken.KeepsTheRules());
}

}  // namespace
