#pragma once
// The sprite manifest (assets/sprites.manifest): which bundles exist and, for every sprite, the name the
// game composes, its bundle, its SVG source and its layout in reference pixels. Parsed and checked by the
// baker before anything is rendered; every fault is reported with its line so the build stops clearly.
#include <string>
#include <vector>

namespace baker {

struct BundleEntry {
    std::string name;
    bool downloadable = false;  // also baked at full resolution for the bundle server
    int line = 0;
};

struct SpriteEntry {
    std::string name;       // as written, e.g. "ChatBubble"
    std::string lowerName;  // as stored in bundles and the location table
    std::string bundle;
    std::string source;  // "gen/..." (written by the art generator) or a path under assets/
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    int line = 0;
    std::string text;  // the manifest line, part of the bake key
};

class Manifest {
public:
    // Parses and validates; on failure returns false and fills errors with one message per fault.
    bool Parse(const std::string& text, std::vector<std::string>& errors);

    const std::vector<BundleEntry>& bundles() const { return _bundles; }
    const std::vector<SpriteEntry>& sprites() const { return _sprites; }
    const BundleEntry* FindBundle(const std::string& name) const;

private:
    std::vector<BundleEntry> _bundles;
    std::vector<SpriteEntry> _sprites;
};

std::string ToLower(std::string text);

}  // namespace baker
