/*
 * Runs the donation scene as a chain of steps that share one set of elements: a top text, a
 * picture with an answer line, and three option labels. Start builds them and picks the first step
 * by the scene flag. Later steps go through FadeTo, which fades the canvas out, lets the step
 * method refill the elements and fades in again. Contribute adds the amount picker, and a payment
 * reported to DidPay leads to Paid. KeepPlaying ends the chain with a last fade-out. Update has to
 * run each frame, as it steps these fades.
 */
#include "ui/menu/PwywController.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/IPurchaseService.h"
#include "engine/platform/IStoreOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/CustomSceneManager.h"
#include "services/L10n.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "ui/menu/IAPManager.h"
#include "ui/menu/PaymentConfirmation.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace {

LayoutRect* RectOf(Component* component) {
    return component->SceneObject().GetComponent<LayoutRect>();
}

constexpr Color NightSky = Color::FromBytes(40, 44, 78);

// Makes the rectangle fill exactly the area between its anchors.
void ZeroCorners(LayoutRect* rect) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace

PwywController::PwywController() = default;

// The IAPManager goes first (it detaches the payment question from the service), then the question.
PwywController::~PwywController() {
    _iapManager.reset();
    // A question still open is answered with false here, while the controller's other members
    // still exist; the web page's callback then does nothing.
    _confirmation.reset();
}

// The number is written in its shortest form, without trailing zeros: 199 gives "1.99" and 500
// gives "5". The buffer gets no closing null, so the string is cut at the returned pointer.
std::string PwywController::AmountText(int cents) {
    char number[32];
    auto result = std::to_chars(number, number + sizeof number, float(cents) / 100.0f);
    return "<size=200>$</size>" + std::string(number, result.ptr);
}

void PwywController::Start() {
    _uiFactory = &UIFactory::GetInstance();
    _spriteManager = &SpriteManager::GetInstance();
    _animator = AnimationManager::DefaultAnimator();
    if (Application* application = Application::Get()) {
        // A service that was set before Start is kept; the platform's own is only the default.
        if (!PurchaseService) PurchaseService = &application->PlatformServices().Purchases();
        if (!StoreOpener) StoreOpener = &application->PlatformServices().StoreOpener();
    }
    // The question must exist before the IAPManager, which receives a pointer to it. Its canvas
    // sorts at 10, above the scene's 0.
    _confirmation =
        std::make_unique<UI::PaymentConfirmation>(*_uiFactory, CreateSceneCanvas("PWYW Confirmation", 10));
    // Without a purchase service there is no manager, and Pay shows an error text in its place.
    if (PurchaseService)
        _iapManager = std::make_unique<IAPManager>(this, *PurchaseService, _confirmation.get());

    float height = 0;
    engine::Transform* backgroundParent =
        Config::Background ? Config::Background->Transform().Parent() : nullptr;
    std::vector<SpritePtr> pictures = _spriteManager->GetPwywBackground();
    // The size loop below reads each picture without a check, so the missing ones are dropped
    // first.
    std::erase(pictures, nullptr);
    _background = _uiFactory->CreateImageAssemblyCanvasGroup(height, "PWYW bg", backgroundParent, pictures);
    for (const SpritePtr& picture : pictures)
        _backgroundSize.X = std::max(_backgroundSize.X, picture->NativeSize().X);
    _backgroundSize.Y = height;
    // Without its pictures the night sky is a plain one, so that the white words still read.
    if (pictures.empty()) _background->AddComponent<Image>()->Color = NightSky;
    auto* backgroundGroup = _background->GetComponent<CanvasGroup>();
    backgroundGroup->Alpha = 0;

    _canvas = CreateSceneCanvas("PWYW", 0);
    CreateScreenElements(&_canvas->SceneObject().Transform());
    _canvas->Alpha = 0;

    _hideMenuAnimation = std::make_unique<FadeOutAnimation>(_canvas, Easing::EaseOutCubic, FadeDuration);
    _showMenuAnimation = std::make_unique<FadeInAnimation>(_canvas, Easing::EaseOutCubic, FadeDuration);
    _hideMenuAnimation->AddNext(_showMenuAnimation.get());
    // The default way out returns to the scene the player came from; the final-time branch below
    // replaces it. KeepPlaying hands over the one that is set here.
    _keepPlayingCallback = [] {
        Log::Info("Donation scene: back to " + CustomSceneManager::PreviousScene());
        CustomSceneManager::LoadPreviousScene();
    };

    CustomSceneManager::Flag flag = CustomSceneManager::PopFlag();
    if (flag == CustomSceneManager::Flag::ShowFinalPwyw) {
        _keepPlayingCallback = [] {
            Log::Info("Donation scene: on to the menu");
            CustomSceneManager::LoadScene("Menu", CustomSceneManager::Flag::None);
        };
        Log::Info("Donation scene: opened for the final time");
        FinalTime();
    } else if (flag == CustomSceneManager::Flag::ShowFirstPwyw) {
        Log::Info("Donation scene: opened for the first time");
        FirstTime();
    } else {
        Log::Info("Donation scene: opened for the second time");
        SecondTime();
    }

    // The background has its own fade and is shown once. FadeTo later fades only the canvas, so
    // the sky stays while the steps change.
    _showBackgroundAnimation =
        std::make_unique<FadeInAnimation>(backgroundGroup, Easing::EaseOutCubic, FadeDuration);
    _animator->AddAnimationJob(_showBackgroundAnimation.get());
    _animator->AddAnimationJob(_showMenuAnimation.get());
}

