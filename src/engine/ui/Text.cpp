#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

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
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 4) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= s.size() || s[i] != '>') return 0;
    size = value;
    return i + 1 - pos;
}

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
    if (font) return font.get();
    return Font::Default().get();
}

float Text::PixelScale() {
    return _pixelScale > 0 ? _pixelScale : 1;
}

void Text::Parse() {
    if (_parsedText == text && _parsedRich == supportRichText && !_runs.empty() == !text.empty()) return;
    _parsedText = text;
    _parsedRich = supportRichText;
    _runs.clear();
    int stack[16];
    int depth = 0;
    std::string_view s = text;
    for (size_t pos = 0; pos < s.size();) {
        if (supportRichText && s[pos] == '<') {
            int size = 0;
            if (size_t n = MatchSizeOpen(s, pos, size)) {
                if (depth < 16) stack[depth++] = size;
                pos += n;
                continue;
            }
            if (size_t n = MatchSizeClose(s, pos); n && depth > 0) {
                --depth;
                pos += n;
                continue;
            }
        }
        uint32_t cp = Utf8::Next(s, pos);
        if (cp == '\r') continue;
        _runs.push_back({cp, depth > 0 ? stack[depth - 1] : -1});
    }
}

float Text::Layout(int size, float wrapWidthPx, bool wrap) {
    _placed.clear();
    _lines.clear();
    Font* f = UsedFont();
    if (!f) return 0;
    float scale = PixelScale();
    auto pixelSizeOf = [&](const Run& r) {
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
            if (prev.pixelSize == px) pen += f->GetKerning(prev.codepoint, r.codepoint, px);
        }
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
                finishLine(int(_placed.size()));
            }
        }
        _placed.push_back({r.codepoint, px, pen, int(_lines.size())});
        pen += advance;
        if (IsSpace(r.codepoint)) lastBreak = int(_placed.size()) - 1;
    }
    finishLine(int(_placed.size()));

    float total = 0;
    for (Line& l : _lines) {
        float ascent = 0, descent = 0, skip = 0;
        float width = 0, minX = Unlimited, maxX = -Unlimited;
        int maxPx = l.count == 0 ? basePx : 0;
        for (int i = l.first; i < l.first + l.count; ++i)
            maxPx = std::max(maxPx, _placed[size_t(i)].pixelSize);
        Font::Metrics m = f->GetMetrics(maxPx);
        ascent = m.ascent;
        descent = m.descent;
        skip = m.lineHeight;
        for (int i = l.first; i < l.first + l.count; ++i) {
            const Placed& p = _placed[size_t(i)];
            float adv = f->GetAdvance(p.codepoint, p.pixelSize);
            if (!IsSpace(p.codepoint)) {
                width = p.x + adv;
                float inkLeft = 0, inkRight = 0;
                if (alignByGeometry && f->GetInkExtents(p.codepoint, p.pixelSize, inkLeft, inkRight)) {
                    minX = std::min(minX, p.x + inkLeft);
                    maxX = std::max(maxX, p.x + inkRight);
                }
            }
        }
        l.width = width;
        l.minX = minX <= maxX ? minX : 0;
        l.maxX = minX <= maxX ? maxX : width;
        l.ascent = ascent;
        l.descent = descent;
        l.height = skip * lineSpacing;
        total += l.height;
    }
    return total;
}

float Text::preferredWidth() {
    Font* f = UsedFont();
    float scale = PixelScale();
    if (_prefWidth.Matches(*this, f, scale, 0, false)) return _prefWidth.value;
    Parse();
    Layout(fontSize, Unlimited, false);
    float w = 0;
    for (const Line& l : _lines) w = std::max(w, l.width);
    _prefWidth.Store(*this, f, scale, 0, false, w / scale);
    return _prefWidth.value;
}

float Text::PreferredHeightForWidth(float width) {
    Font* f = UsedFont();
    float scale = PixelScale();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!wrap) width = 0;
    if (_prefHeight.Matches(*this, f, scale, width, wrap)) return _prefHeight.value;
    Parse();
    float h = Layout(fontSize, wrap ? width * scale : Unlimited, wrap);
    _prefHeight.Store(*this, f, scale, width, wrap, h / scale);
    return _prefHeight.value;
}

float Text::preferredHeight() {
    float width = _rect ? _rect->cachedRect().width : 0;
    return PreferredHeightForWidth(width);
}

const std::vector<UIVertex>& Text::GetMesh() {
    if (_rect) _rect->UpdateLayout();
    if (NeedsRebuild()) {
        Rebuild();
        _dirty = false;
    }
    return _vertices;
}

bool Text::NeedsRebuild() {
    Font* f = UsedFont();
    const Rect& r = _rect ? _rect->cachedRect() : Rect{};
    return _dirty || _builtText != text || _builtFont != f || _builtSize != fontSize || !(_builtRect == r) ||
           _builtScale != PixelScale() || _builtSpacing != lineSpacing || _builtAlign != alignment ||
           _builtGeometry != alignByGeometry || _builtBest != resizeTextForBestFit ||
           _builtRich != supportRichText || _builtH != horizontalOverflow || _builtV != verticalOverflow ||
           _builtMin != resizeTextMinSize || _builtMax != resizeTextMaxSize ||
           (f && _builtGeneration != f->atlasGeneration());
}

