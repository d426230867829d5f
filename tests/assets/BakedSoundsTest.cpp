// Every effect the audio manager plays and every music track decodes with the mixer the game uses, is
// as long as it needs to be, is not silent, and the music loops without a jump at the seam. A track lasts
// exactly the bars its recipe gives at its tempo: a longer or shorter file would not loop in time.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Resources = VEXMOOR_TEST_DATA_DIR "/Resources/";
const std::string Recipes = VEXMOOR_TEST_SOURCE_DIR "/../assets/sounds/recipes.txt";

// The loop length in seconds of every "music" recipe, by track name: bars of four beats at its tempo.
std::map<std::string, double> TrackLengths() {
    std::map<std::string, double> lengths;
    std::ifstream in(Recipes);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, name, field;
        if (!(words >> kind >> name) || kind != "music") continue;
        double bpm = 0, bars = 0;
        while (words >> field) {
            if (field.rfind("bpm=", 0) == 0) bpm = std::stod(field.substr(4));
            if (field.rfind("bars=", 0) == 0) bars = std::stod(field.substr(5));
        }
        if (bpm > 0) lengths[name] = bars * 4 * 60 / bpm;
    }
    return lengths;
}

// Decoded with the mixer's own format: signed 16-bit stereo at 44.1 kHz.
struct Decoded {
    std::vector<int16_t> samples;  // interleaved stereo
    double seconds() const { return samples.size() / 2.0 / 44100.0; }
};

class BakedSoundsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static bool Decode(const std::string& path, Decoded& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return false;
        const auto* data = reinterpret_cast<const int16_t*>(chunk->abuf);
        out.samples.assign(data, data + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return true;
    }
    static double Peak(const Decoded& d) {
        int peak = 0;
        for (int16_t s : d.samples) peak = std::max(peak, std::abs(int(s)));
        return peak / 32768.0;
    }
};

TEST_F(BakedSoundsTest, EveryEffectDecodesShortAndAudible) {
    const char* effects[] = {"GameOver",          "ChatOpen",          "ChatClose",    "ButtonClick",
                             "DragBlocked",       "NewTokens",         "ScoreStar1",   "ScoreStar2",
                             "ScoreStar3",        "ScoreText",         "TokenDrag",    "Eliminated1",
                             "Eliminated2",       "EliminatedStar",    "IsolatedMark", "IsolatedDeclared1",
                             "IsolatedDeclared2", "IsolatedExplosion", "StarDrop"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        Decoded d;
        ASSERT_TRUE(Decode(Resources + "Audio/" + name + ".ogg", d)) << Mix_GetError();
        EXPECT_GE(d.seconds(), 0.04);
        EXPECT_LE(d.seconds(), 3.0);
        EXPECT_GT(Peak(d), 0.05);  // audible
        EXPECT_LT(Peak(d), 0.9);   // soft, with headroom
    }
}

TEST_F(BakedSoundsTest, EveryTrackLastsAndLoopsWithoutAClick) {
    const std::map<std::string, double> lengths = TrackLengths();
    // The menu's, the levels' of the early chapters, the dark one of the bog, the caves and the lair, and
    // the bright one of the moor's restoration.
    for (const char* name : {"menu", "level1", "level2", "level3", "level4", "shadow", "spring"})
        EXPECT_TRUE(lengths.count(name)) << name << " has no recipe in " << Recipes;
    for (const auto& [name, length] : lengths) {
        SCOPED_TRACE(name);
        Decoded d;
        ASSERT_TRUE(Decode(Resources + "Music/" + name + ".ogg", d)) << Mix_GetError();
        EXPECT_GE(d.seconds(), 45.0);
        EXPECT_NEAR(d.seconds(), length, 0.01);
        EXPECT_GT(Peak(d), 0.2);
        // Across the seam (last frame → first frame) the wave moves no more than it does between the
        // neighbouring samples around it: the loop has no jump.
        size_t frames = d.samples.size() / 2;
        ASSERT_GT(frames, 1000u);
        for (int c = 0; c < 2; ++c) {
            auto at = [&](size_t frame) { return int(d.samples[frame * 2 + size_t(c)]); };
            int seam = std::abs(at(0) - at(frames - 1));
            int typical = 0;
            for (size_t f = frames - 200; f < frames - 1; ++f)
                typical = std::max(typical, std::abs(at(f + 1) - at(f)));
            for (size_t f = 0; f < 200; ++f) typical = std::max(typical, std::abs(at(f + 1) - at(f)));
            EXPECT_LE(seam, typical + 64) << "channel " << c;
            // A note's attack near the seam would hide a jump from the check above; against the whole
            // track the seam is no bigger a step than the track's large ones (the 99th percentile).
            std::vector<int> steps(frames - 1);
            for (size_t f = 0; f + 1 < frames; ++f) steps[f] = std::abs(at(f + 1) - at(f));
            auto large = steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100);
            std::nth_element(steps.begin(), large, steps.end());
            EXPECT_LE(seam, *large) << "channel " << c;
        }
    }
}

}  // namespace

namespace {

// Every track the level map names is baked (the map comes with the levels; until then there is nothing to
// check).
TEST(BakedMusicTest, EveryTrackTheLevelMapNamesExists) {
    const std::string map = Resources + "map.xml";
    if (!std::filesystem::exists(map)) GTEST_SKIP() << "no level map baked yet";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(map.c_str()));
    int levels = 0;
    for (pugi::xml_node chapter : document.child("map").children("chapter"))
        for (pugi::xml_node level : chapter.children("level")) {
            std::string music = level.attribute("music").as_string();
            if (music.empty()) continue;
            ++levels;
            EXPECT_TRUE(std::filesystem::exists(Resources + "Music/" + music + ".ogg"))
                << "level " << level.attribute("name").as_string() << " plays \"" << music << "\"";
        }
    EXPECT_GT(levels, 0);
}

}  // namespace