void PwywController::Update() {
    // The animator is set in Start, and until then there is nothing to step or to close.
    if (!_animator) return;
    // Checked each frame, so the background follows a change of the screen's shape.
    CoverScreen();
    AnimationManager::Step();
    // Both answers to Escape are silent, as no label was pressed.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // An open payment question is what Escape closes first.
        if (_confirmation->Visible())
            _confirmation->Cancel(false);
        else
            KeepPlaying(false);
    }
}

void PwywController::CreateScreenElements(engine::Transform* parent) {
    auto styled = [&](engine::Transform* under, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 pivot) {
        return _uiFactory->PrepareText(under, name, Config::PwywTextSize, {0, 0, 0}, anchorMin, anchorMax,
                                       pivot, Config::PwywTextColor);
    };
    _topText = styled(parent, "Top", {0.1f, 0.9f}, {0.9f, 0.9f}, {0.5f, 0});
    _image =
        _uiFactory->PrepareImage(parent, "Image", {0, 0, 0}, {0, 0.55f}, {1, 0.55f}, {0.5f, 0.5f}, nullptr)
            ->GetComponent<Image>();
    // The answer line is a child of the picture and hangs from its lower edge. It moves with the
    // picture's height, and hiding the picture hides it too.
    _bottomText = styled(&_image->SceneObject().Transform(), "Bottom", {0.1f, 0}, {0.9f, 0}, {0.5f, 1});
    // The buttons start without an action, because each step gives them one through Wire.
    auto option = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Button*& button) {
        Text* label = styled(parent, name, anchorMin, anchorMax, {0.5f, 0});
        ZeroCorners(RectOf(label));
        button = _uiFactory->MakeButton(&label->SceneObject(), nullptr);
        return label;
    };
    _optionLeft = option("OptLeft", {0.1f, 0.08f}, {0.45f, 0.14f}, _optionLeftButton);
    _optionRight = option("OptRight", {0.55f, 0.08f}, {0.9f, 0.14f}, _optionRightButton);
    // The middle option covers the same strip as the other two together, so a step shows either
    // the middle one or the side ones.
    _optionMiddle = option("OptMiddle", {0.1f, 0.08f}, {0.9f, 0.14f}, _optionMiddleButton);
}

// Without an interface camera the canvas keeps the render mode it was created with.
CanvasGroup* PwywController::CreateSceneCanvas(const std::string& name, int sortingOrder) {
    CanvasGroup* group = _uiFactory->CreateCanvas(name);
    auto* canvas = group->SceneObject().GetComponent<Canvas>();
    canvas->SortingOrder = sortingOrder;
    // The interface camera keeps the reference shape of the screen; only the night sky fills the rest.
    if (Config::GuiCamera) {
        canvas->RenderMode = Canvas::RenderModeEnum::ScreenSpaceCamera;
        canvas->WorldCamera = Config::GuiCamera;
        canvas->PlaneDistance = 5;
    }
    return group;
}