void Text::Rebuild() {
    _vertices.clear();
    _quadPages.clear();
    Font* f = UsedFont();
    Rect r = _rect ? _rect->cachedRect() : Rect{};
    float scale = PixelScale();
    _builtText = text;
    _builtFont = f;
    _builtSize = fontSize;
    _builtRect = r;
    _builtScale = scale;
    _builtSpacing = lineSpacing;
    _builtAlign = alignment;
    _builtGeometry = alignByGeometry;
    _builtBest = resizeTextForBestFit;
    _builtRich = supportRichText;
    _builtH = horizontalOverflow;
    _builtV = verticalOverflow;
    _builtMin = resizeTextMinSize;
    _builtMax = resizeTextMaxSize;
    _lineCount = 0;
    _usedSize = fontSize;
    if (!f || text.empty()) {
        if (f) _builtGeneration = f->atlasGeneration();
        ModifyMesh(_vertices);
        return;
    }
    Parse();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    float rectW = r.width * scale, rectH = r.height * scale;
    float wrapW = wrap ? rectW : Unlimited;

    if (resizeTextForBestFit) {
        // The largest size whose layout fits the rectangle; the minimum when none does.
        auto fits = [&](int size) {
            float h = Layout(size, wrapW, wrap);
            if (h > rectH + 0.5f) return false;
            for (const Line& l : _lines)
                if (l.width > rectW + 0.5f) return false;
            return true;
        };
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        int best = lo;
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
    float total = Layout(_usedSize, wrapW, wrap);

    int kept = int(_lines.size());
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // Only whole lines that fit; the rest are cut. The first line always stays: a script font whose
        // line is taller than a label's rectangle must not make the label vanish.
        float h = 0;
        kept = 0;
        for (const Line& l : _lines) {
            if (kept > 0 && h + l.ascent - l.descent > rectH + 0.5f) break;
            h += l.height;
            ++kept;
        }
        total = 0;
        for (int i = 0; i < kept; ++i) total += _lines[size_t(i)].height;
    }
    _lineCount = kept;

    int column = int(alignment) % 3, row = int(alignment) / 3;
    float blockTop = row == 0 ? 0 : row == 1 ? (rectH - total) * 0.5f : rectH - total;
    float cursor = blockTop;
    for (int li = 0; li < kept; ++li) {
        const Line& l = _lines[size_t(li)];
        float lineW = alignByGeometry ? l.maxX - l.minX : l.width;
        float left = alignByGeometry ? -l.minX : 0;
        float x0 = column == 0 ? left : column == 1 ? (rectW - lineW) * 0.5f + left : rectW - lineW + left;
        float baseline = cursor + l.ascent;
        for (int i = l.first; i < l.first + l.count; ++i) {
            const Placed& p = _placed[size_t(i)];
            const Font::Glyph& g = f->GetGlyph(p.codepoint, p.pixelSize);
            float gx = x0 + p.x + g.bearingX;
            float gy = baseline - g.bearingY;  // from the rectangle's top, downwards
            float lx0 = r.xMin() + gx / scale, lx1 = r.xMin() + (gx + float(g.w)) / scale;
            float ly0 = r.yMax() - gy / scale, ly1 = r.yMax() - (gy + float(g.h)) / scale;
            // Texture coordinates in atlas pixels for now; divided once every glyph has its place.
            float u0 = float(g.x), u1 = float(g.x + g.w), v0 = float(g.y), v1 = float(g.y + g.h);
            UIVertex tl{{lx0, ly0, 0}, Color::White(), {u0, v0}};
            UIVertex tr{{lx1, ly0, 0}, Color::White(), {u1, v0}};
            UIVertex br{{lx1, ly1, 0}, Color::White(), {u1, v1}};
            UIVertex bl{{lx0, ly1, 0}, Color::White(), {u0, v1}};
            AppendQuad(_vertices, tl, tr, br, bl);
            _quadPages.push_back(uint8_t(g.page));
        }
        cursor += l.height;
    }
    for (size_t q = 0; q < _quadPages.size(); ++q) {
        Texture* t = f->page(_quadPages[q]);
        float w = t ? float(t->width()) : 1, h = t ? float(t->height()) : 1;
        for (size_t i = q * 6; i < q * 6 + 6; ++i) {
            _vertices[i].uv.x /= w;
            _vertices[i].uv.y /= h;
        }
    }
    _builtGeneration = f->atlasGeneration();
    ModifyMesh(_vertices);
}

Texture* Text::TextureForQuad(int quad) const {
    Font* f = _builtFont;
    if (!f) return nullptr;
    int page = quad >= 0 && size_t(quad) < _quadPages.size() ? _quadPages[size_t(quad)] : 0;
    return f->page(page);
}

}  // namespace engine
