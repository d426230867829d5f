/*
 * Plays whole levels through a SimSession, which drives a LevelController while a RecordingLevelUI
 * notes the interface calls in order. Most tests turn rows of letters into level bytes with the
 * fixture, start the session, make moves with Play, then compare the LevelData counters, the
 * tokens on the board and the recorded calls. Cells are given as column then row with row 0 at the
 * bottom, so {0, 3} is the top left cell of a four-row board. The clock and the random numbers are
 * global engine state, so the results depend on resetting and seeding them before use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenFrame.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "board/LevelFixture.h"
#include "board/LevelLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tools/sim/RecordingLevelUI.h"
#include "tools/sim/SimSession.h"

namespace {

using Reason = UI::GameOver::Reason;
using Dir = SimSession::Direction;

// Every column of this board is all different; rows alternate. Swapping the even columns of the two
// bottom rows leaves all four columns eliminable, with the three stars in them.
const std::vector<std::string> FourColumns = {
    "P T P T",
    "T P T* P",
    "S H* S H",
    "H* S H S",
};

// Three tokens of one shape: nothing can ever be eliminated.
const std::vector<std::string> OneShape = {"H* H* H*"};

// A Circle surrounded by Squares, with the stars on tokens its blast converts; rows 3 and 4 are
// alike, so swapping their even columns changes nothing.
const std::vector<std::string> Surrounded = {
    "H S S S H", "H S S S H", "N* S C S N*", "H S S S H", "T T N* T T",
};

// GoogleTest builds a new object of this class for each TEST_F, so a session never passes from one
// test to the next. The engine's clock and random numbers would, which is why SetUp puts both back
// to a known state.
class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::Seed(7);
    }

    // Can be called again on the same session to load another level, as the table of level-over
    // reasons does. It returns void because ASSERT_TRUE needs that; a failed assertion leaves this
    // helper only and marks the test as failed.
    void Start(const std::vector<std::string>& rows, int16_t rounds = 20, bool isolated = false,
               const std::string& kinds = "HST") {
        SimSession::Options options;
        options.Rounds = rounds;
        options.Isolated = isolated;
        std::string error;
        ASSERT_TRUE(session.Start(fixture::Level(rows, kinds), options, error)) << error;
    }
    // Asks the controller on each call instead of keeping a reference, because LoadLevel takes a
    // new LevelData and the old one may be gone after it.
    LevelData& Data() { return *session.Levels().GetLevelData(); }
    RecordingLevelUI& UI() { return session.Recorder(); }

    SimSession session;
};

TEST_F(LevelFlowTest, AllStarsInOneMoveEndTheLevelWithStars) {
    Start(FourColumns);
    // Row 0 is H S H S and row 1 is S H S H. Swapping columns 0 and 2 between them gives S S S S
    // below H H H H, and all 4 x 4 = 16 tokens go in this single move.
    SimSession::MoveResult result = session.Play({0, 0, Dir::North});
    EXPECT_TRUE(result.Played);
    EXPECT_EQ(result.Eliminated, 16);
    ASSERT_EQ(session.Reason(), Reason::Stars);
    EXPECT_EQ(Data().Stars, 3);
    EXPECT_EQ(Data().StarsLeft, 0);
    // A move costs one round however many tokens it eliminates: 20 becomes 19.
    EXPECT_EQ(Data().Round, 19);
    EXPECT_EQ(UI().StarsEliminated, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(session.Levels().InGame());
    // The board is cleared when the last star is taken.
    EXPECT_EQ(session.Levels().Frames().TokenAt(0, 0), nullptr);
    // Each collected star is reported with its animation end directly after it.
    std::vector<std::string> order;
    // Only five kinds of call are kept, so other interface calls in between cannot disturb the
    // comparison of the order.
    for (const std::string& call : UI().Calls)
        if (call == "StarEliminated" || call == "StarEliminatedAnimationEnd" || call == "MovePlayed" ||
            call == "UpdateRoundCounter" || call == "LevelOver")
            order.push_back(call);
    // The round is counted and the move reported before the first star, and LevelOver must come
    // last, after three pairs of star calls.
    EXPECT_EQ(order, (std::vector<std::string>{"UpdateRoundCounter", "MovePlayed", "StarEliminated",
                                               "StarEliminatedAnimationEnd", "StarEliminated",
                                               "StarEliminatedAnimationEnd", "StarEliminated",
                                               "StarEliminatedAnimationEnd", "LevelOver"}));
}

TEST_F(LevelFlowTest, TheLevelOverReasons) {
    struct Case {
        const char* name;
        const std::vector<std::string>* rows;
        int16_t rounds;
        bool isolated;
        int moves;
        SimSession::Move move;
        Reason reason;
        int stars;
    };
    // Some rows meet two end conditions at once and so fix which one wins. In the first, the last
    // star goes as the rounds reach 0, and Stars is reported. In the second, no move can eliminate
    // either, yet Rounds is reported; the third has the same board with one round left and gives
    // Moves.
    const Case cases[] = {
        {"last star on the last round", &FourColumns, 1, false, 1, {0, 0, Dir::North}, Reason::Stars, 3},
        {"last round without the stars", &OneShape, 1, false, 1, {0, 0, Dir::East}, Reason::Rounds, 0},
        {"no move can eliminate", &OneShape, 2, false, 1, {0, 0, Dir::East}, Reason::Moves, 0},
        {"stars lost by conversion", &Surrounded, 20, true, 3, {0, 3, Dir::North}, Reason::Stars, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one session, so the single LevelOver expected below also shows that
        // Start begins with an empty recording.
        Start(*c.rows, c.rounds, c.isolated);
        for (int i = 0; i < c.moves; ++i) {
            // Checked before each move, so a level that ends too early fails here: the conversion
            // case must still be running after its second move.
            EXPECT_FALSE(session.Over());
            EXPECT_TRUE(session.Play(c.move).Played);
        }
        ASSERT_EQ(session.Reason(), c.reason);
        EXPECT_EQ(Data().Stars, c.stars);
        EXPECT_EQ(Data().Round, c.rounds - c.moves);
        EXPECT_EQ(UI().Count("LevelOver"), 1);
    }
}

TEST_F(LevelFlowTest, AConversionTurnsTheBlastIntoTheSurroundingShapeAndTakesItsStars) {
    Start(Surrounded, 20, true);
    // This pointer is used only before the first move. Later checks fetch the token from the board
    // again, so they don't depend on the same object still being in the cell.
    GameToken* circle = session.Levels().Frames().TokenAt(2, 2);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->IsIsolatedGameToken);
    EXPECT_EQ(circle->RoundsTillSuicide, 3);
    // Rows 3 and 4 hold the same letters, so this move changes no shape but still counts as a
    // round. That lets the circle's counter run from 3 to 2 without disturbing the squares around
    // it.
    session.Play({0, 3, Dir::North});
    EXPECT_EQ(session.Levels().Frames().TokenAt(2, 2)->RoundsTillSuicide, 2);
    session.Play({0, 3, Dir::North});
    EXPECT_EQ(Data().StarsLeft, 3);
    session.Play({0, 3, Dir::North});
    // The cells lie within two steps of the circle at (2, 2), counting columns plus rows: (0, 2)
    // is 2 + 0 and (1, 1) is 1 + 1. The circle and the three starred N tokens change shape, while
    // (1, 1) and (2, 4) are squares from the start and must stay so. The corner (0, 0) is 2 + 2 =
    // 4 steps away.
    for (auto [x, z] : {std::pair{2, 2}, {0, 2}, {4, 2}, {2, 0}, {2, 4}, {1, 1}})
        EXPECT_EQ(session.Levels().Frames().TokenAt(x, z)->Type, GameToken::TypeEnum::Square)
            << x << "," << z;
    // Outside the diamond nothing changes.
    EXPECT_EQ(session.Levels().Frames().TokenAt(0, 0)->Type, GameToken::TypeEnum::Triangle);
    // The converted stars leave StarsLeft without being added to Stars, so both end at 0.
    EXPECT_EQ(Data().StarsLeft, 0);
    EXPECT_EQ(Data().Stars, 0);
}

TEST_F(LevelFlowTest, AShortDragUsesNoRoundAndMovesAfterTheEndAreIgnored) {
    Start(FourColumns);
    // The fourth value shortens the drag; the same move without it plays further down, so the
    // length alone makes the difference.
    SimSession::MoveResult result = session.Play({0, 0, Dir::North, 0.5f});
    EXPECT_FALSE(result.Played);
    EXPECT_EQ(Data().Round, 20);
    EXPECT_EQ(UI().Count("MovePlayed"), 0);
    // A press outside the board and a drag off its edge play nothing either.
    EXPECT_FALSE(session.Play({7, 7, Dir::North}).Played);
    // Row 3 is the top row of this board, so there is no row to the north to swap with.
    EXPECT_FALSE(session.Play({0, 3, Dir::North}).Played);
    EXPECT_TRUE(session.Play({0, 0, Dir::North}).Played);
    ASSERT_TRUE(session.Over());
    result = session.Play({0, 0, Dir::North});
    EXPECT_FALSE(result.Played);
    EXPECT_EQ(result.Eliminated, 0);
    EXPECT_EQ(Data().Round, 19);
}

TEST_F(LevelFlowTest, AMoveAlongTheDirectionOfARefusedOneStillPlays) {
    Start({"H* X H*", "S* T S"});
    // Column 1 has a Blocker in row 1, so T cannot move up and no round is used. The next move
    // starts in column 0 and swaps the even columns 0 and 2, which hold no fixed token. It must
    // play although the refused drag had the same direction.
    SimSession::MoveResult refused = session.Play({1, 0, Dir::North});
    EXPECT_FALSE(refused.Played);
    EXPECT_EQ(Data().Round, 20);
    EXPECT_TRUE(session.Play({0, 0, Dir::North}).Played);
    EXPECT_EQ(Data().Round, 19);
}

TEST_F(LevelFlowTest, ABrokenLevelFileLeavesAnEmptyBoardOutOfPlay) {
    Start(FourColumns);
    std::vector<uint8_t> broken = fixture::Level(FourColumns, "HST");
    // The width is stored with its lowest byte first, so changing byte 0 turns 4 columns into 9,
    // over the limit of 8.
    broken[0] = 9;  // nine columns
    engine::LogCapture log;
    session.Levels().SetLevelFile(broken);
    // Clearing here limits the counts below to calls made by the broken load; the good level
    // before it left its own.
    UI().Clear();
    session.Levels().LoadLevel(std::make_unique<LevelData>("broken", 20, false, "", ""), true);
    EXPECT_EQ(UI().Count("LevelFileNotFound"), 1);
    EXPECT_EQ(UI().Count("LevelLoaded(intro)"), 0);
    EXPECT_TRUE(session.Levels().LevelFileBroken());
    EXPECT_FALSE(session.Levels().LastLoadError().empty());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, session.Levels().LastLoadError()));
    EXPECT_FALSE(session.Levels().InGame());
    // A good board was loaded before, so an empty cell shows that the old tokens were removed and
    // not left on display. LoadFromBytes itself touches nothing when it refuses a file, so this
    // clearing happens outside it.
    EXPECT_EQ(session.Levels().Frames().TokenAt(0, 0), nullptr);
    EXPECT_EQ(Data().StarsLeft, 0);
    // The interface cannot start play on it.
    session.Levels().StartGame();
    EXPECT_FALSE(session.Levels().InGame());
}

TEST_F(LevelFlowTest, RestartsReloadTheSameLevelWithoutItsIntro) {
    Start(FourColumns);
    // Uses up a round first, so that the return to 20 below proves a reset.
    session.Play({0, 0, Dir::East});
    UI().Clear();
    session.Levels().RestartLevel();
    EXPECT_EQ(UI().Calls.front(), "HideInGameChat");
    EXPECT_EQ(UI().Count("LevelLoaded"), 1);
    EXPECT_EQ(Data().Restarts, 1);
    EXPECT_EQ(Data().Round, 20);
    EXPECT_EQ(Data().StarsLeft, 3);
    // In play: the board is cleared with its animation first.
    UI().Clear();
    session.Levels().RestartLevelInGame();
    EXPECT_EQ(UI().Count("LevelLoaded"), 0);
    // The press lies outside the board and plays nothing. It is made only because Play lets the
    // session run on until the clearing animation is done and the level is loaded again.
    session.Play({9, 9, Dir::North});
    EXPECT_EQ(UI().Count("LevelLoaded"), 1);
    EXPECT_EQ(Data().Restarts, 2);
}

TEST_F(LevelFlowTest, TheIdleWinkComesAfterTwentySecondsOncePerSecondWithItsChance) {
    Start(FourColumns);
    LevelController& levels = session.Levels();
    const uint64_t seed = 1234;
    engine::Random::Seed(seed);
    // The same seed is used twice: first to write down the numbers the idle check will draw, then
    // to let it draw them. Seeding after Start keeps the numbers used for loading out of the
    // sequence. At most 180 checks fall between 20 s and 200 s, so 400 values are enough.
    std::vector<float> values;
    for (int i = 0; i < 400; ++i) values.push_back(engine::Random::Value());
    engine::Random::Seed(seed);

    // With frames of 0.25 s, a check happens every fourth frame; the first that counts is the first
    // at least 20 s after the start of play.
    const float frame = 0.25f;
    float winkAt = -1;
    size_t draw = 0;
    float sum = 0;
    // Repeats the timing of the idle check. Four frames of 0.25 s add up to 1, so checks fall on
    // whole seconds; those before t = 20 are skipped without drawing a number. From then on each
    // check draws one number, and the first that is 0.1 or less gives the wink.
    for (float t = frame; t < 200 && winkAt < 0; t += frame) {
        sum += frame;
        if (sum < 1) continue;
        sum = 0;
        if (t < 20) continue;
        if (values[draw++] > 0.1f) continue;
        winkAt = t;
    }
    ASSERT_GT(winkAt, 0) << "no wink predicted for this seed";

    // The prediction counts from 0 at the start of play, so the clock's value at this point is
    // subtracted from the time of the wink.
    float start = engine::Time::Now();
    float sawWinkAt = -1;
    for (int i = 1; i <= 800 && sawWinkAt < 0; ++i) {
        engine::Time::Advance(frame);
        levels.Idle();
        // The wink is recognised by the slowed time scale of 0.4, read right after Idle in the
        // same frame.
        if (engine::Time::TimeScale() == 0.4f) sawWinkAt = engine::Time::Now() - start;
    }
    EXPECT_FLOAT_EQ(sawWinkAt, winkAt);
    // The face closes slowly, then opens at normal speed, and the time scale returns to 1.
    for (int i = 0; i < 20; ++i) {
        engine::Time::Advance(frame);
        FaceAnimationController::GetInstance().Update();
    }
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(levels.Frames().TokenAt(x, z)->MayWink());
}

// The wink draws its cell from every row and column but the last; here each of those cells is fixed, so
// no wink may ever come, nor slow the game down for one, nor ask for a face that was never drawn.
TEST_F(LevelFlowTest, TheWinkNeverPicksAFixedCell) {
    // The wink draws from columns 0 and 1 and rows 0 and 1. These hold #, X, X and E, while the
    // movable tokens stand only in the last column and the top row.
    Start({"H* S* T*", "X  E  H", "#  X  S"});
    engine::LogCapture log;
    engine::Random::Seed(7);
    // 2400 frames of 0.25 s make 600 s, which leaves about 580 checks after the first 20 s. With a
    // chance of 0.1 each, a wrongly allowed wink would almost surely show.
    for (int i = 0; i < 4 * 600; ++i) {
        engine::Time::Advance(0.25f);
        session.Levels().Idle();
        ASSERT_EQ(engine::Time::TimeScale(), 1.0f) << "after " << i * 0.25f << " s";
    }
    EXPECT_FALSE(log.Contains("location not known"));
}

TEST_F(LevelFlowTest, NoWinkOutsidePlayOrBeforeTwentySeconds) {
    Start(FourColumns);
    engine::Random::Seed(1);
    // 19 x 4 frames stop at 19 s, one check short of the first that may draw.
    for (int i = 0; i < 19 * 4; ++i) {
        engine::Time::Advance(0.25f);
        session.Levels().Idle();
    }
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // If the loop drew nothing, this is the first number of seed 1, and seeding again must give
    // the same one. A single draw in the loop would shift the sequence.
    float next = engine::Random::Value();
    engine::Random::Seed(1);
    EXPECT_EQ(engine::Random::Value(), next) << "the idle check drew numbers before 20 s";
}

TEST_F(LevelFlowTest, EditorOperationsBuildPaintAndSaveALevel) {
    Start(FourColumns);
    LevelController& levels = session.Levels();
    UI().Clear();
    // The new level is 3 columns by 2 rows and keeps the 20 rounds of the level that was loaded
    // before.
    levels.CreateEmptyLevel(3, 2, true, {GameToken::TypeEnum::Circle, GameToken::TypeEnum::Square});
    EXPECT_EQ(UI().Count("LevelLoaded"), 1);
    EXPECT_EQ(Data().LevelSizeX, 3);
    EXPECT_EQ(Data().LevelSizeZ, 2);
    EXPECT_TRUE(Data().IsolatedTokensEnabled);
    EXPECT_EQ(Data().Rounds, 20);
    EXPECT_EQ(Data().StarsLeft, 0);
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(levels.Frames().TokenAt(x, z)->Type, GameToken::TypeEnum::PlaygroundReducer);
    EXPECT_EQ(levels.Frames().TokenAt(3, 0), nullptr);

    GameTokenFrame* cell = levels.Frames().Frame(1, 0);
    levels.ChangeTokenTypeAtFrame(cell);  // nothing selected: no change
    EXPECT_EQ(cell->Token->Type, GameToken::TypeEnum::PlaygroundReducer);
    UI().SelectedTokenType = GameToken::TypeEnum::Circle;
    // Paints the bottom row only. The 6 cells must then split into 3 circles and 3
    // PlaygroundReducers, which shows that painting also moves each token between the lists
    // LevelData keeps by type.
    for (int x = 0; x < 3; ++x) levels.ChangeTokenTypeAtFrame(levels.Frames().Frame(x, 0));
    EXPECT_EQ(cell->Token->Type, GameToken::TypeEnum::Circle);
    EXPECT_EQ(Data().GameTokensOfType(GameToken::TypeEnum::Circle).size(), 3u);
    EXPECT_EQ(Data().GameTokensOfType(GameToken::TypeEnum::PlaygroundReducer).size(), 3u);

    for (int x = 0; x < 3; ++x) levels.Frames().TokenAt(x, 0)->ToggleStarToken();
    EXPECT_EQ(Data().StarsLeft, 3);
}

// Stands outside the fixture because it needs a session built with its own services. The process
// number in the folder name keeps test runs at the same time apart.
TEST(LevelEditorSaveTest, ASavedLevelReadsBackAsItWasPainted) {
    auto folder =
        std::filesystem::temp_directory_path() / ("vexmoor_flow_editor_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    LevelController::Services services = SimSession::NoServices();
    // The slash at the end matters if the folder is joined to "Levels/" as plain text, as the
    // saver's own tests do.
    services.ResourcesFolder = folder.string() + "/";
    SimSession session(services);
    std::string error;
    ASSERT_TRUE(session.Start(fixture::Level(FourColumns, "HST"), SimSession::Options{}, error)) << error;
    LevelController& levels = session.Levels();
    levels.CreateEmptyLevel(3, 2, false, {GameToken::TypeEnum::Circle, GameToken::TypeEnum::Square});
    session.Recorder().SelectedTokenType = GameToken::TypeEnum::Circle;
    for (int x = 0; x < 3; ++x) levels.ChangeTokenTypeAtFrame(levels.Frames().Frame(x, 0));
    // The first save is refused because an empty level has no stars; the same call works once the
    // three painted tokens carry one each.
    EXPECT_EQ(levels.SaveLevel("painted"), "ERROR: Level has to have exactly 3 stars");
    for (int x = 0; x < 3; ++x) levels.Frames().TokenAt(x, 0)->ToggleStarToken();
    EXPECT_EQ(levels.SaveLevel("painted"), "Level saved");

    std::ifstream in(folder / "Levels/painted.bytes", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LevelLoader::LevelFile file;
    ASSERT_TRUE(LevelLoader::Parse(bytes.data(), bytes.size(), file, error)) << error;
    EXPECT_EQ(file.SizeX, 3);
    EXPECT_EQ(file.SizeZ, 2);
    using T = GameToken::TypeEnum;
    // Kinds are stored row by row from the bottom, so the painted row 0 comes first.
    EXPECT_EQ(file.Kinds, (std::vector<T>{T::Circle, T::Circle, T::Circle, T::PlaygroundReducer,
                                          T::PlaygroundReducer, T::PlaygroundReducer}));
    EXPECT_EQ(file.TokensToChooseFrom, (std::vector<T>{T::Circle, T::Square}));
    std::filesystem::remove_all(folder);
}

}  // namespace
