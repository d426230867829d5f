/*
 * Keeps the play position as two list iterators, one for the chapter and one for the level inside
 * it, beside two public numbers that are counted separately. The constructor drops empty chapters,
 * and the other methods lean on that: a current chapter then has a first level. SetCurrentLevel
 * derives the numbers from the position, while AdvanceLevel only increments them. The ratios
 * compare the map's level names with the results held by Progress.
 */
#include "services/LevelMap.h"

#include "board/LevelData.h"
#include "engine/core/Log.h"
#include "services/LevelMapLoader.h"
#include "services/Progress.h"

LevelMap& LevelMap::GetInstance() {
    // The loader is local to this lambda and returns a reference to its own list, so the list is
    // moved out before the loader is destroyed.
    static LevelMap instance = [] {
        LevelMapLoader loader;
        return LevelMap(std::move(loader.LoadFromXml()));
    }();
    return instance;
}

LevelMap::LevelMap(std::list<Chapter> chapters) : _chapters(std::move(chapters)) {
    // Must run before the iterators are taken: it makes begin() of a chapter's levels safe to
    // dereference and keeps the chapter ratio from dividing by zero.
    _chapters.remove_if([](const Chapter& chapter) { return chapter.Levels.empty(); });
    _currentChapter = _chapters.begin();
    if (HasLevel()) {
        _currentLevel = _currentChapter->Levels.begin();
    } else {
        engine::Log::Error("The level map holds no level to play");
    }
}

const LevelMap::Chapter* LevelMap::CurrentChapter() const {
    return HasLevel() ? &*_currentChapter : nullptr;
}

const LevelMap::Level* LevelMap::CurrentLevel() const {
    return HasLevel() ? &*_currentLevel : nullptr;
}

std::unique_ptr<LevelData> LevelMap::GetCurrentLevelData() const {
    if (!HasLevel()) return nullptr;
    const Level& level = *_currentLevel;
    return std::make_unique<LevelData>(level.Name, level.Rounds, level.Isolated, level.BgName.value_or(""),
                                       level.MusicName);
}

// Both iterators must come from this map, and the level from the given chapter, or the counting
// loops never meet their end. The level number runs through the whole game: with chapters of 10
// and 8 levels, the third level of the second chapter gives chapter 2 and level 1 + 10 + 2 = 13.
void LevelMap::SetCurrentLevel(ChapterNode chapter, LevelNode level) {
    _currentChapter = chapter;
    _currentLevel = level;
    if (!HasLevel()) return;
    int chapterNumber = 1, levelNumber = 1;
    for (auto it = _chapters.begin(); it != chapter; ++it) {
        ++chapterNumber;
        levelNumber += int(it->Levels.size());
    }
    for (auto it = chapter->Levels.begin(); it != level; ++it) ++levelNumber;
    CurrentChapterNumber = int16_t(chapterNumber);
    CurrentLevelNumber = int16_t(levelNumber);
}

// On the last level of the last chapter this returns false and leaves position and numbers
// untouched. The level number goes on counting across a chapter change.
bool LevelMap::AdvanceLevel() {
    if (!HasLevel()) return false;
    auto nextLevel = std::next(_currentLevel);
    if (nextLevel != _currentChapter->Levels.end()) {
        _currentLevel = nextLevel;
        ++CurrentLevelNumber;
        return true;
    }
    auto nextChapter = std::next(_currentChapter);
    if (nextChapter == _chapters.end()) return false;
    _currentChapter = nextChapter;
    _currentLevel = nextChapter->Levels.begin();
    ++CurrentChapterNumber;
    ++CurrentLevelNumber;
    return true;
}

int LevelMap::GetLevelCount() const {
    int count = 0;
    for (const Chapter& chapter : _chapters) count += int(chapter.Levels.size());
    return count;
}

int LevelMap::GetLevelsInCurrentChapter() const {
    return HasLevel() ? int(_currentChapter->Levels.size()) : 0;
}

float LevelMap::GetDoneLevelsRatio(const Progress& progress) const {
    int done = 0;
    for (const Chapter& chapter : _chapters)
        for (const Level& level : chapter.Levels)
            if (progress.LevelResult(level.Name) == 3) ++done;
    int count = GetLevelCount();
    // Converted to float before dividing, as integers would give 0 for any unfinished game: 5 of
    // 20 levels give 25.0.
    return count > 0 ? float(done) / float(count) * 100.0f : 0.0f;
}

float LevelMap::GetDoneChapterLevelsRatio(const Progress& progress) const {
    if (!HasLevel()) return 0.0f;
    int done = 0;
    for (const Level& level : _currentChapter->Levels)
        if (progress.LevelResult(level.Name) == 3) ++done;
    return float(done) / float(GetLevelsInCurrentChapter()) * 100.0f;
}

bool LevelMap::IsNewChapter() const {
    return HasLevel() && _currentLevel == _currentChapter->Levels.begin();
}

bool LevelMap::IsLastLevel() const {
    // HasLevel comes first because std::next on the end iterator of an empty map is undefined.
    return HasLevel() && std::next(_currentChapter) == _chapters.end() &&
           std::next(_currentLevel) == _currentChapter->Levels.end();
}

bool LevelMap::PrecededByPwyw() const {
    return CurrentChapterNumber == 2 || CurrentChapterNumber == 3;
}

CustomSceneManager::Flag LevelMap::GetPwywScreenFlag() const {
    return CurrentChapterNumber == 2 ? CustomSceneManager::Flag::ShowFirstPwyw
                                     : CustomSceneManager::Flag::None;
}
