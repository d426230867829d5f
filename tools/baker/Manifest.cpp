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

bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        long value = std::stol(text, &used);
        if (used != text.size() || value < 0 || value > 100000) return false;
        out = static_cast<int>(value);
    } catch (...) {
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

const BundleEntry* Manifest::FindBundle(const std::string& name) const {
    for (const BundleEntry& b : _bundles)
        if (b.name == name) return &b;
    return nullptr;
}

bool Manifest::Parse(const std::string& text, std::vector<std::string>& errors) {
    _bundles.clear();
    _sprites.clear();
    std::istringstream in(text);
    std::string rawLine;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) {
        errors.push_back("sprites.manifest:" + std::to_string(lineNumber) + ": " + message);
    };

    while (std::getline(in, rawLine)) {
        ++lineNumber;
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
        s.name = fields[0];
        s.lowerName = ToLower(s.name);
        s.bundle = fields[1];
        s.source = fields[2];
        s.line = lineNumber;
        s.text = line;
        if (!ValidName(s.name)) {
            fail("sprite name \"" + s.name + "\" may hold only letters, digits, _ - /");
            continue;
        }
        if (!ParseInt(fields[3], s.width) || !ParseInt(fields[4], s.height) || s.width == 0 ||
            s.height == 0) {
            fail("sprite \"" + s.name + "\": width and height must be positive whole numbers");
            continue;
        }
        bool ok = true;
        for (size_t i = 5; i < fields.size() && ok; ++i) {
            const std::string& f = fields[i];
            if (f.rfind("pivot=", 0) == 0) {
                auto p = SplitComma(f.substr(6));
                ok = p.size() == 2 && ParseFloat(p[0], s.pivotX) && ParseFloat(p[1], s.pivotY) &&
                     s.pivotX >= 0 && s.pivotX <= 1 && s.pivotY >= 0 && s.pivotY <= 1;
                if (!ok) fail("sprite \"" + s.name + "\": pivot must be X,Y in 0..1");
            } else if (f.rfind("border=", 0) == 0) {
                auto b = SplitComma(f.substr(7));
                ok = b.size() == 4 && ParseInt(b[0], s.borderLeft) && ParseInt(b[1], s.borderBottom) &&
                     ParseInt(b[2], s.borderRight) && ParseInt(b[3], s.borderTop) &&
                     s.borderLeft + s.borderRight <= s.width && s.borderBottom + s.borderTop <= s.height;
                if (!ok)
                    fail("sprite \"" + s.name + "\": border must be L,B,R,T whole pixels within the sprite");
            } else {
                ok = false;
                fail("sprite \"" + s.name + "\": unknown field \"" + f + "\"");
            }
        }
        if (ok) _sprites.push_back(s);
    }

    std::map<std::string, const SpriteEntry*> byName;
    for (const SpriteEntry& s : _sprites) {
        lineNumber = s.line;
        if (!FindBundle(s.bundle))
            fail("sprite \"" + s.name + "\" names the undeclared bundle \"" + s.bundle + "\"");
        auto [it, inserted] = byName.emplace(s.lowerName, &s);
        if (inserted) continue;
        const SpriteEntry& first = *it->second;
        if (first.bundle == s.bundle)
            fail("sprite \"" + s.name + "\" is listed twice (first on line " + std::to_string(first.line) +
                 ")");
        else
            fail("sprite \"" + s.name + "\" is in two bundles: \"" + first.bundle + "\" (line " +
                 std::to_string(first.line) + ") and \"" + s.bundle + "\"");
    }
    return errors.empty();
}

}  // namespace baker
