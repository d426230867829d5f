#pragma once
// The progress of every achievement in percent, kept in ".ach" in the persistent data folder and
// reported to the game-services client when its local user is authenticated. Values only rise (a lower
// report is ignored); the file keeps what was reported, the client gets it limited to 0..100. Owned by
// Player; the client belongs to Player as well.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/Config.h"
#include "services/NamedEntries.h"
#include "services/PlayerFile.h"

namespace engine {
class IGameServicesClient;
}
class LevelMap;
class Progress;

class Achievements {
public:
    static constexpr const char* FindingFriends = Config::AchievementIds::FindingFriends;
    static constexpr const char* MeAndMyFriends = Config::AchievementIds::MeAndMyFriends;
    static constexpr const char* WeAndOurGame = Config::AchievementIds::WeAndOurGame;
    static constexpr const char* WeAndThem = Config::AchievementIds::WeAndThem;
    static constexpr const char* EvilForces = Config::AchievementIds::EvilForces;
    static constexpr const char* FindingTheBeast = Config::AchievementIds::FindingTheBeast;
    static constexpr const char* WebOfTentacles = Config::AchievementIds::WebOfTentacles;
    static constexpr const char* StrikeBack = Config::AchievementIds::StrikeBack;
    static constexpr const char* Restoration = Config::AchievementIds::Restoration;
    static constexpr const char* MastermindLvl29 = Config::AchievementIds::MastermindLvl29;
    static constexpr const char* MastermindLvl30 = Config::AchievementIds::MastermindLvl30;
    static constexpr const char* MastermindLvl33 = Config::AchievementIds::MastermindLvl33;
    static constexpr const char* MastermindLvl45 = Config::AchievementIds::MastermindLvl45;
    static constexpr const char* MastermindLvl48 = Config::AchievementIds::MastermindLvl48;
    static constexpr const char* MastermindLvl53 = Config::AchievementIds::MastermindLvl53;
    static constexpr const char* StoryAchievement = Config::AchievementIds::StoryAchievement;
    static constexpr const char* PuzzleAchievement = Config::AchievementIds::PuzzleAchievement;

    // Every achievement with its English title (a translation key), in the order the game lists them.
    struct Info {
        const char* Id;
        const char* Title;
    };
    static const std::vector<Info>& All();
    // Whether id is one of All()'s.
    static bool IsGameAchievement(const std::string& id);

    // The file ".ach" in the running application's persistent data folder (in memory only without one);
    // client may be none (nothing is ever reported then).
    explicit Achievements(engine::IGameServicesClient* client);
    Achievements(engine::IGameServicesClient* client, std::string path);

    // Reconciles with the client's list once its local user is authenticated.
    void Load();
    void Report(std::string_view id, double state);
    void Persist();
    void ProgressChapterAchievement(int chapterNo, double state);
    void UnlockLevelAchievement(int levelNo, int round);
    void UnlockStoryAchievement();
    void ProgressPuzzleAchievement(double state);
    // Raises the achievements that follow from the results alone (each chapter's and the puzzle one) to
    // what progress holds, so an achievement update lost to a crash after its result was saved comes
    // back at the next start. Writes nothing when they are up to date.
    void FollowProgress(const LevelMap& map, const ::Progress& progress);

    // The stored progress, 0 when never reported.
    double Progress(std::string_view id) const;
    bool IsKnown(std::string_view id) const { return _achievements.Find(id) != nullptr; }
    const std::vector<std::pair<std::string, double>>& Entries() const { return _achievements.All(); }

private:
    void Store(std::string_view id, double value);

    engine::IGameServicesClient* _client;
    std::string _path;
    NamedEntries<double> _achievements;
    // The game's identifiers not stored yet, as strings to move into their entries.
    std::vector<std::string> _unstoredIds;
    PlayerFile _file;
};