// Enlarges the background until it covers the screen in both directions, and never shrinks it
// below its own size. For pictures of 2000 by 1000 and a screen of 3000 by 1200, the ratios are
// 1.5 and 1.2, so the scale is 1.5 and the vertical shift is (1500 - 1200) / 2 = 150.
void PwywController::CoverScreen() {
    // Without pictures both sizes are zero and could not be divided by; the plain colour needs no
    // scaling.
    if (_backgroundSize.X <= 0 || _backgroundSize.Y <= 0) return;
    auto* rect = _background->GetComponent<LayoutRect>();
    Rect screen = rect->Rect();
    float scale = std::max({1.0f, screen.Width / _backgroundSize.X, screen.Height / _backgroundSize.Y});
    if (scale == _background->Transform().LocalScale.X) return;
    _background->Transform().LocalScale = {scale, scale, 1};
    rect->AnchoredPosition = {0, (scale * _backgroundSize.Y - screen.Height) / 2};
}

// True while the animator has anything running, including the opening fades. The wired labels, the
// arrows and Pay ignore presses during that time.
bool PwywController::Busy() const {
    return _animator->Animates();
}

void PwywController::ClickSound() const {
    AudioManager::Play(Config::AudioManager, AudioManager::Sound::ButtonClick);
}

// The step runs when the fade-out has ended, so the player does not see the texts and options
// being exchanged.
void PwywController::FadeTo(Step step) {
    // Start has already linked the fade-in, so the list is emptied first; otherwise the links
    // would pile up with each step.
    _hideMenuAnimation->ClearNext();
    _hideMenuAnimation->AddNext(_showMenuAnimation.get());
    _hideMenuAnimation->SetCallback([this, step] { (this->*step)(); });
    _animator->AddAnimationJob(_hideMenuAnimation.get());
}

// Takes the English text as the key for the translation, shows the label and gives its button a
// new action. Since it shows the label, it has to come after HideOptions in a step.
void PwywController::Wire(Button* button, Text* label, const char* text, std::function<void()> click) {
    label->SetText(L10n::_(text));
    label->SceneObject().SetActive(true);
    // The buttons are shared by the steps, and without this a press would also run the actions of
    // earlier ones.
    button->RemoveAllListeners();
    button->AddListener([this, click = std::move(click)] {
        // Checked at the time of the press, so a double press cannot start two steps or leave
        // twice.
        if (!Busy() && !_leaving) click();
    });
}

void PwywController::HideOptions() {
    for (Text* option : {_optionLeft, _optionRight, _optionMiddle}) option->SceneObject().SetActive(false);
}

void PwywController::ShowImage(bool show) {
    _image->SceneObject().SetActive(show);
}

void PwywController::SetImageSprite(const std::string& name) {
    SpritePtr sprite = _spriteManager->GetPwywScreenImage(name);
    _image->Sprite = sprite;
    // Without its picture the frame stays, empty, so the answer line below keeps its place.
    _image->Color.A = sprite ? 1.0f : 0.0f;
    LayoutRect* rect = RectOf(_image);
    rect->SizeDelta = sprite ? sprite->NativeSize() : Vector2(0, 0);
    // The picture's anchors span the whole width, so the native width set above would be added to
    // it. Zeroing only the left and right offsets afterwards makes the frame as wide as the canvas
    // and keeps the native height.
    rect->SetOffsetMin({0, rect->OffsetMin().Y});
    rect->SetOffsetMax({0, rect->OffsetMax().Y});
}

// Sets ordinary headings as well as errors. It also shows the top text again, which Contribute may
// have hidden.
void PwywController::SetError(const std::string& error) {
    _topText->SceneObject().SetActive(true);
    _topText->SetText(error);
}

void PwywController::FirstTime() {
    SetImageSprite(PictureName);
    SetError(L10n::_("Thank you for playing our game!"));
    _bottomText->SetText(L10n::_("Have you liked it so far?"));
    HideOptions();
    Wire(_optionLeftButton, _optionLeft, "Yes", [this] {
        ClickSound();
        FadeTo(&PwywController::Contribute);
    });
    Wire(_optionRightButton, _optionRight, "Not sure yet", [this] {
        ClickSound();
        FadeTo(&PwywController::DontKnowYet);
    });
}

// Follows FirstTime and keeps the picture that step has set.
void PwywController::DontKnowYet() {
    SetError(L10n::_("That's okay!"));
    _bottomText->SetText(L10n::_("We hope you will enjoy the rest of it."));
    _bottomText->SceneObject().SetActive(true);
    HideOptions();
    Wire(_optionMiddleButton, _optionMiddle, "Keep playing", [this] { KeepPlaying(true); });
}

