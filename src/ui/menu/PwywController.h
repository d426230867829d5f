#pragma once
// The behaviour of the donation scene ("Pwyw"): a short conversation with the player over a picture, a
// question above it, an answer line below it and one to three answer buttons, entered at the level
// flow's fixed moments and from the donation buttons. A player who agrees chooses one of the amounts
// and buys it through the IAPManager; one who declines is invited to rate the game in the store. Every
// step fades the canvas out and in again; leaving goes back to the scene the player came from, or to
// the menu after the final step. Lives on a scene object of the scene and owns the IAPManager and the
// payment question.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class IPurchaseService;
class IStoreOpener;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class CustomAnimator;
class FadeInAnimation;
class FadeOutAnimation;
class IAPManager;
class SpriteManager;
class UIFactory;
namespace UI {
class PaymentConfirmation;
}

class PwywController : public engine::Behaviour {
public:
    static constexpr float FadeDuration = 0.75f;
    static constexpr const char* PictureName = "playing";

    PwywController();
    ~PwywController() override;

    void Start() override;
    void Update() override;

    // The steps of the conversation.
    void FirstTime();
    void SecondTime();
    void FinalTime();
    void DontKnowYet();
    void NoValue();
    void Contribute();
    void Paid();

    // Called by the IAPManager when a purchase has completed: stores "Paid" and thanks the player.
    void DidPay();
    // The chooser's contribute button.
    void Pay();
    void Rate();
    void KeepPlaying(bool sound = true);
    void PrevContributeOption();
    void NextContributeOption();
    void SetContributeValue();
    // Shows a message in the top text; everything else stays as it is, so the player may try again.
    void SetError(const std::string& error);
    void SetImageSprite(const std::string& name);
    // Pays through the donation web page: opens it, and stores "Paid" only once the player says they
    // paid there.
    void Paypal();
    void CreateScreenElements(engine::Transform* parent);

    // The chooser's amount: "<size=200>$</size>" and the amount in dollars in a float's shortest form.
    static std::string AmountText(int cents);

    // Set with the scene (defaults: the platform's services); tests give their own.
    engine::IPurchaseService* PurchaseService = nullptr;
    engine::IStoreOpener* StoreOpener = nullptr;
    // Set with the scene: "Pay" goes to the donation web page instead of the purchase service.
    bool PayByWebpage = false;

    int SelectedValue() const { return _selectedValue; }
    IAPManager* Purchases() const { return _iapManager.get(); }
    UI::PaymentConfirmation* Confirmation() const { return _confirmation.get(); }

private:
    using Step = void (PwywController::*)();
    // Buttons ignore presses while the canvas fades.
    bool Busy() const;
    void FadeTo(Step step);
    void Wire(engine::Button* button, engine::Text* label, const char* text, std::function<void()> click);
    void HideOptions();
    void ShowImage(bool show);
    void ClickSound() const;
    // A canvas of the scene, drawn by the interface camera when there is one.
    engine::CanvasGroup* CreateSceneCanvas(const std::string& name, int sortingOrder);
    // The night sky covers a screen wider than itself: it grows, keeping its ground at the bottom.
    void CoverScreen();

    UIFactory* _uiFactory = nullptr;
    SpriteManager* _spriteManager = nullptr;
    CustomAnimator* _animator = nullptr;
    std::unique_ptr<UI::PaymentConfirmation> _confirmation;
    std::unique_ptr<IAPManager> _iapManager;
    engine::SceneObject* _background = nullptr;
    engine::Vector2 _backgroundSize{0, 0};
    engine::CanvasGroup* _canvas = nullptr;
    engine::Image* _image = nullptr;
    engine::Text* _topText = nullptr;
    engine::Text* _bottomText = nullptr;
    engine::Text* _optionLeft = nullptr;
    engine::Text* _optionRight = nullptr;
    engine::Text* _optionMiddle = nullptr;
    engine::Button* _optionLeftButton = nullptr;
    engine::Button* _optionRightButton = nullptr;
    engine::Button* _optionMiddleButton = nullptr;
    engine::CanvasGroup* _contributeContainer = nullptr;
    engine::Text* _contributeValue = nullptr;
    int _selectedValue = 0;
    bool _showContributeTopText = true;
    bool _leaving = false;
    std::function<void()> _keepPlayingCallback;
    std::unique_ptr<FadeOutAnimation> _hideMenuAnimation;
    std::unique_ptr<FadeInAnimation> _showMenuAnimation;
    std::unique_ptr<FadeInAnimation> _showBackgroundAnimation;
};
