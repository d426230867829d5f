#pragma once
// Checks of what the command line names, made before the game starts so a run that could not do what
// it was asked (save into its data folder, replay its script, open a screen that size) stops at once
// with one line and status 2 instead of running on and reporting success.
#include <string>

namespace app {

// The largest screen the game opens: an 8K display either way round.
constexpr int MaxScreenSide = 7680;
constexpr long long MaxScreenPixels = 7680LL * 4320LL;

// False, with the reason, for a size below 64 pixels a side or beyond a display.
bool CheckScreenSize(int width, int height, std::string& error);
// False, with the reason, when folder is not a folder, cannot be made, or cannot be written.
bool CheckDataFolder(const std::string& folder, std::string& error);
// False, with the reason, when the click script cannot be read or is not well-formed XML.
bool CheckClickScript(const std::string& path, std::string& error);

}  // namespace app
