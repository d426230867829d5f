// vexmoor-sim: plays a level file with the real level flow, headless, and prints the board and the
// outcome as one JSON object. For designers and tests.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenEliminator.h"
#include "board/GameTokenFrame.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "board/LevelLoader.h"
#include "cli/ProgramOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tools/sim/SimSession.h"

namespace {

// Accepts decimal text only if all of it is used and the value lies within min and max; out is
// untouched on failure. Empty text needs its own test because strtoll would leave end at the
// terminator and return 0.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but doesn't clear it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

// Reads "3,4,N,2" as cell (3, 4), north, two cells. Without a fourth part, Cells keeps the value
// it came with. On failure the move may be partly written, so the caller should drop it.
bool ParseMove(const std::string& text, SimSession::Move& move) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept, so "3,,N" still counts as three and then fails at the missing number.
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) return false;
    long long x = 0, z = 0;
    // The limits keep the casts to int exact; whether the cell is on the board isn't checked here.
    if (!ParseInt(parts[0], -1000, 1000, x) || !ParseInt(parts[1], -1000, 1000, z)) return false;
    move.X = int(x);
    move.Z = int(z);
    const std::string& dir = parts[2];
    if (dir == "N" || dir == "n")
        move.Dir = SimSession::Direction::North;
    else if (dir == "E" || dir == "e")
        move.Dir = SimSession::Direction::East;
    else if (dir == "S" || dir == "s")
        move.Dir = SimSession::Direction::South;
    else if (dir == "W" || dir == "w")
        move.Dir = SimSession::Direction::West;
    else
        return false;
    if (parts.size() == 4) {
        errno = 0;
        char* end = nullptr;
        float cells = std::strtof(parts[3].c_str(), &end);
        // isfinite is needed because "nan" parses and would pass both range comparisons, which are
        // false for it.
        if (parts[3].empty() || errno != 0 || *end != '\0' || !std::isfinite(cells) || cells < 0 || cells > 8)
            return false;
        move.Cells = cells;
    }
    return true;
}

const char* ReasonName(UI::GameOver::Reason reason) {
    switch (reason) {
        case UI::GameOver::Reason::Moves:
            return "Moves";
        case UI::GameOver::Reason::Stars:
            return "Stars";
        case UI::GameOver::Reason::Rounds:
            return "Rounds";
        case UI::GameOver::Reason::Skip:
            return "Skip";
    }
    // Reached only for a value outside the four above.
    return "Moves";
}

}  // namespace

