/*
 * Counts waiting callbacks down once per Update and runs those that reach zero, moving them out of
 * _pending first so that a callback may Post without disturbing the list being walked.
 */
#include "engine/platform/CallbackQueue.h"

namespace engine {

void CallbackQueue::Post(std::function<void()> callback, int frames) {
    if (callback) _pending.push_back({frames < 1 ? 1 : frames, std::move(callback)});
}

void CallbackQueue::Update() {
    if (_pending.empty()) return;
    _due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _pending.size(); ++i) {
        if (--_pending[i].framesLeft <= 0)
            _due.push_back(std::move(_pending[i]));
        else
            _pending[kept++] = std::move(_pending[i]);
    }
    _pending.resize(kept);
    for (Pending& p : _due) p.callback();
    _due.clear();
}

}  // namespace engine
