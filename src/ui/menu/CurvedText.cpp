/*
 * Wraps the flat glyph mesh around a circle sized so that the line's width covers Angle degrees;
 * an empty text or a zero angle leaves it flat.
 */
#include "ui/menu/CurvedText.h"

#include <cmath>

void CurvedText::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (Content.empty() || Angle == 0) return;
    if (vertices.size() < 2) return;
    float width = std::fabs(vertices[vertices.size() - 2].Position.X - vertices[0].Position.X);
    // At 45 degrees the circle is 8 line widths round.
    float circumference = width * (360.0f / float(Angle));
    float radius = circumference / 6.2831855f;
    // Letter spacing is spread per character of the text string, as the arched titles expect.
    size_t characters = 0;
    // Counts UTF-8 characters by skipping continuation bytes.
    for (unsigned char c : Content) characters += (c & 0xC0) != 0x80;
    if (characters == 0) characters = 1;
    float offset = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto& v = vertices[i];
        // Six vertices make one glyph, so the shift grows once per glyph: width 200, spacing 1.1
        // and 10 characters add 2 each time.
        if (i % 6 == 0) offset += (width * LetterSpacing - width) / float(characters);
        float x = offset + v.Position.X;
        float phi = 360.0f * x / circumference * engine::Deg2Rad;
        engine::Vector3 d{std::sin(phi), std::cos(phi), 0};
        // Lowering by the radius keeps a vertex at x = 0 in place.
        engine::Vector3 p = d * (radius * Scale) + d * v.Position.Y + engine::Vector3{0, -radius * Scale, 0};
        v.Position = {p.X, p.Y, 0};
    }
}
