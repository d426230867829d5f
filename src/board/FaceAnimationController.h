#pragma once
// Changes token faces together with one short cross-fade, optionally committing them and calling back
// when done, and undoes uncommitted changes. One instance for the whole program (GetInstance); it has a
// private animator, stepped only by Update, so face changes never block the player's input.
#include <functional>
#include <memory>
#include <vector>

class GameToken;
class CustomAnimator;
class SpriteAlphaAnimation;

class FaceAnimationController {
public:
    static constexpr float FadeDuration = 0.2f;

    static FaceAnimationController& GetInstance();

    FaceAnimationController();
    ~FaceAnimationController();
    FaceAnimationController(const FaceAnimationController&) = delete;
    FaceAnimationController& operator=(const FaceAnimationController&) = delete;

    void Control(GameToken* token);
    // A token object is going away (its scene ends, or the pool shrinks): it leaves the controlled set,
    // and a running cross-fade is dropped, since it may be fading that token's faces.
    void Forget(GameToken* token);
    // False once the program's instance has been destroyed at exit.
    static bool Alive() { return _alive; }
    // Forgets the controlled tokens and drops a running cross-fade without touching its objects: the
    // tokens of the previous scene may be gone. Called when a level scene starts and when a level starts.
    void Clear();
    void Reset();
    void Animate(bool apply = false, std::function<void()> callback = {});
    void ChangeFaces();
    void Apply();
    bool Animates() const;
    void AfterAnimation();
    void Update();

    const std::vector<GameToken*>& ControlledTokens() const { return _tokens; }

private:
    std::unique_ptr<SpriteAlphaAnimation> _fadeOutAnimation;
    std::unique_ptr<SpriteAlphaAnimation> _fadeInAnimation;
    std::unique_ptr<CustomAnimator> _animator;
    // A set kept as a vector in request order, with room for a full board.
    std::vector<GameToken*> _tokens;
    std::function<void()> _callback;
    bool _apply = false;
    static inline bool _alive = false;
};
