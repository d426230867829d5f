// Parses arbitrary bytes, split at zero bytes, as the arguments of vexmoor. Whatever they are, parsing
// never crashes, and a screen size it accepts is one a display can have.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/StartChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"vexmoor"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    app::CommandLine cl;
    std::string error;
    // A status means the program stops at once: --help or --version (0) or a bad option (2, with why).
    const std::optional<int> status = app::ParseCommandLine(int(argv.size()), argv.data(), cl, &error);
    const bool ok = !status;
    if (status && *status != 0 && error.empty()) std::abort();
    if (ok && (cl.App.Width > app::MaxScreenSide || cl.App.Height > app::MaxScreenSide ||
               (long long)cl.App.Width * cl.App.Height > app::MaxScreenPixels))
        std::abort();
    return 0;
}
