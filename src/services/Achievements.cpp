#include "services/Achievements.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/platform/IGameServicesClient.h"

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

constexpr LevelAchievement LevelAchievements[] = {
    {29, 5, Achievements::MastermindLvl29},  {30, 7, Achievements::MastermindLvl30},
    {33, 7, Achievements::MastermindLvl33},  {45, 10, Achievements::MastermindLvl45},
    {48, 16, Achievements::MastermindLvl48}, {53, 10, Achievements::MastermindLvl53},
};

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

Achievements::Achievements(engine::IGameServicesClient* client) : Achievements(client, DefaultPath()) {}

Achievements::Achievements(engine::IGameServicesClient* client, std::string path)
    : _client(client), _path(std::move(path)), _file(_path) {
    _file.Read([this](engine::BinaryReader& reader) {
        std::string id = reader.ReadString();
        double value = reader.ReadDouble();
        if (!reader.Ok()) return;
        auto known = _index.find(id);
        if (known != _index.end())
            _achievements[known->second].second = value;  // a repeated identifier keeps the later value
        else
            Store(id, value);
    });
}

void Achievements::Load() {
    if (!_client || !_client->IsAuthenticated()) return;
    _client->LoadAchievements([this](const std::vector<engine::IGameServicesClient::Achievement>& remote) {
        for (const auto& achievement : remote) {
            auto known = _index.find(achievement.Id);
            if (known == _index.end()) {
                Store(achievement.Id, achievement.PercentCompleted);
            } else if (achievement.PercentCompleted > _achievements[known->second].second) {
                _achievements[known->second].second = achievement.PercentCompleted;
            } else {
                Report(achievement.Id, _achievements[known->second].second);
            }
        }
    });
}

void Achievements::Report(const std::string& id, double state) {
    auto known = _index.find(id);
    if (known != _index.end() && state < _achievements[known->second].second) return;
    if (known != _index.end())
        _achievements[known->second].second = state;
    else
        Store(id, state);
    Persist();
    if (_client && _client->IsAuthenticated())
        _client->ReportProgress(id, std::clamp(state, 0.0, 100.0), [](bool) {});
}

void Achievements::Persist() {
    _file.Write(int32_t(_achievements.size()), [this](engine::BinaryWriter& writer) {
        for (const auto& [id, value] : _achievements) {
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

double Achievements::Progress(const std::string& id) const {
    auto known = _index.find(id);
    return known != _index.end() ? _achievements[known->second].second : 0.0;
}

void Achievements::Store(const std::string& id, double value) {
    _index.emplace(id, _achievements.size());
    _achievements.emplace_back(id, value);
}
