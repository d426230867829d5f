#pragma once
// The once-only offer of Ultra HD graphics on the second opening of a wide screen: a tilted paper sheet
// peeks up from the bottom of the menu; tapping its top slides it into view. Its download button and
// "download" label switch Ultra HD on through the options screen; "X" closes it. Closing, either way,
// slides it away and counts one more opening, so it is never asked again. Lies on top of the menu
// canvas, outside the ring. Owned by the MenuController; the sheet belongs to the canvas until closed.
#include <memory>

namespace engine {
class LayoutRect;
class SceneObject;
}  // namespace engine
class AnchoredPositionAnimation;

namespace UI {

class Options;

class UHDQuestion {
public:
    static constexpr float Tilt = 2.9f;
    static constexpr float OpenDuration = 0.5f;
    static constexpr float CloseDuration = 0.9f;
    static constexpr float PeekPosition = -0.68f;
    static constexpr float GonePosition = -1.1f;

    UHDQuestion(Options* options, engine::LayoutRect* parentRectTransform);
    ~UHDQuestion();

    void Open();
    void Close();
    void DownloadUHD();

    bool Reacts() const { return react; }
    engine::SceneObject* Sheet() const { return _optionBackgroundImage; }
    engine::SceneObject* OpeningArea() const { return _goDownloadTextButtonImage; }
    engine::SceneObject* DownloadButton() const { return _downloadButton; }

private:
    void Closed();

    engine::SceneObject* _optionBackgroundImage = nullptr;
    engine::LayoutRect* _parenRectTransform;
    bool react = true;
    Options* _options;
    engine::SceneObject* _goDownloadTextButtonImage = nullptr;
    engine::SceneObject* _downloadButton = nullptr;
    std::unique_ptr<AnchoredPositionAnimation> _openAnimation;
    std::unique_ptr<AnchoredPositionAnimation> _closeAnimation;
};

}  // namespace UI