void PwywController::SecondTime() {
    SetImageSprite(PictureName);
    // Read later by Contribute, which then leaves out its own heading in this flow.
    _showContributeTopText = false;
    SetError(L10n::_("I play for free\nbut you can pay what you want."));
    _bottomText->SetText(L10n::_("Are you feeling generous today?"));
    HideOptions();
    Wire(_optionLeftButton, _optionLeft, "Yes", [this] {
        ClickSound();
        FadeTo(&PwywController::Contribute);
    });
    Wire(_optionRightButton, _optionRight, "No", [this] {
        ClickSound();
        FadeTo(&PwywController::NoValue);
    });
}

void PwywController::NoValue() {
    SetImageSprite(PictureName);
    SetError(L10n::_("I hope you will change your mind later."));
    // The desktop's store page is the Google Play one, as in development builds.
    bool appStore = Application::Get() && Application::Get()->Platform() == Application::PlatformEnum::IPhone;
    _bottomText->SetText(L10n::_(appStore ? "How about rating our game on the App Store?"
                                          : "How about rating our game on Google Play?"));
    _bottomText->SceneObject().SetActive(true);
    HideOptions();
    Wire(_optionLeftButton, _optionLeft, "Rate", [this] { Rate(); });
    Wire(_optionRightButton, _optionRight, "Keep\nPlaying", [this] { KeepPlaying(true); });
}

void PwywController::FinalTime() {
    SetImageSprite(PictureName);
    SetError(L10n::_("I can see you have finished our game! Congratulations!"));
    // Only the heading is needed here. Paid switches the answer line on again.
    _bottomText->SceneObject().SetActive(false);
    HideOptions();
    Wire(_optionMiddleButton, _optionMiddle, "Continue", [this] {
        ClickSound();
        FadeTo(&PwywController::Contribute);
    });
}

// The picker is built if it does not exist yet and otherwise shown again. Hiding the picture takes
// the answer line away with it, which leaves room for the amount.
void PwywController::Contribute() {
    ShowImage(false);
    _topText->SetText(L10n::_("Would you like to help us make more games like this one?"));
    _topText->SceneObject().SetActive(_showContributeTopText);
    if (!_contributeContainer) {
        engine::Transform* canvas = &_canvas->SceneObject().Transform();
        _contributeContainer = _uiFactory->CreateContainer(canvas, "Contribute");
        _contributeContainer->SceneObject().Transform().LocalScale = {1, 1, 1};
        // Inside this block the local variable hides the method of the same name.
        engine::Transform* Contribute = &_contributeContainer->SceneObject().Transform();

        engine::CanvasGroup* options = _uiFactory->CreateContainer(Contribute, "Options");
        auto* row = RectOf(options);
        // The row covers the middle 70% of the width and has no height. The amount and the arrows
        // are centred vertically on this line.
        row->AnchorMin = {0.15f, 0.6f};
        row->AnchorMax = {0.85f, 0.6f};
        ZeroCorners(row);
        engine::Transform* optionsTransform = &options->SceneObject().Transform();

        _contributeValue = _uiFactory->PrepareFittedText(optionsTransform, "", 400);
        _contributeValue->Color = Config::PwywTextColor;
        _contributeValue->Alignment = Text::TextAnchor::MiddleCenter;
        auto* value = RectOf(_contributeValue);
        value->AnchorMin = {0.5f, 0};
        value->AnchorMax = {0.5f, 0};
        value->Pivot = {0.5f, 0.5f};
        value->AnchoredPosition = {0, 0};

        auto arrow = [&](const char* glyph, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         void (PwywController::*click)()) {
            Text* text = _uiFactory->PrepareText(optionsTransform, glyph, 300, {0, 0, 0}, anchorMin,
                                                 anchorMax, pivot, Config::PwywTextColor);
            text->AlignByGeometry = true;
            // The width comes from the anchors alone, and the height is fixed at 300.
            RectOf(text)->SizeDelta = {0, 300};
            // The method pointer is captured by copy, because the press happens long after this
            // block has ended.
            _uiFactory->MakeButton(&text->SceneObject(), [this, click] {
                if (!Busy() && !_leaving) (this->*click)();
            });
        };
        arrow("<", {0, 0}, {0.15f, 0}, {1, 0.5f}, &PwywController::PrevContributeOption);
        arrow(">", {0.85f, 0}, {1, 0}, {0, 0.5f}, &PwywController::NextContributeOption);

        std::string label = L10n::_("Contribute");
        Text* pay = _uiFactory->PrepareText(Contribute, label, 200, {0, 0, 0}, {0.1f, 0.4f}, {0.9f, 0.5f},
                                            {0.5f, 1}, Config::PwywTextColor);
        // No check is needed around this call, as Pay itself tests for a running fade or a
        // departure.
        _uiFactory->MakeButton(&pay->SceneObject(), [this] { Pay(); });
    }
    _contributeContainer->SceneObject().SetActive(true);
    // The amount's text was created empty, so it is filled in here.
    SetContributeValue();
    HideOptions();
    Wire(_optionRightButton, _optionRight, "Not now", [this] { KeepPlaying(true); });
}

