/*
 * Lays out text with a real font and checks the resulting mesh: line breaks, best fit, preferred
 * sizes, alignment, fallback glyphs and broken input. Most checks go through GetMesh, which redoes
 * the layout when something it depends on has changed, and then read line count, chosen font size
 * or vertex bounds. The probe text counts those layouts through its mesh hook. Glyphs are six
 * vertices apiece, so mesh sizes double as character counts. The last test watches the font's
 * atlas pages to see that warming a text does the glyph work ahead of time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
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
    // Runs once for a layout that GetMesh redoes, which is what makes the counter meaningful. The
    // shift lands in the mesh that is kept, not in a copy.
    void ModifyMesh(std::vector<UIVertex>& vertices) override {
        ++layouts;
        for (UIVertex& v : vertices) v.Position.Y += lift;
    }
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // Skipping in SetUp also skips the test body, so the tests can use the font without a null
        // check.
        if (!font) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
    }
    ProbeText* Make(const std::string& value, Vector2 size, int fontSize = 20) {
        auto* t = SceneObject::Create("Text")->AddComponent<ProbeText>();
        t->Font = font;
        t->FontSize = fontSize;
        t->Content = value;
        t->LayoutRect()->SizeDelta = size;
        return t;
    }
    // Starts from inverted limits that the first vertex replaces. An empty mesh would leave them
    // in place and give a rectangle of negative size, so callers pass text that draws something.
    static Rect Bounds(const std::vector<UIVertex>& mesh) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UIVertex& v : mesh) {
            x0 = std::min(x0, v.Position.X);
            x1 = std::max(x1, v.Position.X);
            y0 = std::min(y0, v.Position.Y);
            y1 = std::max(y1, v.Position.Y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextTest, WrapsAtSpacesOrOverflowsOnOneLine) {
    ProbeText* probe = Make("aaaa bbbb", {1000, 100});
    float twoWords = probe->PreferredWidth();
    // The width is measured, not fixed, so the test does not hang on the font's exact metrics: two
    // words fit with 2 units to spare, and the third has to wrap. The height of 500 keeps
    // truncation out of it.
    ProbeText* t = Make("aaaa bbbb cccc", {twoWords + 2, 500});
    // The line count comes from the last layout, so GetMesh is called before it is read, here and
    // after the changes below.
    t->GetMesh();
    EXPECT_EQ(t->LineCount(), 2);
    EXPECT_EQ(t->GetMesh().size(), 14u * 6) << "one quad per character, spaces included";
    t->HorizontalOverflow = Text::HorizontalWrapMode::Overflow;
    t->GetMesh();
    EXPECT_EQ(t->LineCount(), 1);
    t->Content = "one\ntwo\nthree";
    t->GetMesh();
    EXPECT_EQ(t->LineCount(), 3);
    t->LayoutRect()->SizeDelta = {400, 30};  // room for one line only
    t->GetMesh();
    EXPECT_EQ(t->LineCount(), 1) << "truncated";
    t->VerticalOverflow = Text::VerticalWrapMode::Overflow;
    t->GetMesh();
    EXPECT_EQ(t->LineCount(), 3);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    ProbeText* t = Make("A sentence long enough to need a smaller size", {200, 60}, 14);
    t->ResizeTextForBestFit = true;
    t->ResizeTextMinSize = 8;
    t->ResizeTextMaxSize = 40;
    Rect bounds = Bounds(t->GetMesh());
    EXPECT_GE(t->CachedFontSize(), 8);
    // Staying below the maximum shows that the small rectangle really limited the size. The larger
    // rectangle below then reaches 40, so the FontSize of 14 is not a ceiling for best fit.
    EXPECT_LT(t->CachedFontSize(), 40);
    Rect r = t->LayoutRect()->Rect();
    EXPECT_GE(bounds.XMin(), r.XMin() - 2);
    EXPECT_LE(bounds.XMax(), r.XMax() + 2);
    EXPECT_LE(bounds.Height, r.Height + 2);
    t->LayoutRect()->SizeDelta = {2000, 400};
    t->GetMesh();
    EXPECT_EQ(t->CachedFontSize(), 40);
}

TEST_F(TextTest, PreferredSizeFollowsTheTextAndItsSize) {
    ProbeText* small = Make("Hello", {10, 10}, 20);
    ProbeText* big = Make("Hello", {10, 10}, 40);
    EXPECT_NEAR(big->PreferredWidth(), 2 * small->PreferredWidth(), 0.06f * big->PreferredWidth());
    ProbeText* two = Make("Hello\nHello", {10, 10}, 20);
    // The rectangles are just 10 units wide, so wrapping is switched off to keep the line breaks
    // to those written in the text.
    two->HorizontalOverflow = Text::HorizontalWrapMode::Overflow;
    small->HorizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_NEAR(two->PreferredHeight(), 2 * small->PreferredHeight(), 0.5f);
    EXPECT_NEAR(two->PreferredWidth(), small->PreferredWidth(), 0.01f);
    // Rich-text size tags change the size of what they enclose and are not drawn.
    ProbeText* rich = Make("<size=40>Hello</size>", {1000, 200}, 20);
    EXPECT_NEAR(rich->PreferredWidth(), big->PreferredWidth(), 0.5f);
    EXPECT_EQ(rich->GetMesh().size(), 5u * 6);
    rich->SupportRichText = false;
    // With rich text off the tags are plain characters: 9 for the opening tag, 5 for the word and
    // 7 for the closing tag make 21.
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
        t->Alignment = c.anchor;
        t->AlignByGeometry = true;
        Rect b = Bounds(t->GetMesh());
        Rect r = t->LayoutRect()->Rect();
        // Measures the distance from the edge or centre that the anchor names, so a value near
        // zero is right in all three columns.
        float x = c.column == 0   ? b.XMin() - r.XMin()
                  : c.column == 1 ? b.Center().X - r.Center().X
                                  : r.XMax() - b.XMax();
        EXPECT_NEAR(x, 0, 2.0f) << int(c.anchor);
        float gap = c.row == 0 ? r.YMax() - b.YMax() : c.row == 2 ? b.YMin() - r.YMin() : 0;
        // The text may not stick out of the rectangle by more than half a unit, but may keep some
        // distance from the edge, up to 20 units at font size 30.
        EXPECT_GE(gap, -0.5f) << int(c.anchor);
        EXPECT_LT(gap, 20) << int(c.anchor);
    }
}

TEST_F(TextTest, LayoutIsRedoneOnlyWhenSomethingItDependsOnChanges) {
    ProbeText* t = Make("Ahoj", {300, 100});
    t->GetMesh();
    t->GetMesh();
    EXPECT_EQ(t->layouts, 1);
    t->Color = Color(1, 0, 0);
    t->GetMesh();
    EXPECT_EQ(t->layouts, 1) << "colour is applied when drawing";
    t->SetText("Ahoj!");
    t->GetMesh();
    EXPECT_EQ(t->layouts, 2);
    t->LayoutRect()->SizeDelta = {310, 100};
    t->GetMesh();
    EXPECT_EQ(t->layouts, 3);
    t->FontSize = 22;
    t->GetMesh();
    EXPECT_EQ(t->layouts, 4);
    float before = Bounds(t->GetMesh()).YMin();
    t->lift = 10;
    // The text cannot notice a change to lift, a plain field of the probe, so the layout has to be
    // marked stale by hand. Without this GetMesh would hand back the unshifted mesh.
    t->SetAllDirty();
    EXPECT_NEAR(Bounds(t->GetMesh()).YMin(), before + 10, 1e-3f) << "the mesh hook rewrites what is drawn";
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
    EXPECT_EQ(latin->Fallback(), font.get()) << "DejaVu Sans ends every chain";
    const Font::Glyph& zhe = latin->GetGlyph(0x416, 30);  // Ж
    EXPECT_FALSE(zhe.Missing);
    EXPECT_GT(zhe.W, 5);
    ProbeText* t = Make("Жук", {400, 100}, 30);
    t->Font = latin;
    const auto& mesh = t->GetMesh();
    ASSERT_EQ(mesh.size(), 3u * 6);
    // The first two vertices of a quad differ in x by its width, so this shows that the three
    // letters have visible quads and are not empty.
    for (size_t q = 0; q < 3; ++q) EXPECT_GT(mesh[q * 6 + 1].Position.X - mesh[q * 6].Position.X, 3) << q;

    // The chain is cleared first, so a refused link to itself leaves null behind. The next lookup
    // uses another letter, U+0417, which this test has not yet fetched through the old chain.
    latin->SetFallback(nullptr);
    latin->SetFallback(latin);  // a loop is refused, not followed forever
    EXPECT_EQ(latin->Fallback(), nullptr);
    EXPECT_EQ(latin->GetGlyph(0x417, 30).W, 0) << "with no chain the glyph is drawn as nothing";
}

TEST_F(TextTest, SizeFitterMakesTheRectangleThePreferredSize) {
    ProbeText* t = Make("Fitted label", {10, 10}, 30);
    auto* fitter = t->SceneObject().AddComponent<SizeFitter>();
    fitter->HorizontalFit = fitter->VerticalFit = SizeFitter::FitMode::PreferredSize;
    // Reading the rectangle is enough to apply the fit; no frame has to run. The line count is
    // still 0 afterwards because measuring the preferred size is not a layout.
    Rect r = t->LayoutRect()->Rect();
    EXPECT_NEAR(r.Width, t->PreferredWidth(), 0.01f);
    EXPECT_NEAR(r.Height, t->PreferredHeight(), 0.01f);
    EXPECT_EQ(t->LineCount(), 0);
    t->GetMesh();
    EXPECT_EQ(t->LineCount(), 1) << "the fitted width holds the text on one line";
    t->SetText("Fitted label, now longer");
    float before = r.Width;
    EXPECT_GT(t->LayoutRect()->Rect().Width, before);
}

TEST_F(TextTest, BrokenUtf8IsReplacedNotFollowed) {
    // The literal is split because a hex escape swallows following hex digits, and b is one. The
    // five bytes are a, an invalid byte, b and a three-byte sequence missing its end, which gives
    // four characters on screen.
    ProbeText* t = Make(std::string("a\xff"
                                    "b\xe2\x82",
                                    5),
                        {400, 100});
    EXPECT_EQ(t->GetMesh().size(), 4u * 6);
    t->Content = std::string("\xf0\x9f", 2);
    EXPECT_EQ(t->GetMesh().size(), 1u * 6);
    // An absurd size, an empty size and an unfinished closing tag. The test asks just that layout
    // survives them and still draws something.
    t->Content = "<size=99999999>x</size><size=>y</size";
    EXPECT_FALSE(t->GetMesh().empty());
}

}  // namespace

// A text readied for what it will show later rasterises nothing when it shows it, and shows what it
// showed until then meanwhile: a page whose rectangle is one line tall now and grows to the text (as a
// size fitter makes it) when it shows, and a best fit.
TEST_F(TextTest, AWarmedTextShowsLaterWithoutRasterisingAGlyph) {
    // Combines the page count with the sum of page versions, so both a new page and a change to an
    // existing one show up as a difference.
    auto atlasState = [&] {
        uint64_t versions = 0;
        for (int i = 0; i < font->PageCount(); ++i) versions += font->Page(i)->Version();
        return std::pair(font->PageCount(), versions);
    };
    struct Case {
        int fontSize;
        Vector2 warmedSize, shownSize;
        bool bestFit;
    };
    const std::string later = "Far in the north lies Vexmoor,\na moor of heather, mist and quiet stones.";
    // The first case warms a text in a rectangle 10 units tall and shows it at 600, so warming
    // must cover lines that do not fit yet. The second keeps its rectangle, and best fit has to
    // find its size between 11 and 43.
    for (const Case& c : {Case{37, {400, 10}, {400, 600}, false}, Case{43, {500, 120}, {500, 120}, true}}) {
        auto make = [&](const std::string& value, Vector2 size) {
            ProbeText* t = Make(value, size, c.fontSize);
            t->ResizeTextForBestFit = c.bestFit;
            t->ResizeTextMinSize = 11;
            t->ResizeTextMaxSize = c.fontSize;
            return t;
        };
        ProbeText* t = make("Hm.", c.warmedSize);
        const size_t before = t->GetMesh().size();
        t->Warm(later);
        EXPECT_EQ(t->Content, "Hm.");
        EXPECT_EQ(t->GetMesh().size(), before) << "still shows what it showed";

        const auto warmed = atlasState();
        t->LayoutRect()->SizeDelta = c.shownSize;
        t->SetText(later);
        // Copies the mesh, then checks the atlas before the comparison text is built, so that
        // glyph work for the second text cannot blur the result.
        const std::vector<UIVertex> shown = t->GetMesh();
        EXPECT_EQ(atlasState(), warmed) << "size " << c.fontSize << ": no glyph was rasterised on showing";
        const std::vector<UIVertex>& expected = make(later, c.shownSize)->GetMesh();
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            // Exact equality is meant: the warmed text must use the same positions and the same
            // atlas places as one laid out afresh.
            EXPECT_EQ(shown[i].Position.X, expected[i].Position.X);
            EXPECT_EQ(shown[i].UV.X, expected[i].UV.X);
        }
    }
}
