#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Counts layouts through the mesh hook, and can shift the mesh as a curved text bends it.
class ProbeText : public Text {
public:
    int layouts = 0;
    float lift = 0;

protected:
    void ModifyMesh(std::vector<UIVertex>& vertices) override {
        ++layouts;
        for (UIVertex& v : vertices) v.position.y += lift;
    }
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        if (!font) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
    }
    ProbeText* Make(const std::string& value, Vector2 size, int fontSize = 20) {
        auto* t = SceneObject::Create("Text")->AddComponent<ProbeText>();
        t->font = font;
        t->fontSize = fontSize;
        t->text = value;
        t->layoutRect()->sizeDelta = size;
        return t;
    }
    static Rect Bounds(const std::vector<UIVertex>& mesh) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UIVertex& v : mesh) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextTest, WrapsAtSpacesOrOverflowsOnOneLine) {
    ProbeText* probe = Make("aaaa bbbb", {1000, 100});
    float twoWords = probe->preferredWidth();
    ProbeText* t = Make("aaaa bbbb cccc", {twoWords + 2, 500});
    t->GetMesh();
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_EQ(t->GetMesh().size(), 14u * 6) << "one quad per character, spaces included";
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    t->GetMesh();
    EXPECT_EQ(t->lineCount(), 1);
    t->text = "one\ntwo\nthree";
    t->GetMesh();
    EXPECT_EQ(t->lineCount(), 3);
    t->layoutRect()->sizeDelta = {400, 30};  // room for one line only
    t->GetMesh();
    EXPECT_EQ(t->lineCount(), 1) << "truncated";
    t->verticalOverflow = Text::VerticalWrapMode::Overflow;
    t->GetMesh();
    EXPECT_EQ(t->lineCount(), 3);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    ProbeText* t = Make("A sentence long enough to need a smaller size", {200, 60}, 14);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    Rect bounds = Bounds(t->GetMesh());
    EXPECT_GE(t->cachedFontSize(), 8);
    EXPECT_LT(t->cachedFontSize(), 40);
    Rect r = t->layoutRect()->rect();
    EXPECT_GE(bounds.xMin(), r.xMin() - 2);
    EXPECT_LE(bounds.xMax(), r.xMax() + 2);
    EXPECT_LE(bounds.height, r.height + 2);
    t->layoutRect()->sizeDelta = {2000, 400};
    t->GetMesh();
    EXPECT_EQ(t->cachedFontSize(), 40);
}

TEST_F(TextTest, PreferredSizeFollowsTheTextAndItsSize) {
    ProbeText* small = Make("Hello", {10, 10}, 20);
    ProbeText* big = Make("Hello", {10, 10}, 40);
    EXPECT_NEAR(big->preferredWidth(), 2 * small->preferredWidth(), 0.06f * big->preferredWidth());
    ProbeText* two = Make("Hello\nHello", {10, 10}, 20);
    two->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    small->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_NEAR(two->preferredHeight(), 2 * small->preferredHeight(), 0.5f);
    EXPECT_NEAR(two->preferredWidth(), small->preferredWidth(), 0.01f);
    // Rich-text size tags change the size of what they enclose and are not drawn.
    ProbeText* rich = Make("<size=40>Hello</size>", {1000, 200}, 20);
    EXPECT_NEAR(rich->preferredWidth(), big->preferredWidth(), 0.5f);
    EXPECT_EQ(rich->GetMesh().size(), 5u * 6);
    rich->supportRichText = false;
    EXPECT_EQ(rich->GetMesh().size(), 21u * 6);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        Text::TextAnchor anchor;
        int column, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    for (Case c : {Case{Text::TextAnchor::UpperLeft, 0, 0}, Case{Text::TextAnchor::MiddleCenter, 1, 1},
                   Case{Text::TextAnchor::LowerRight, 2, 2}}) {
        ProbeText* t = Make("Mm", {400, 200}, 30);
        t->alignment = c.anchor;
        t->alignByGeometry = true;
        Rect b = Bounds(t->GetMesh());
        Rect r = t->layoutRect()->rect();
        float x = c.column == 0   ? b.xMin() - r.xMin()
                  : c.column == 1 ? b.center().x - r.center().x
                                  : r.xMax() - b.xMax();
        EXPECT_NEAR(x, 0, 2.0f) << int(c.anchor);
        float gap = c.row == 0 ? r.yMax() - b.yMax() : c.row == 2 ? b.yMin() - r.yMin() : 0;
        EXPECT_GE(gap, -0.5f) << int(c.anchor);
        EXPECT_LT(gap, 20) << int(c.anchor);
    }
}

