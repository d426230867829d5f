// The game's version text, shown in the credits and written into the log at start-up.
namespace vexmoor {
const char* VersionText() {
    return "0.1.0";
}
}  // namespace vexmoor
