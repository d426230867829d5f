#pragma once
// The chapters and levels of the game, in play order, and the player's current position among them:
// the level being played, its 1-based chapter and level numbers, what comes next and how much of the
// game has been finished with three stars. A process-wide singleton created on first use; the map is
// read once, the position survives scene changes.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "services/CustomSceneManager.h"

class LevelData;

class Progress;

class LevelMap {
public:
    struct Level {
        std::string Name;
        bool Isolated = false;
        int16_t Rounds = 0;
        std::optional<std::string> BgName;
        std::string MusicName;
    };
    struct Chapter {
        std::string Name;
        std::list<Level> Levels;
    };
    using ChapterNode = std::list<Chapter>::iterator;
    using LevelNode = std::list<Level>::iterator;

    static LevelMap& GetInstance();
    // A map over the given chapters, positioned on the first level with both numbers 0. With no
    // chapter (a broken map file) there is no current level: the getters answer as for an empty game.
    explicit LevelMap(std::list<Chapter> chapters);
    LevelMap(const LevelMap&) = delete;
    LevelMap& operator=(const LevelMap&) = delete;

    std::list<Chapter>& Chapters() { return _chapters; }
    const std::list<Chapter>& Chapters() const { return _chapters; }
    int16_t CurrentChapterNumber = 0;
    int16_t CurrentLevelNumber = 0;

    // The current chapter and level, or null when the map has none.
    const Chapter* CurrentChapter() const;
    const Level* CurrentLevel() const;

    // A new level state for the current level; null when the map has no level.
    std::unique_ptr<LevelData> GetCurrentLevelData() const;
    void SetCurrentLevel(ChapterNode chapter, LevelNode level);
    bool AdvanceLevel();
    int GetLevelCount() const;
    int GetLevelsInCurrentChapter() const;
    float GetDoneLevelsRatio(const Progress& progress) const;
    float GetDoneChapterLevelsRatio(const Progress& progress) const;
    bool IsNewChapter() const;
    bool IsLastLevel() const;
    bool PrecededByPwyw() const;
    CustomSceneManager::Flag GetPwywScreenFlag() const;

private:
    bool HasLevel() const { return _currentChapter != _chapters.end(); }

    std::list<Chapter> _chapters;
    ChapterNode _currentChapter;
    LevelNode _currentLevel;
};