TEST_F(TextTest, LayoutIsRedoneOnlyWhenSomethingItDependsOnChanges) {
    ProbeText* t = Make("Ahoj", {300, 100});
    t->GetMesh();
    t->GetMesh();
    EXPECT_EQ(t->layouts, 1);
    t->color = Color(1, 0, 0);
    t->GetMesh();
    EXPECT_EQ(t->layouts, 1) << "colour is applied when drawing";
    t->SetText("Ahoj!");
    t->GetMesh();
    EXPECT_EQ(t->layouts, 2);
    t->layoutRect()->sizeDelta = {310, 100};
    t->GetMesh();
    EXPECT_EQ(t->layouts, 3);
    t->fontSize = 22;
    t->GetMesh();
    EXPECT_EQ(t->layouts, 4);
    float before = Bounds(t->GetMesh()).yMin();
    t->lift = 10;
    t->SetAllDirty();
    EXPECT_NEAR(Bounds(t->GetMesh()).yMin(), before + 10, 1e-3f) << "the mesh hook rewrites what is drawn";
}

TEST_F(TextTest, MissingGlyphsComeFromTheFallbackChain) {
    // A font without Cyrillic: the game's Patrick Hand, or DejaVu's math font.
    std::shared_ptr<Font> latin;
    for (const std::string& path :
         {std::string(VEXMOOR_TEST_DATA_DIR) + "/Resources/Fonts/PatrickHand-Regular.ttf",
          std::string("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf")})
        if (std::filesystem::exists(path))
            if (auto f = Font::FromFile(path); f && !f->HasGlyph(0x416)) {
                latin = f;
                break;
            }
    if (!latin) GTEST_SKIP() << "no font without Cyrillic to test with";
    EXPECT_EQ(latin->fallback(), font.get()) << "DejaVu Sans ends every chain";
    const Font::Glyph& zhe = latin->GetGlyph(0x416, 30);  // Ж
    EXPECT_FALSE(zhe.missing);
    EXPECT_GT(zhe.w, 5);
    ProbeText* t = Make("Жук", {400, 100}, 30);
    t->font = latin;
    const auto& mesh = t->GetMesh();
    ASSERT_EQ(mesh.size(), 3u * 6);
    for (size_t q = 0; q < 3; ++q) EXPECT_GT(mesh[q * 6 + 1].position.x - mesh[q * 6].position.x, 3) << q;

    latin->SetFallback(nullptr);
    latin->SetFallback(latin);  // a loop is refused, not followed forever
    EXPECT_EQ(latin->fallback(), nullptr);
    EXPECT_EQ(latin->GetGlyph(0x417, 30).w, 0) << "with no chain the glyph is drawn as nothing";
}

TEST_F(TextTest, SizeFitterMakesTheRectangleThePreferredSize) {
    ProbeText* t = Make("Fitted label", {10, 10}, 30);
    auto* fitter = t->gameObject().AddComponent<SizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = SizeFitter::FitMode::PreferredSize;
    Rect r = t->layoutRect()->rect();
    EXPECT_NEAR(r.width, t->preferredWidth(), 0.01f);
    EXPECT_NEAR(r.height, t->preferredHeight(), 0.01f);
    EXPECT_EQ(t->lineCount(), 0);
    t->GetMesh();
    EXPECT_EQ(t->lineCount(), 1) << "the fitted width holds the text on one line";
    t->SetText("Fitted label, now longer");
    float before = r.width;
    EXPECT_GT(t->layoutRect()->rect().width, before);
}

TEST_F(TextTest, BrokenUtf8IsReplacedNotFollowed) {
    ProbeText* t = Make(std::string("a\xff"
                                    "b\xe2\x82",
                                    5),
                        {400, 100});
    EXPECT_EQ(t->GetMesh().size(), 4u * 6);
    t->text = std::string("\xf0\x9f", 2);
    EXPECT_EQ(t->GetMesh().size(), 1u * 6);
    t->text = "<size=99999999>x</size><size=>y</size";
    EXPECT_FALSE(t->GetMesh().empty());
}

}  // namespace
