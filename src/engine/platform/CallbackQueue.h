#pragma once
// Callbacks of the platform services, held until a later frame and then run on the main thread, the
// way store and game-services clients answer: never inside the call that asked. Owned by each service.
#include <functional>
#include <vector>

namespace engine {

class CallbackQueue {
public:
    // Runs callback at the Update that comes frames updates from now (1: the next frame).
    void Post(std::function<void()> callback, int frames = 1);
    // Once per frame: runs what is due, in the order posted. Callbacks may post again; those wait for
    // a later Update.
    void Update();
    bool Empty() const { return _pending.empty(); }
    void Clear() { _pending.clear(); }

private:
    struct Pending {
        int framesLeft;
        std::function<void()> callback;
    };
    std::vector<Pending> _pending;
    std::vector<Pending> _due;
};

}  // namespace engine
