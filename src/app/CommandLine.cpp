#include "app/CommandLine.h"

#include "app/StartChecks.h"

#include <charconv>

#include "cli/ProgramOptions.h"

namespace app {

namespace {
bool ParseSize(const std::string& value, int& width, int& height) {
    auto x = value.find('x');
    if (x == std::string::npos) return false;
    const char* begin = value.data();
    const char* end = begin + value.size();
    auto [wEnd, wError] = std::from_chars(begin, begin + x, width);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, end, height);
    return wError == std::errc() && hError == std::errc() && wEnd == begin + x && hEnd == end &&
           width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}
}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string* error) {
    cli::ProgramOptions options("vexmoor", "Vexmoor, a puzzle game of shapes that switch places.");
    engine::ApplicationOptions& app = out.App;
    options.Text("--data-dir", app.DataDir, "DIR",
                 "the player's data folder; the log and the download cache go there too");
    options.Text("--assets", app.ShippedDir, "DIR",
                 "the game's data; default ../share/vexmoor, else data/, beside the program");
    options.Custom("--size", "WxH", "window (or headless screen) size in pixels",
                   [&app](const std::string& value, std::string& takes) {
                       takes = "WIDTHxHEIGHT in pixels";
                       if (!ParseSize(value, app.Width, app.Height)) return false;
                       // A screen beyond any display would only cost memory: refused with the reason.
                       std::string why;
                       if (CheckScreenSize(app.Width, app.Height, why)) return true;
                       takes = why.substr(why.rfind("--size takes ", 0) == 0 ? 13 : 0);
                       return false;
                   });
    options.Flag("--headless", app.Headless, "no window and no audio device; fixed frame time, unthrottled");
    options.Number("--frames", app.Frames, 0, 1LL << 40, "quit after N frames");
    options.Custom("--seed", "N", "seed of the random numbers",
                   [&out](const std::string& value, std::string& takes) {
                       takes = "a whole number";
                       auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.Seed);
                       out.HasSeed = ec == std::errc() && end == value.data() + value.size();
                       return out.HasSeed;
                   });
    options.Text("--scene", out.Scene, "NAME", "first scene instead of Menu (Menu, Game or Pwyw)");
    options.Text("--clicks", out.ClicksFile, "FILE", "replay this click script with the graphics tester");
    options.Epilog("Keys: F11 or Alt+Enter toggles fullscreen; Escape goes back. See vexmoor(6).");
    std::optional<int> status = options.Parse(argc, argv);
    if (error) *error = options.Error();
    return status;
}

}  // namespace app
