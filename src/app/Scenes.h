#pragma once
// Registers the game's scenes ("Menu", "Game", "Pwyw") with their builders.
#include <string>

#include "app/CommandLine.h"

namespace app {

void RegisterScenes(const CommandLine& options);
std::string DefaultFirstScene();

}  // namespace app
