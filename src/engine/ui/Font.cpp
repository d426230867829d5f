#include "engine/ui/Font.h"

namespace engine {

std::shared_ptr<Font> Font::Load(const std::string&) {
    return nullptr;
}
std::shared_ptr<Font> Font::FromFile(const std::string&) {
    return nullptr;
}
std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t>, const std::string&) {
    return nullptr;
}
std::shared_ptr<Font> Font::Default() {
    return nullptr;
}
Font::~Font() = default;
void Font::SetFallback(std::shared_ptr<Font> next) {
    _fallback = std::move(next);
    _fallbackSet = true;
}
Font* Font::fallback() const {
    return _fallback.get();
}
bool Font::HasGlyph(uint32_t) const {
    return false;
}
Font::Metrics Font::GetMetrics(int) {
    return {};
}
float Font::GetAdvance(uint32_t, int) {
    return 0;
}
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    Glyph& g = _glyphs[(uint64_t(pixelSize) << 32) | codepoint];
    g.missing = true;
    return g;
}
Texture* Font::page(int) const {
    return nullptr;
}

}  // namespace engine