// Undoes what Contribute changed: the picture comes back and the picker goes. The picker exists
// only if Contribute has run, hence the check.
void PwywController::Paid() {
    ShowImage(true);
    SetImageSprite(PictureName);
    if (_contributeContainer) _contributeContainer->SceneObject().SetActive(false);
    SetError(L10n::_("I appreciate your generosity!"));
    _bottomText->SetText(L10n::_("You are one of the most generous people I know."));
    _bottomText->SceneObject().SetActive(true);
    HideOptions();
    Wire(_optionMiddleButton, _optionMiddle, "Continue", [this] { KeepPlaying(true); });
}

// The options are amounts in cents. Before Contribute has built the label there is nothing to
// write to.
void PwywController::SetContributeValue() {
    if (_contributeValue) _contributeValue->SetText(AmountText(Config::PwywOptions[_selectedValue]));
}

void PwywController::PrevContributeOption() {
    ClickSound();
    int count = int(Config::PwywOptions.size());
    // The count is added before the remainder is taken, since -1 % count would be negative. With 5
    // options, going back from 0 gives (0 + 5 - 1) % 5 = 4, the last one.
    _selectedValue = (_selectedValue + count - 1) % count;
    SetContributeValue();
}

void PwywController::NextContributeOption() {
    ClickSound();
    _selectedValue = (_selectedValue + 1) % int(Config::PwywOptions.size());
    SetContributeValue();
}

// Payment goes either through the web page or through the purchase service, which gets the index
// of the chosen amount and not its value.
void PwywController::Pay() {
    if (Busy() || _leaving) return;
    if (PayByWebpage) return Paypal();
    ClickSound();
    if (_iapManager)
        _iapManager->InitiatePurchase(_selectedValue);
    else
        SetError(L10n::_("Donation system couldn't be initialized.\nPlease try again later."));
}

// The payment is stored even if the player is already leaving. The thank-you step is skipped in
// that case, because FadeTo would replace the callback that leaves the scene.
void PwywController::DidPay() {
    Settings::Pay();
    if (!_leaving) FadeTo(&PwywController::Paid);
}

void PwywController::Paypal() {
    ClickSound();
    Application* application = Application::Get();
    if (!application || !application->OpenURL(Config::PaypalDonationWebpage))
        Log::Warning(std::string("Could not open the donation page ") + Config::PaypalDonationWebpage);
    // Nothing is stored until the player says the payment went through.
    _confirmation->AskQuestion(L10n::_("Did you finish your donation on the web page?"), L10n::_("I paid"),
                               L10n::_("Not yet"), [this](bool paid) {
                                   if (paid) DidPay();
                               });
}

// Leaves the scene as well, with or without a store opener.
void PwywController::Rate() {
    ClickSound();
    if (StoreOpener) StoreOpener->OpenStorePage(Config::StoreAppIdentifier);
    KeepPlaying(true);
}

void PwywController::KeepPlaying(bool sound) {
    if (_leaving) return;
    // Set before the fade starts and not reset here, so a further press or Escape during the
    // fade-out does nothing.
    _leaving = true;
    if (sound) ClickSound();
    // No fade-in follows: the scene is left at the end of the fade-out.
    _hideMenuAnimation->ClearNext();
    _hideMenuAnimation->SetCallback(_keepPlayingCallback);
    _animator->AddAnimationJob(_hideMenuAnimation.get());
}
