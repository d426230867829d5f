/*
 * Keeps achievement percentages in memory, in a file and at the game-services client. The
 * constructor fills the entries from the file, and Load then merges the client's list into them.
 * The chapter, level, story and puzzle methods all end in Report, which raises the entry, writes
 * the file and forwards the value, in that order. FollowProgress works the percentages out again
 * from level results and calls Report just for those that rose.
 */
#include "services/Achievements.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/platform/IGameServicesClient.h"
#include "services/LevelMap.h"
#include "services/Progress.h"

namespace {

std::string DefaultPath() {
    const engine::Application* app = engine::Application::Get();
    return app ? app->PersistentDataPath() + "/.ach" : std::string();
}

struct LevelAchievement {
    int level;
    int roundBelow;  // the round value must be below this
    const char* id;
};

// The limit itself does not count: level 29 is earned in round 4 but not in round 5.
constexpr LevelAchievement LevelAchievements[] = {
    {29, 5, Achievements::MastermindLvl29},  {30, 7, Achievements::MastermindLvl30},
    {33, 7, Achievements::MastermindLvl33},  {45, 10, Achievements::MastermindLvl45},
    {48, 16, Achievements::MastermindLvl48}, {53, 10, Achievements::MastermindLvl53},
};

// The position is the chapter number minus one, so the order matters. ProgressChapterAchievement
// checks against a literal 9 that must change together with this list.
constexpr const char* ChapterAchievements[] = {
    Achievements::FindingFriends, Achievements::MeAndMyFriends, Achievements::WeAndOurGame,
    Achievements::WeAndThem,      Achievements::EvilForces,     Achievements::FindingTheBeast,
    Achievements::WebOfTentacles, Achievements::StrikeBack,     Achievements::Restoration,
};

}  // namespace

const std::vector<Achievements::Info>& Achievements::All() {
    static const std::vector<Info> all{
        {FindingFriends, "Finding Friends"},
        {MeAndMyFriends, "Me and My Friends"},
        {WeAndOurGame, "We and Our Game"},
        {WeAndThem, "We and Them"},
        {EvilForces, "Evil Forces"},
        {FindingTheBeast, "Finding the Beast"},
        {WebOfTentacles, "Web of Tentacles"},
        {StrikeBack, "Strike Back"},
        {Restoration, "Restoration"},
        {MastermindLvl29, "Mastermind: Level 29"},
        {MastermindLvl30, "Mastermind: Level 30"},
        {MastermindLvl33, "Mastermind: Level 33"},
        {MastermindLvl45, "Mastermind: Level 45"},
        {MastermindLvl48, "Mastermind: Level 48"},
        {MastermindLvl53, "Mastermind: Level 53"},
        {StoryAchievement, "The Whole Story"},
        {PuzzleAchievement, "Puzzle Master"},
    };
    return all;
}

bool Achievements::IsGameAchievement(const std::string& id) {
    const auto& all = All();
    return std::any_of(all.begin(), all.end(), [&](const Info& info) { return id == info.Id; });
}

Achievements::Achievements(engine::IGameServicesClient* client) : Achievements(client, DefaultPath()) {}

// _path is declared before _file, so it is already set when _file is built from it; swapping the
// members in the class would break that.
Achievements::Achievements(engine::IGameServicesClient* client, std::string path)
    : _client(client), _path(std::move(path)), _file(_path) {
    std::vector<std::pair<std::string, double>> read;
    std::unordered_map<std::string, size_t> index;
    _file.Read([&](engine::BinaryReader& reader) {
        bool validId = false;
        std::string id = reader.ReadString(validId);
        double value = reader.ReadDouble();
        if (!reader.Ok()) return false;
        if (!validId || id.empty() || !std::isfinite(value)) return false;
        // index maps an identifier to its position in read. It takes a copy of id, which leaves
        // the original free to be moved into read below.
        auto [known, added] = index.emplace(id, read.size());
        if (added)
            read.emplace_back(std::move(id), value);
        else
            read[known->second].second = value;  // a repeated identifier keeps the later value
        return true;
    });
    // This has to come before the loop below, because IsKnown searches these entries to decide
    // which identifiers are still unstored.
    _achievements.Assign(std::move(read));
    // The game's identifiers are longer than a string keeps inside itself: made now, not when a level
    // ends and reports one for the first time.
    for (const Info& info : All())
        if (!IsKnown(info.Id)) _unstoredIds.emplace_back(info.Id);
}

