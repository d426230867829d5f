#pragma once
// The sprite manifest (assets/sprites.manifest): which bundles exist and, for every sprite, the name the
// game composes, its bundle, its SVG source and its layout in reference pixels. Parsed and checked by the
// baker before anything is rendered; every fault is reported with its line so the build stops clearly.
#include <string>
#include <vector>

namespace baker {

struct BundleEntry {
    std::string Name;
    bool Downloadable = false;  // also baked at full resolution for the bundle server
    int Line = 0;
};

struct SpriteEntry {
    std::string Name;       // as written, e.g. "ChatBubble"
    std::string LowerName;  // as stored in bundles and the location table
    std::string Bundle;
    std::string Source;  // "gen/..." (written by the art generator) or a path under assets/
    int Width = 0, Height = 0;
    float PivotX = 0.5f, PivotY = 0.5f;
    int BorderLeft = 0, BorderBottom = 0, BorderRight = 0, BorderTop = 0;
    int Line = 0;
    std::string Text;  // the manifest line, part of the bake key
};

class Manifest {
public:
    // Parses and validates; on failure returns false and fills errors with one message per fault.
    bool Parse(const std::string& text, std::vector<std::string>& errors);

    const std::vector<BundleEntry>& Bundles() const { return _bundles; }
    const std::vector<SpriteEntry>& Sprites() const { return _sprites; }
    const BundleEntry* FindBundle(const std::string& name) const;

private:
    std::vector<BundleEntry> _bundles;
    std::vector<SpriteEntry> _sprites;
};

std::string ToLower(std::string text);

}  // namespace baker