// Checks the command line and the level file first, then seeds, starts the session, plays the
// moves in order and reads the final board into the JSON.
int main(int argc, char** argv) {
    std::string levelPath;
    SimSession::Options options;
    // Every animation ends at once: the rounds play out as with stepped frames, in a fraction of the time.
    options.SkipAnimations = true;
    options.RecordCalls = false;
    // Number works on long long, so rounds is parsed here and narrowed later; its upper limit of
    // 32767 is the largest int16_t.
    long long seed = 0, rounds = options.Rounds;
    std::vector<SimSession::Move> moves;
    cli::ProgramOptions cl(
        "vexmoor-sim",
        "Plays a level file with the real level flow, headless, and prints the board and the "
        "outcome as one JSON object.");
    cl.Text("--level", levelPath, "FILE", "the level file to play", true);
    cl.Number("--rounds", rounds, 1, 32767, "rounds of the level (default 20)");
    cl.Flag("--isolated", options.Isolated, "isolated tokens are on");
    cl.Number("--seed", seed, 0, 1LL << 62, "seed of the random numbers");
    cl.Custom(
        "--move", "X,Z,DIR[,CELLS]",
        "press cell (X, Z), drag CELLS cell distances (default 1) towards DIR (N, E, S or W) and release",
        [&moves](const std::string& value, std::string& takes) {
            SimSession::Move move;
            // Set before parsing, so the description of a valid value is there when the move is
            // refused.
            takes = "X,Z,DIR[,CELLS] with DIR one of N, E, S, W and CELLS 0 to 8";
            if (!ParseMove(value, move)) return false;
            moves.push_back(move);
            return true;
        },
        true);
    cl.Epilog(
        "Exit status: 0; 2 for a bad command line; 3 for a level file that breaks the format's limits.");
    if (auto status = cl.Parse(argc, argv)) return *status;
    options.Rounds = int16_t(rounds);

    std::ifstream in(levelPath, std::ios::binary);
    if (!in) return cl.Fail("cannot read the level file '" + levelPath + "'");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // The game's own log would interleave with the JSON's readers; only our one line goes to stderr.
    engine::Log::SetEchoToStderr(false);
    LevelLoader::LevelFile file;
    std::string error;
    // Parsed up front so that a malformed level ends with status 3 before a session exists. The
    // result in file goes no further: Start is given the raw bytes.
    if (!LevelLoader::Parse(bytes.data(), bytes.size(), file, error)) {
        std::fprintf(stderr, "vexmoor-sim: %s: %s\n", levelPath.c_str(), error.c_str());
        return 3;
    }

    // Comes before Start, so random numbers drawn during set-up follow the seed as well as those
    // drawn during play.
    engine::Random::Seed(uint64_t(seed));
    SimSession session;
    if (!session.Start(bytes, options, error)) {
        std::fprintf(stderr, "vexmoor-sim: %s: %s\n", levelPath.c_str(), error.c_str());
        return 3;
    }
    nlohmann::ordered_json playedMoves = nlohmann::ordered_json::array();
    // The moves share one session, so each acts on the board the one before left. A move that
    // wasn't played still gets an entry, which keeps the results lined up with the command line.
    for (const SimSession::Move& move : moves) {
        SimSession::MoveResult result = session.Play(move);
        playedMoves.push_back({{"played", result.Played}, {"eliminated", result.Eliminated}});
    }

    LevelController& levels = session.Levels();
    const LevelData& data = *levels.GetLevelData();
    FrameController& frames = levels.Frames();
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    nlohmann::ordered_json stars = nlohmann::ordered_json::array();
    nlohmann::ordered_json isolated = nlohmann::ordered_json::array();
    // Rows are written from z = 0 upwards, so a cell is found as cells[z][x].
    for (int z = 0; z < data.LevelSizeZ; ++z) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int x = 0; x < data.LevelSizeX; ++x) {
            GameToken* token = frames.TokenAt(x, z);
            // An empty cell becomes -1, so each row keeps its full length.
            row.push_back(token ? int(token->Type) : -1);
            // Positions are written x first, the reverse of the index order in cells: a star at
            // [2, 5] is on the token in cells[5][2].
            if (token && token->IsStarGameToken) stars.push_back({x, z});
            // The third number is the token's remaining count as it stands after the last move.
            if (token && token->IsIsolatedGameToken) isolated.push_back({x, z, token->RoundsTillSuicide});
        }
        cells.push_back(row);
    }
    // The ordered type keeps keys in the order they are added, so the output has a stable layout.
    nlohmann::ordered_json out;
    out["size"] = {data.LevelSizeX, data.LevelSizeZ};
    out["cells"] = cells;
    out["stars"] = stars;
    out["isolated"] = isolated;
    out["round"] = data.Round;
    out["stars_collected"] = data.Stars;
    out["stars_left"] = data.StarsLeft;
    out["min_elimination_length"] = levels.Eliminator().MinEliminationLength;
    // Null means the session has no reason to be over. Both branches are wrapped because the
    // conditional needs a single type.
    out["over"] = session.Reason() ? nlohmann::ordered_json(ReasonName(*session.Reason()))
                                   : nlohmann::ordered_json(nullptr);
    out["moves"] = playedMoves;
    // dump() without an indent puts the whole object on one line.
    std::printf("%s\n", out.dump().c_str());
    return 0;
}
