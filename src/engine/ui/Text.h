#pragma once
// An interface text: a font at a size in canvas units, rasterised at the real pixel size so it is sharp
// at every window size; nine alignments, wrap or overflow, truncate or overflow, line spacing, best fit
// between a minimum and a maximum size, and "<size=N>...</size>" rich text. The laid-out text is a mesh
// of glyph quads, six vertices each, which subclasses may rewrite in ModifyMesh. Layout is redone only
// when the text, a setting, the font or the rectangle changed. Owned by its scene object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class TextAnchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string Content;
    std::shared_ptr<engine::Font> Font;
    int FontSize = 14;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool AlignByGeometry = false;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    float LineSpacing = 1;
    bool ResizeTextForBestFit = false;
    int ResizeTextMinSize = 10, ResizeTextMaxSize = 40;
    bool SupportRichText = true;

    void Awake() override;
    void SetText(std::string value) { Content = std::move(value); }
    // Width of the text on one line per paragraph, in canvas units.
    float PreferredWidth();
    // Height of the text wrapped at the current rectangle width, in canvas units.
    float PreferredHeight();
    float PreferredHeightForWidth(float width);
    // Font size actually used by the last layout (differs from fontSize under best fit).
    int CachedFontSize() const { return _usedSize; }
    // Number of lines of the last layout.
    int LineCount() const { return _lineCount; }
    // The mesh as drawn (after ModifyMesh), rebuilt first if needed; for tests and tools.
    const std::vector<UIVertex>& GetMesh();
    // Lays content out as this text would show it now (its size, best fit, wrap and canvas scale) so that
    // its glyphs are in the font's atlas before it shows; what the text shows is unchanged. A scene calls
    // it when it loads, for the texts it will show later, so that their first frame rasterises nothing;
    // the text's buffers keep the room the content needed, so showing it later allocates nothing either.
    void Warm(std::string_view content);

protected:
    // The glyph quads in local canvas units, six vertices per quad (top-left, top-right, bottom-right,
    // bottom-right, bottom-left, top-left); subclasses rewrite them.
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) { (void)vertices; }

    bool NeedsRebuild() override;
    void Rebuild() override;
    Texture* TextureForQuad(int quad) const override;

private:
    struct Run {
        uint32_t codepoint;
        int size;  // font size in canvas units for this character
    };
    struct Placed {
        uint32_t codepoint;
        int pixelSize;
        float x;  // pen x in pixels on its line
        int line;
    };
    struct Line {
        float width = 0;  // advance width in pixels
        float ascent = 0, descent = 0, height = 0;
        float minX = 0, maxX = 0;  // bitmap extents, for alignment by geometry
        int first = 0, count = 0;
    };
    void Parse();
    // Lays out at a size (canvas units) into _placed/_lines; returns the total height in pixels.
    float Layout(int size, float wrapWidthPx, bool wrap);
    float PixelScale();
    engine::Font* UsedFont();

    std::vector<Run> _runs;
    std::vector<Placed> _placed;
    std::vector<Line> _lines;
    std::vector<uint8_t> _quadPages;
    // What the last layout was made from.
    std::string _builtText;
    engine::Font* _builtFont = nullptr;
    int _builtSize = -1, _usedSize = 0, _lineCount = 0;
    Rect _builtRect;
    float _builtScale = 0, _builtSpacing = 0;
    TextAnchor _builtAlign = TextAnchor::UpperLeft;
    bool _builtGeometry = false, _builtBest = false, _builtRich = true;
    HorizontalWrapMode _builtH = HorizontalWrapMode::Wrap;
    VerticalWrapMode _builtV = VerticalWrapMode::Truncate;
    int _builtMin = 0, _builtMax = 0;
    uint64_t _builtGeneration = 0;
    struct PreferredCache {
        std::string text;
        engine::Font* font = nullptr;
        int size = -1;
        float scale = 0, spacing = 0, width = -1;  // width: the wrap width the height was measured at
        bool rich = true, wrap = true, valid = false;
        float value = 0;
        bool Matches(const Text& t, engine::Font* f, float s, float w, bool wr) const {
            return valid && font == f && size == t.FontSize && scale == s && spacing == t.LineSpacing &&
                   rich == t.SupportRichText && width == w && wrap == wr && text == t.Content;
        }
        void Store(const Text& t, engine::Font* f, float s, float w, bool wr, float v) {
            text = t.Content;
            font = f;
            size = t.FontSize;
            scale = s;
            spacing = t.LineSpacing;
            rich = t.SupportRichText;
            width = w;
            wrap = wr;
            value = v;
            valid = true;
        }
    };
    PreferredCache _prefWidth, _prefHeight;
    std::string _parsedText;
    bool _parsedRich = true;
    int _parsedSize = -1;
};

}  // namespace engine
