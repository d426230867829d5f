// Reads arbitrary bytes as a click script, first as the command line checks it, then as the graphics
// tester loads it. Neither ever crashes, and a script the check refuses is one the tester finds no XML in.
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <span>
#include <string>

#include "FuzzFolder.h"
#include "app/StartChecks.h"
#include "engine/io/Files.h"
#include "tools/graphics_tester/GraphicsTester.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder("vexmoor-clicks-fuzz") + "/clicks.xml";
    if (!engine::Files::WriteFileAtomic(path, std::span(data, size))) std::abort();
    std::string error;
    const bool accepted = app::CheckClickScript(path, error);
    if (accepted != error.empty()) std::abort();
    GraphicsTester tester(path);
    auto& clicks = tester.LoadClicksFromXml();
    if (!accepted && !clicks.empty()) std::abort();
    return 0;
}
