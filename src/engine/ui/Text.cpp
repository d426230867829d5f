/*
 * Turns a string into textured glyph quads in three stages: Parse makes one run per character with
 * its size, Layout places the runs on lines in real pixels, and Rebuild aligns the lines in the
 * rectangle and emits vertices in canvas units. Measuring uses the same first two stages and
 * caches its results. All of them share _runs, _placed and _lines as working buffers, so code that
 * reads the lines must call Layout itself first. The _built fields record the inputs of the
 * current mesh, and NeedsRebuild compares them with the present ones.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Stands for no wrap limit, and also serves as the starting bound when Layout searches for the
// smallest and largest ink position.
constexpr float Unlimited = 1e9f;

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0;
}

// "<size=N>" at pos: the size and the tag length, or 0.
size_t MatchSizeOpen(std::string_view s, size_t pos, int& size) {
    constexpr std::string_view open = "<size=";
    if (s.compare(pos, open.size(), open) != 0) return 0;
    size_t i = pos + open.size();
    int value = 0, digits = 0;
    // At most four digits are read, so "<size=12345>" fails the '>' test below and its characters
    // are shown as plain text.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 4) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= s.size() || s[i] != '>') return 0;
    size = value;
    return i + 1 - pos;
}

// pos must not lie past the end of s, or compare throws; Parse calls this only with pos inside the
// string.
size_t MatchSizeClose(std::string_view s, size_t pos) {
    constexpr std::string_view close = "</size>";
    return s.compare(pos, close.size(), close) == 0 ? close.size() : 0;
}

}  // namespace

void Text::Awake() {
    Graphic::Awake();
    _runs.reserve(64);
    _placed.reserve(64);
    _lines.reserve(4);
}

Font* Text::UsedFont() {
    if (Font) return Font.get();
    return Font::Default().get();
}

float Text::PixelScale() {
    return _pixelScale > 0 ? _pixelScale : 1;
}

void Text::Parse() {
    if (_parsedText == Content && _parsedRich == SupportRichText && !_runs.empty() == !Content.empty())
        return;
    _parsedText = Content;
    _parsedRich = SupportRichText;
    _runs.clear();
    int stack[16];
    int depth = 0;
    std::string_view s = Content;
    for (size_t pos = 0; pos < s.size();) {
        if (SupportRichText && s[pos] == '<') {
            int size = 0;
            if (size_t n = MatchSizeOpen(s, pos, size)) {
                // Tags nest: the innermost open size applies, and closing it returns to the one
                // around it.
                if (depth < 16) stack[depth++] = size;
                pos += n;
                continue;
            }
            // A closing tag without an open one is not consumed here; it falls through and appears
            // as ordinary characters.
            if (size_t n = MatchSizeClose(s, pos); n && depth > 0) {
                --depth;
                pos += n;
                continue;
            }
        }
        uint32_t cp = Utf8::Next(s, pos);
        if (cp == '\r') continue;
        // The size -1 means "whatever size Layout is given". Best fit therefore resizes untagged
        // characters only, while tagged ones keep their own size.
        _runs.push_back({cp, depth > 0 ? stack[depth - 1] : -1});
    }
}

// Breaks the runs into lines and then measures each line. It replaces the result of any earlier
// call, and x positions, widths and heights are all in pixels, so callers divide by the scale to
// get canvas units.
float Text::Layout(int size, float wrapWidthPx, bool wrap) {
    _placed.clear();
    _lines.clear();
    engine::Font* f = UsedFont();
    if (!f) return 0;
    float scale = PixelScale();
    auto pixelSizeOf = [&](const Run& r) {
        // Size 14 at scale 1.5 gives 21 pixels; the floor of 1 keeps tiny scales from asking the
        // font for size 0.
        int s = r.size >= 0 ? r.size : size;
        return std::max(1, int(std::lround(float(s) * scale)));
    };
    int basePx = std::max(1, int(std::lround(float(size) * scale)));

    Line line;
    float pen = 0;
    int lastBreak = -1;  // index in _placed after which the line may break (a space)
    auto finishLine = [&](int end) {
        line.count = end - line.first;
        _lines.push_back(line);
        line = Line{};
        line.first = end;
        pen = 0;
        lastBreak = -1;
    };
    for (const Run& r : _runs) {
        if (r.codepoint == '\n') {
            finishLine(int(_placed.size()));
            continue;
        }
        int px = pixelSizeOf(r);
        float advance = f->GetAdvance(r.codepoint, px);
        if (int(_placed.size()) > line.first) {
            const Placed& prev = _placed.back();
            // Kerning applies only between neighbours on the same line with the same pixel size.
            if (prev.pixelSize == px) pen += f->GetKerning(prev.codepoint, r.codepoint, px);
        }
        // A space never starts a new line, it hangs past the edge instead. A line also takes its
        // first character whatever the width, so a very narrow rectangle gives one character per
        // line rather than endless empty ones.
        if (wrap && pen + advance > wrapWidthPx + 0.01f && int(_placed.size()) > line.first &&
            !IsSpace(r.codepoint)) {
            if (lastBreak >= line.first) {
                // Move the word after the last space to a new line.
                int from = lastBreak + 1;
                finishLine(from);
                float shift = from < int(_placed.size()) ? _placed[size_t(from)].x : 0;
                for (size_t i = size_t(from); i < _placed.size(); ++i) {
                    _placed[i].x -= shift;
                    _placed[i].line = int(_lines.size());
                }
                pen = _placed.empty() || from >= int(_placed.size())
                          ? 0
                          : _placed.back().x +
                                f->GetAdvance(_placed.back().codepoint, _placed.back().pixelSize);
            } else {
                // No space on this line to break at, so the word is split before this character.
                finishLine(int(_placed.size()));
            }
        }
        _placed.push_back({r.codepoint, px, pen, int(_lines.size())});
        pen += advance;
        if (IsSpace(r.codepoint)) lastBreak = int(_placed.size()) - 1;
    }
    // Runs even when nothing is pending, so empty text or a trailing newline still yields a line
    // with height.
    finishLine(int(_placed.size()));

    float total = 0;
    for (Line& l : _lines) {
        float ascent = 0, descent = 0, skip = 0;
        float width = 0, minX = Unlimited, maxX = -Unlimited;
        // A line without characters takes its height from the base size.
        int maxPx = l.count == 0 ? basePx : 0;
        for (int i = l.first; i < l.first + l.count; ++i)
            maxPx = std::max(maxPx, _placed[size_t(i)].pixelSize);
        Font::Metrics m = f->GetMetrics(maxPx);
        ascent = m.Ascent;
        descent = m.Descent;
        skip = m.LineHeight;
        for (int i = l.first; i < l.first + l.count; ++i) {
            const Placed& p = _placed[size_t(i)];
            float adv = f->GetAdvance(p.codepoint, p.pixelSize);
            if (!IsSpace(p.codepoint)) {
                // Overwritten by each visible character, so trailing spaces do not count towards
                // the width or shift aligned text.
                width = p.x + adv;
                float inkLeft = 0, inkRight = 0;
                if (AlignByGeometry && f->GetInkExtents(p.codepoint, p.pixelSize, inkLeft, inkRight)) {
                    minX = std::min(minX, p.x + inkLeft);
                    maxX = std::max(maxX, p.x + inkRight);
                }
            }
        }
        l.width = width;
        // Without measured ink the bounds are still inverted, and the advance width stands in for
        // them.
        l.minX = minX <= maxX ? minX : 0;
        l.maxX = minX <= maxX ? maxX : width;
        l.ascent = ascent;
        l.descent = descent;
        l.height = skip * LineSpacing;
        total += l.height;
    }
    return total;
}

float Text::PreferredWidth() {
    engine::Font* f = UsedFont();
    float scale = PixelScale();
    if (_prefWidth.Matches(*this, f, scale, 0, false)) return _prefWidth.value;
    Parse();
    Layout(FontSize, Unlimited, false);
    float w = 0;
    for (const Line& l : _lines) w = std::max(w, l.width);
    _prefWidth.Store(*this, f, scale, 0, false, w / scale);
    return _prefWidth.value;
}

float Text::PreferredHeightForWidth(float width) {
    engine::Font* f = UsedFont();
    float scale = PixelScale();
    bool wrap = HorizontalOverflow == HorizontalWrapMode::Wrap;
    // The width has no influence without wrapping; a fixed 0 lets the cache match for every width.
    if (!wrap) width = 0;
    if (_prefHeight.Matches(*this, f, scale, width, wrap)) return _prefHeight.value;
    Parse();
    float h = Layout(FontSize, wrap ? width * scale : Unlimited, wrap);
    _prefHeight.Store(*this, f, scale, width, wrap, h / scale);
    return _prefHeight.value;
}

float Text::PreferredHeight() {
    float width = _rect ? _rect->CachedRect().Width : 0;
    return PreferredHeightForWidth(width);
}

const std::vector<UIVertex>& Text::GetMesh() {
    // The layout must come first, because the rebuild check compares the cached rectangle.
    if (_rect) _rect->UpdateLayout();
    if (NeedsRebuild()) {
        Rebuild();
        _dirty = false;
    }
    return _vertices;
}

void Text::Warm(std::string_view content) {
    if (content.empty()) return;
    if (engine::Canvas* c = Canvas()) SetPixelScale(c->ScaleFactor());
    // Content keeps the room the warmed text needed: showing it later copies into that room.
    std::string shown = Content;
    Content.assign(content);
    _prefWidth.text.reserve(content.size());
    _prefHeight.text.reserve(content.size());
    if (_rect) _rect->UpdateLayout();
    // Every line, also those the rectangle would cut now: it may be taller when the text shows.
    const VerticalWrapMode vertical = VerticalOverflow;
    VerticalOverflow = VerticalWrapMode::Overflow;
    // Called directly, because the glyphs are wanted now whether or not the mesh counts as
    // outdated.
    Rebuild();
    VerticalOverflow = vertical;
    Content.assign(shown);
    // The mesh was made for the warmed content: the next draw makes the shown one again.
    _dirty = true;
}

bool Text::NeedsRebuild() {
    engine::Font* f = UsedFont();
    const Rect& r = _rect ? _rect->CachedRect() : Rect{};
    // The atlas generation is part of the test because the mesh stores glyph coordinates: a new
    // generation means they have to be fetched again even if the text is the same.
    return _dirty || _builtText != Content || _builtFont != f || _builtSize != FontSize ||
           !(_builtRect == r) || _builtScale != PixelScale() || _builtSpacing != LineSpacing ||
           _builtAlign != Alignment || _builtGeometry != AlignByGeometry ||
           _builtBest != ResizeTextForBestFit || _builtRich != SupportRichText ||
           _builtH != HorizontalOverflow || _builtV != VerticalOverflow || _builtMin != ResizeTextMinSize ||
           _builtMax != ResizeTextMaxSize || (f && _builtGeneration != f->AtlasGeneration());
}

void Text::Rebuild() {
    _vertices.clear();
    _quadPages.clear();
    engine::Font* f = UsedFont();
    Rect r = _rect ? _rect->CachedRect() : Rect{};
    float scale = PixelScale();
    _builtText = Content;
    _builtFont = f;
    _builtSize = FontSize;
    _builtRect = r;
    _builtScale = scale;
    _builtSpacing = LineSpacing;
    _builtAlign = Alignment;
    _builtGeometry = AlignByGeometry;
    _builtBest = ResizeTextForBestFit;
    _builtRich = SupportRichText;
    _builtH = HorizontalOverflow;
    _builtV = VerticalOverflow;
    _builtMin = ResizeTextMinSize;
    _builtMax = ResizeTextMaxSize;
    _lineCount = 0;
    _usedSize = FontSize;
    if (!f || Content.empty()) {
        // Recorded for empty text too, otherwise a differing generation would ask for a rebuild at
        // every check.
        if (f) _builtGeneration = f->AtlasGeneration();
        ModifyMesh(_vertices);
        return;
    }
    Parse();
    bool wrap = HorizontalOverflow == HorizontalWrapMode::Wrap;
    float rectW = r.Width * scale, rectH = r.Height * scale;
    float wrapW = wrap ? rectW : Unlimited;

    if (ResizeTextForBestFit) {
        // The largest size whose layout fits the rectangle; the minimum when none does.
        auto fits = [&](int size) {
            float h = Layout(size, wrapW, wrap);
            if (h > rectH + 0.5f) return false;
            for (const Line& l : _lines)
                if (l.width > rectW + 0.5f) return false;
            return true;
        };
        int lo = std::max(1, std::min(ResizeTextMinSize, ResizeTextMaxSize));
        int hi = std::max(lo, ResizeTextMaxSize);
        int best = lo;
        // Binary search, which relies on larger sizes never fitting when a smaller one fails. For
        // 10 to 40 it tries 25 first, then 33 if that fits or 17 if not.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        _usedSize = best;
    }
    // Laid out again because the last size tried in the search need not be the chosen one.
    float total = Layout(_usedSize, wrapW, wrap);

    int kept = int(_lines.size());
    if (VerticalOverflow == VerticalWrapMode::Truncate) {
        // Only whole lines that fit; the rest are cut. The first line always stays: a script font whose
        // line is taller than a label's rectangle must not make the label vanish.
        float h = 0;
        kept = 0;
        for (const Line& l : _lines) {
            // The last line needs room only for its ascent and descent, not its full spacing. With
            // line height 20, ascent 12, descent -4 and a rectangle of 38, the second line stays
            // (20 + 16 = 36) and the third is cut (40 + 16 = 56).
            if (kept > 0 && h + l.ascent - l.descent > rectH + 0.5f) break;
            h += l.height;
            ++kept;
        }
        total = 0;
        for (int i = 0; i < kept; ++i) total += _lines[size_t(i)].height;
    }
    _lineCount = kept;

    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, so column 2 and
    // row 1.
    int column = int(Alignment) % 3, row = int(Alignment) / 3;
    // Text taller than the rectangle gives a negative top when centred, so it sticks out equally
    // above and below.
    float blockTop = row == 0 ? 0 : row == 1 ? (rectH - total) * 0.5f : rectH - total;
    float cursor = blockTop;
    for (int li = 0; li < kept; ++li) {
        const Line& l = _lines[size_t(li)];
        float lineW = AlignByGeometry ? l.maxX - l.minX : l.width;
        // Cancels the empty space before the leftmost ink, so the ink itself touches the edge or
        // is centred.
        float left = AlignByGeometry ? -l.minX : 0;
        float x0 = column == 0 ? left : column == 1 ? (rectW - lineW) * 0.5f + left : rectW - lineW + left;
        float baseline = cursor + l.ascent;
        for (int i = l.first; i < l.first + l.count; ++i) {
            const Placed& p = _placed[size_t(i)];
            const Font::Glyph& g = f->GetGlyph(p.codepoint, p.pixelSize);
            float gx = x0 + p.x + g.BearingX;
            float gy = baseline - g.BearingY;  // from the rectangle's top, downwards
            // Back from pixels to canvas units; y is flipped, since lines are counted downwards
            // and local y grows upwards.
            float lx0 = r.XMin() + gx / scale, lx1 = r.XMin() + (gx + float(g.W)) / scale;
            float ly0 = r.YMax() - gy / scale, ly1 = r.YMax() - (gy + float(g.H)) / scale;
            // Texture coordinates in atlas pixels for now; divided once every glyph has its place.
            float u0 = float(g.X), u1 = float(g.X + g.W), v0 = float(g.Y), v1 = float(g.Y + g.H);
            UIVertex tl{{lx0, ly0, 0}, Color::White(), {u0, v0}};
            UIVertex tr{{lx1, ly0, 0}, Color::White(), {u1, v0}};
            UIVertex br{{lx1, ly1, 0}, Color::White(), {u1, v1}};
            UIVertex bl{{lx0, ly1, 0}, Color::White(), {u0, v1}};
            AppendQuad(_vertices, tl, tr, br, bl);
            _quadPages.push_back(uint8_t(g.Page));
        }
        cursor += l.height;
    }
    for (size_t q = 0; q < _quadPages.size(); ++q) {
        Texture* t = f->Page(_quadPages[q]);
        float w = t ? float(t->Width()) : 1, h = t ? float(t->Height()) : 1;
        // Six vertices per quad, matching the layout AppendQuad produces; _quadPages has one entry
        // for each quad.
        for (size_t i = q * 6; i < q * 6 + 6; ++i) {
            _vertices[i].UV.X /= w;
            _vertices[i].UV.Y /= h;
        }
    }
    // Read after all glyph requests, so a generation change they cause does not by itself trigger
    // another rebuild.
    _builtGeneration = f->AtlasGeneration();
    ModifyMesh(_vertices);
}

Texture* Text::TextureForQuad(int quad) const {
    // Page numbers belong to the font the mesh was built with, which may differ from the one set
    // since. A quad index outside the recorded ones uses page 0.
    engine::Font* f = _builtFont;
    if (!f) return nullptr;
    int page = quad >= 0 && size_t(quad) < _quadPages.size() ? _quadPages[size_t(quad)] : 0;
    return f->Page(page);
}

}  // namespace engine
