// The whole way through the menu, replayed by a click script from a fresh data folder, headless at a
// phone, a tablet and a desktop size: the splash, the map, level 1 chosen on the map, the level screen's
// menu button back to the map, the options, the language switched to Czech (the menu reopens on the
// options in Czech), the credits and the pay-what-you-want screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "app/MenuScene.h"

namespace {

namespace fs = std::filesystem;

constexpr float ReferenceHeight = 2732;
constexpr int Screenshots = 8;

struct Size {
    int width, height;
};

// Where the script clicks, from the layout: the menu canvas is the window at the reference height, its
// bar and text screens keep to a band of the interface's width; the level screen keeps a 9:16 band.
struct Layout {
    explicit Layout(Size size) : size(size), scale(float(size.height) / ReferenceHeight) {
        canvasWidth = float(size.width) / scale;
        float reference = float(size.width) / float(size.height) > 0.5625f ? 2048 : 1537;
        band = std::min(canvasWidth, reference);
    }
    // A point of the menu canvas (from its bottom-left corner) in window pixels from the top-left.
    std::pair<int, int> Menu(float x, float y) const {
        return {int(x * scale + 0.5f), int((ReferenceHeight - y) * scale + 0.5f)};
    }
    std::pair<int, int> Bar(float fraction) const {
        return Menu((canvasWidth - band) / 2 + fraction * band, 2527);
    }
    // A point of the level screen as it lies at 1080 x 1920, centred or kept to its band's right edge:
    // the level keeps a band of its reference aspect, scaled by height.
    std::pair<int, int> Level(float x, float y) const {
        float k = float(size.height) / 1920;
        return {int(float(size.width) / 2 + (x - 540) * k + 0.5f), int(y * k + 0.5f)};
    }
    std::pair<int, int> LevelRight(float x, float y) const {
        float k = float(size.height) / 1920;
        float aspect = float(size.width) / float(size.height) > 0.5625f ? 2048.0f / 2732 : 1537.0f / 2732;
        float bandRight = (float(size.width) + std::min(float(size.width), float(size.height) * aspect)) / 2;
        return {int(bandRight - (1080 - x) * k + 0.5f), int(y * k + 0.5f)};
    }
    Size size;
    float scale, canvasWidth, band;
};

std::string Script(const Layout& at) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<clicks>\n";
    auto shot = [&](float wait) {
        xml << "  <click x=\"0\" y=\"0\" type=\"screenshot\" wait=\"" << wait << "\" level=\"1\"/>\n";
    };
    auto tap = [&](std::pair<int, int> p, float wait) {
        xml << "  <click x=\"" << p.first << "\" y=\"" << p.second << "\" type=\"LeftDown\" wait=\"" << wait
            << "\" level=\"1\"/>\n  <click x=\"" << p.first << "\" y=\"" << p.second
            << "\" type=\"LeftUp\" wait=\"0.1\" level=\"1\"/>\n";
    };
    shot(0.5f);  // the splash
    shot(3.5f);  // the map
    const app::MenuSceneValues map = app::FitToMenu(app::DefaultMenuSceneValues());
    tap(at.Menu(map.PathPoints[0].X, map.PathPoints[0].Y), 0.2f);  // level 1
    for (int i = 0; i < 3; ++i) tap(at.Level(540, 1500), i == 0 ? 3 : 1.2f);
    shot(4);                          // the level
    tap(at.Level(540, 700), 0.5f);    // the tutorial's hand is put away
    tap(at.LevelRight(952, 104), 1);  // the level screen's menu button
    shot(3);                          // the map again
    tap(at.Bar(0.1f), 0.5f);          // to the options
    shot(1.5f);
    tap(at.Menu(at.canvasWidth / 2, 1600), 0.5f);  // the language: Czech
    shot(3);
    tap(at.Bar(0.9f), 0.5f);  // the map
    tap(at.Bar(0.9f), 1.5f);  // the credits
    shot(2);
    tap(at.Bar(0.9f), 0.5f);  // the pay-what-you-want screen
    shot(1.5f);
    xml << "</clicks>\n";
    return xml.str();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Be32(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

class MenuClickReplay : public testing::TestWithParam<Size> {};

TEST_P(MenuClickReplay, FromTheSplashThroughALevelToEveryScreenInCzech) {
    const Size size = GetParam();
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
    fs::path folder =
        fs::path(testing::TempDir()) / ("vexmoor-menu-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::ofstream(folder / "menu.xml") << Script(Layout(size));
    std::vector<std::string> command{std::string(VEXMOOR_BUILD_DIR) + "/vexmoor",
                                     "--headless",
                                     "--seed",
                                     "7",
                                     "--size",
                                     tag,
                                     "--frames",
                                     "6000",
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--clicks",
                                     (folder / "menu.xml").string()};
    ASSERT_EQ(RunInFolder(folder, command, folder / "log.txt"), 0) << "log: " << (folder / "log.txt");

    std::vector<std::string> shots;
    for (int i = 0; i <= Screenshots; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", i);
        fs::path path = folder / "Tests" / "graphics" / "sd" / name;
        if (i == Screenshots) {
            EXPECT_FALSE(fs::exists(path));
            break;
        }
        shots.push_back(ReadFile(path));
        ASSERT_GE(shots.back().size(), 24u) << name;
        EXPECT_EQ(Be32(shots.back(), 16), uint32_t(size.width)) << name;
        EXPECT_EQ(Be32(shots.back(), 20), uint32_t(size.height)) << name;
    }
    // Every step shows something new: the clicks landed.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(shots[i] != shots[i - 1]) << "screenshot " << i;
    std::string prefs = ReadFile(folder / "data" / "prefs.txt");
    EXPECT_NE(prefs.find("Czech"), std::string::npos) << prefs;
    // VEXMOOR_KEEP_RUNS keeps the screenshots to look at.
    if (!HasFailure() && !std::getenv("VEXMOOR_KEEP_RUNS")) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuClickReplay,
                         testing::Values(Size{1080, 1920}, Size{2048, 1536}, Size{1920, 1080}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
