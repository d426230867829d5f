/*
 * Turns the manifest text into bundle and sprite lists and gathers a message for each fault it
 * meets. Parse works in two passes: the first reads line by line and keeps only entries whose own
 * fields are valid, the second checks the kept sprites against the bundles and each other. Because
 * the cross-checks wait for the second pass, a sprite line may stand above the line that declares
 * its bundle. The small parsers before it report failure by returning false and leave the wording
 * of the message to Parse.
 */
#include "Manifest.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace baker {

std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

namespace {

// Accepts whole numbers from 0 to 100000 and writes out only on success. The used count refuses
// trailing text: "12px" stops after 2 of 4 characters. The upper limit also keeps the sum of two
// borders, at most 200000, well inside int.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        long value = std::stol(text, &used);
        if (used != text.size() || value < 0 || value > 100000) return false;
        out = static_cast<int>(value);
    } catch (...) {
        // std::stol throws both for text that is no number and for one too large for long; either
        // is an ordinary false here.
        return false;
    }
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stof(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

// Empty parts between commas are kept, so "1,,2" gives three parts and the empty one is then
// refused by ParseInt or ParseFloat. Empty text gives no parts at all.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) return false;
    return true;
}

}  // namespace

// The pointer leads into _bundles, so the next Parse, which clears that list, makes it invalid.
const BundleEntry* Manifest::FindBundle(const std::string& name) const {
    for (const BundleEntry& b : _bundles)
        if (b.Name == name) return &b;
    return nullptr;
}

// The result is errors.empty() and errors is not cleared here, so the caller must pass an empty
// list.
bool Manifest::Parse(const std::string& text, std::vector<std::string>& errors) {
    _bundles.clear();
    _sprites.clear();
    std::istringstream in(text);
    std::string rawLine;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message carries whatever line is current when it is
    // called; the second pass relies on this.
    auto fail = [&](const std::string& message) {
        errors.push_back("sprites.manifest:" + std::to_string(lineNumber) + ": " + message);
    };

    while (std::getline(in, rawLine)) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line.
        std::string line = rawLine.substr(0, rawLine.find('#'));
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        if (fields.empty()) continue;

        if (fields[0] == "bundle") {
            if (fields.size() != 3 || (fields[2] != "local" && fields[2] != "downloadable")) {
                fail("expected \"bundle NAME local|downloadable\"");
                continue;
            }
            if (!ValidName(fields[1]) || fields[1] != ToLower(fields[1])) {
                fail("bundle name \"" + fields[1] + "\" must be lower case letters, digits, _ - /");
                continue;
            }
            if (FindBundle(fields[1])) {
                fail("bundle \"" + fields[1] + "\" is declared twice");
                continue;
            }
            _bundles.push_back({fields[1], fields[2] == "downloadable", lineNumber});
            continue;
        }

        if (fields.size() < 5) {
            fail("expected \"NAME BUNDLE SOURCE WIDTH HEIGHT [pivot=X,Y] [border=L,B,R,T]\"");
            continue;
        }
        SpriteEntry s;
        s.Name = fields[0];
        s.LowerName = ToLower(s.Name);
        s.Bundle = fields[1];
        s.Source = fields[2];
        s.Line = lineNumber;
        // Text is stored with its comment already cut off, so editing only what follows the '#'
        // leaves it unchanged.
        s.Text = line;
        if (!ValidName(s.Name)) {
            fail("sprite name \"" + s.Name + "\" may hold only letters, digits, _ - /");
            continue;
        }
        if (!ParseInt(fields[3], s.Width) || !ParseInt(fields[4], s.Height) || s.Width == 0 ||
            s.Height == 0) {
            fail("sprite \"" + s.Name + "\": width and height must be positive whole numbers");
            continue;
        }
        bool ok = true;
        for (size_t i = 5; i < fields.size() && ok; ++i) {
            const std::string& f = fields[i];
            if (f.rfind("pivot=", 0) == 0) {
                auto p = SplitComma(f.substr(6));
                // Written as "inside the range" tests, so a NaN, which std::stof can parse, fails
                // them and is refused.
                ok = p.size() == 2 && ParseFloat(p[0], s.PivotX) && ParseFloat(p[1], s.PivotY) &&
                     s.PivotX >= 0 && s.PivotX <= 1 && s.PivotY >= 0 && s.PivotY <= 1;
                if (!ok) fail("sprite \"" + s.Name + "\": pivot must be X,Y in 0..1");
            } else if (f.rfind("border=", 0) == 0) {
                auto b = SplitComma(f.substr(7));
                ok = b.size() == 4 && ParseInt(b[0], s.BorderLeft) && ParseInt(b[1], s.BorderBottom) &&
                     ParseInt(b[2], s.BorderRight) && ParseInt(b[3], s.BorderTop) &&
                     s.BorderLeft + s.BorderRight <= s.Width && s.BorderBottom + s.BorderTop <= s.Height;
                if (!ok)
                    fail("sprite \"" + s.Name + "\": border must be L,B,R,T whole pixels within the sprite");
            } else {
                ok = false;
                fail("sprite \"" + s.Name + "\": unknown field \"" + f + "\"");
            }
        }
        if (ok) _sprites.push_back(s);
    }

    std::map<std::string, const SpriteEntry*> byName;
    for (const SpriteEntry& s : _sprites) {
        // Points fail back at the sprite's own line, as the reading loop has left lineNumber at
        // the last one.
        lineNumber = s.Line;
        if (!FindBundle(s.Bundle))
            fail("sprite \"" + s.Name + "\" names the undeclared bundle \"" + s.Bundle + "\"");
        // Keyed by the lower-case name, so "ChatBubble" and "chatbubble" collide. The first one
        // stays in the map, and later ones are compared with it.
        auto [it, inserted] = byName.emplace(s.LowerName, &s);
        if (inserted) continue;
        const SpriteEntry& first = *it->second;
        if (first.Bundle == s.Bundle)
            fail("sprite \"" + s.Name + "\" is listed twice (first on line " + std::to_string(first.Line) +
                 ")");
        else
            fail("sprite \"" + s.Name + "\" is in two bundles: \"" + first.Bundle + "\" (line " +
                 std::to_string(first.Line) + ") and \"" + s.Bundle + "\"");
    }
    return errors.empty();
}

}  // namespace baker
