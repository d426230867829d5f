/*
 * Turns the program's arguments into a filled option structure or a one-line error. The parser
 * walks the arguments once from left to right, taking a following argument where an option needs a
 * value, and stops at the first mistake. Numbers go through one strict helper, so each numeric
 * option only adds its own range.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace app {

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    // The second test demands that the whole text was used: "12" passes, "12x" stops at the x and
    // fails. Empty text and numbers too large for T fail through the error code.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
    return "usage: vexmoor [options]\n"
           "  --data-dir DIR   persistent data folder (prefs, progress, caches)\n"
           "  --size WxH       window or headless screen size in pixels\n"
           "  --headless       no window, no audio device, fixed frame time, unthrottled\n"
           "  --frames N       quit after N frames\n"
           "  --seed N         seed of the random numbers\n"
           "  --scene NAME     first scene instead of Menu\n"
           "  --clicks FILE    replay a click script with the graphics tester\n";
}

// Options before a mistake are already stored in out when this returns false, and a repeated
// option overwrites the earlier value.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = "option " + opt + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like, even with leading dashes.
            v = argv[++i];
            return true;
        };
        std::string v;
        if (opt == "--help" || opt == "-h") {
            out.Help = true;
        } else if (opt == "--headless") {
            out.App.Headless = true;
        } else if (opt == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.App.DataDir = v;
        } else if (opt == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            int w = 0, h = 0;
            // The missing x is tested first, because the substr calls rely on its position.
            // "800x600" gives 800 and 600; "800x600x2" fails, as "600x2" isn't wholly a number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size takes WIDTHxHEIGHT in pixels (64 to 16384), not '" + v + "'";
                return false;
            }
            out.App.Width = w;
            out.App.Height = h;
        } else if (opt == "--frames") {
            if (!value(v)) return false;
            long long n = 0;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return false;
            }
            out.App.Frames = n;
        } else if (opt == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.Seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            // Kept apart from the value so that a given seed of 0 differs from no seed.
            out.HasSeed = true;
        } else if (opt == "--scene") {
            if (!value(v)) return false;
            out.Scene = v;
        } else if (opt == "--clicks") {
            if (!value(v)) return false;
            out.ClicksFile = v;
        } else {
            error = "unknown option '" + opt + "' (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace app
