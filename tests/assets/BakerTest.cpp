// The baker as the build runs it: faults in the manifest stop the build with a message that names the
// sprite, and a good manifest bakes bundles the engine reads, the same bytes every time, only once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"

namespace {

namespace fs = std::filesystem;

// The tests run the built executable as a child process, so they see its exit status and printed
// messages just as the build does.
const std::string Baker = VEXMOOR_BUILD_DIR "/vexmoor-baker";

class BakerTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; the removal below clears what an aborted run with the same id may have left.
        root = fs::path(testing::TempDir()) / ("vexmoor-baker-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "art");
        fs::create_directories(root / "gen");
        Write(root / "assets" / "art" / "box.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
              "<rect x='2' y='2' width='36' height='16' fill='#835d74'/></svg>");
        Write(root / "gen" / "dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
              "<circle cx='10' cy='10' r='8' fill='#f5bf65'/></svg>");
    }
    void TearDown() override { fs::remove_all(root); }

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the baker starts. An existing file is replaced, which is how each Bake call gets its own
    // manifest.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    // Runs the baker on the manifest text; returns its exit status and fills output with what it printed.
    int Bake(const std::string& manifest, std::string& output) {
        Write(root / "assets" / "sprites.manifest", manifest);
        std::string command = Baker + " --manifest " + (root / "assets" / "sprites.manifest").string() +
                              " --assets " + (root / "assets").string() + " --generated " +
                              (root / "gen").string() + " --out " + (root / "data").string() + " --cache " +
                              (root / "cache").string() +
                              " --version 00000000000000000000000000000001 --platform android 2>&1";
        // popen hands over standard output only; the 2>&1 at the end of the command brings error
        // messages into the same pipe.
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        // Callers reuse one string for several runs, so text from an earlier run must not satisfy
        // a later search.
        output.clear();
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // Called once the pipe has been read to its end, because a child still writing into a
        // closed pipe would fail. It waits for the baker and returns its wait status.
        int status = pclose(pipe);
        // A baker ended by a signal gives -1, which matches neither the expected 0 nor the
        // expected 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
};

const std::string Bundles = "bundle gui local\nbundle story/chapter1 downloadable\n";

TEST_F(BakerTest, ManifestFaultsStopTheBuildNamingTheSprite) {
    ASSERT_TRUE(fs::exists(Baker)) << "build the vexmoor-baker target first";
    // Each case holds a label, the sprite lines and a part of the expected message. In the border
    // case two borders of 30 add up to 60, more than the picture's width of 40.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"listed twice", "Box gui art/box.svg 40 20\nBox gui art/box.svg 40 20\n",
         "sprite \"Box\" is listed twice (first on line 3)"},
        {"same name in another case", "Box gui art/box.svg 40 20\nbox gui art/box.svg 40 20\n",
         "listed twice"},
        {"in two bundles", "Box gui art/box.svg 40 20\nbox story/chapter1 gen/dot.svg 20 20\n",
         "sprite \"box\" is in two bundles: \"gui\" (line 3) and \"story/chapter1\""},
        {"missing source", "Box gui art/nothing.svg 40 20\n", "missing source for sprite \"Box\""},
        {"undeclared bundle", "Box menu art/box.svg 40 20\n", "names the undeclared bundle \"menu\""},
        {"borders too wide", "Box gui art/box.svg 40 20 border=30,0,30,0\n", "border must be"},
        {"bad size", "Box gui art/box.svg 40 x\n", "width and height"},
    };
    for (const auto& [label, sprites, message] : cases) {
        SCOPED_TRACE(label);
        std::string output;
        EXPECT_EQ(Bake(Bundles + sprites, output), 1);
        EXPECT_NE(output.find(message), std::string::npos) << output;
        // The folder is kept between cases, so a bundle written by any case would fail this check
        // in the later ones too.
        EXPECT_FALSE(fs::exists(root / "data" / "StreamingAssets" / "gui.sd"));
    }
}

TEST_F(BakerTest, BakesBundlesTheEngineReadsDeterministicallyAndOnlyWhenChanged) {
    ASSERT_TRUE(fs::exists(Baker));
    std::string manifest = Bundles +
                           "Box gui art/box.svg 40 20 pivot=0.5,0 border=4,4,4,4\n"
                           "Dot story/chapter1 gen/dot.svg 20 20\n";
    std::string output;
    ASSERT_EQ(Bake(manifest, output), 0) << output;
    fs::path sd = root / "data" / "StreamingAssets" / "story" / "chapter1.sd";
    fs::path hd = root / "data" / "bundle-server" / "00000000000000000000000000000001" / "android" / "story" /
                  "chapter1.hd";

    auto gui = engine::AssetBundle::LoadFromFile((root / "data" / "StreamingAssets" / "gui.sd").string());
    ASSERT_NE(gui, nullptr);
    auto box = gui->LoadSprite("box");
    ASSERT_NE(box, nullptr);
    // A local bundle keeps the full 40 by 20 of the manifest even in its .sd file.
    EXPECT_EQ(box->PixelSize(), engine::Vector2(40, 20));
    EXPECT_EQ(box->Pivot, engine::Vector2(0.5f, 0));
    EXPECT_EQ(box->Border, (engine::SpriteBorder{4, 4, 4, 4}));
    auto low = engine::AssetBundle::LoadFromFile(sd.string());
    auto high = engine::AssetBundle::LoadFromFile(hd.string());
    ASSERT_TRUE(low && high);
    // The downloadable bundle's .sd holds half of 20 by 20. Even sizes halve without rounding, so
    // the native sizes below can be compared exactly.
    EXPECT_EQ(low->LoadSprite("dot")->PixelSize(), engine::Vector2(10, 10));
    EXPECT_EQ(low->LoadSprite("dot")->NativeSize(), high->LoadSprite("dot")->NativeSize());

    auto table =
        engine::Files::ReadFile((root / "data" / "Resources" / "assetBundlesOfAssets.bytes").string());
    ASSERT_TRUE(table);
    // Four bytes of count, then each string as one length byte and its characters: 4 + 4 + 4 + 4 +
    // 15 = 31.
    EXPECT_EQ(table->size(), 4u + 1 + 3 + 1 + 3 + 1 + 3 + 1 + 14);  // box → gui, dot → story/chapter1

    auto first = engine::Files::ReadFile(hd.string());
    fs::remove_all(root / "cache");  // forces a fresh bake of the same sources
    ASSERT_EQ(Bake(manifest, output), 0);
    // The file was loaded as a bundle above, so this compares real contents and not two failed
    // reads.
    EXPECT_EQ(engine::Files::ReadFile(hd.string()), first);
    // The bake just before has refilled the cache, so the same manifest and sources leave nothing
    // to do.
    ASSERT_EQ(Bake(manifest, output), 0);
    EXPECT_NE(output.find("0 baked"), std::string::npos) << output;
}

}  // namespace