void Achievements::Load() {
    if (!_client || !_client->IsAuthenticated()) return;
    // The callback holds this, so the object must still be alive whenever the client runs it.
    _client->LoadAchievements([this](const std::vector<engine::IGameServicesClient::Achievement>& remote) {
        for (const auto& achievement : remote) {
            // A client's list is outside input: only the game's own achievements, with real values.
            if (!IsGameAchievement(achievement.Id) || !std::isfinite(achievement.PercentCompleted)) continue;
            double* stored = _achievements.Find(achievement.Id);
            if (!stored)
                Store(achievement.Id, achievement.PercentCompleted);
            else if (achievement.PercentCompleted > *stored)
                *stored = achievement.PercentCompleted;
            else
                Report(achievement.Id, *stored);
        }
    });
}

void Achievements::Report(std::string_view id, double state) {
    double* stored = _achievements.Find(id);
    // An equal value passes on purpose: Load calls Report with the value already stored to send it
    // to the client again when the client's own is not higher.
    if (stored && state < *stored) return;
    if (stored)
        *stored = state;
    else
        Store(id, state);
    Persist();
    if (_client && _client->IsAuthenticated())
        _client->ReportProgress(id, std::clamp(state, 0.0, 100.0), [](bool) {});
}

void Achievements::Persist() {
    // The count comes first, then name and value for each entry. The constructor reads them back
    // in that same order, so change both together.
    _file.Write(int32_t(_achievements.All().size()), [this](engine::BinaryWriter& writer) {
        for (const auto& [id, value] : _achievements.All()) {
            writer.WriteString(id);
            writer.WriteDouble(value);
        }
    });
}

void Achievements::ProgressChapterAchievement(int chapterNo, double state) {
    if (chapterNo < 1 || chapterNo > 9) return;
    Report(ChapterAchievements[chapterNo - 1], state);
}

void Achievements::UnlockLevelAchievement(int levelNo, int round) {
    for (const LevelAchievement& achievement : LevelAchievements)
        if (achievement.level == levelNo && round < achievement.roundBelow) Report(achievement.id, 100);
}

void Achievements::UnlockStoryAchievement() {
    Report(StoryAchievement, 100);
}

void Achievements::ProgressPuzzleAchievement(double state) {
    Report(PuzzleAchievement, state);
}

void Achievements::FollowProgress(const LevelMap& map, const ::Progress& progress) {
    // Returns the number of levels in the chapter and adds to done those whose result is exactly
    // 3; lower results earn no partial share. The caller must start done at 0.
    auto ratio = [&](const LevelMap::Chapter& chapter, int& done) {
        for (const LevelMap::Level& level : chapter.Levels)
            if (progress.LevelResult(level.Name) == 3) ++done;
        return int(chapter.Levels.size());
    };
    int allDone = 0, all = 0, chapterNo = 0;
    for (const LevelMap::Chapter& chapter : map.Chapters()) {
        int done = 0;
        const int count = ratio(chapter, done);
        allDone += done;
        all += count;
        ++chapterNo;
        // The totals are summed before this test, so chapters past the end of the list still count
        // towards the puzzle achievement. Skipping done == 0 also keeps an empty chapter from
        // dividing by zero.
        if (chapterNo > int(std::size(ChapterAchievements)) || done == 0) continue;
        // Two finished levels out of eight give 25.
        const double state = double(float(done) / float(count) * 100.0f);
        // The comparison is strict because Report would write the file even for an equal value. An
        // identifier never stored counts as 0 here.
        if (state > Progress(ChapterAchievements[chapterNo - 1]))
            Report(ChapterAchievements[chapterNo - 1], state);
    }
    // Past this point at least one level is done, so the total used as divisor is not zero.
    if (allDone == 0) return;
    const double state = double(float(allDone) / float(all) * 100.0f);
    if (state > Progress(PuzzleAchievement)) Report(PuzzleAchievement, state);
}

double Achievements::Progress(std::string_view id) const {
    const double* stored = _achievements.Find(id);
    return stored ? *stored : 0.0;
}

void Achievements::Store(std::string_view id, double value) {
    // A known identifier's ready-made string is moved into its entry and its emptied slot then
    // erased, so it is used once. An identifier not in the list gets a new string instead.
    auto made = std::find(_unstoredIds.begin(), _unstoredIds.end(), id);
    if (made == _unstoredIds.end()) {
        _achievements.Add(std::string(id), value);
        return;
    }
    _achievements.Add(std::move(*made), value);
    _unstoredIds.erase(made);
}
