/*
 * Shows a yes-or-no question and hands the result to the callback that came with it. The dialog is
 * built once, hidden, and reused: AskQuestion fills in the texts, stores the callback and shows
 * the container, and Close hides it and calls the callback. An open question is also answered, as
 * refused, when another one replaces it or the dialog is destroyed.
 */
#include "ui/menu/PaymentConfirmation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

namespace {

constexpr const char* PricePlaceholder = "{price}";

Text* Label(UIFactory& factory, Transform* parent, const char* name, int fontSize, Vector2 anchorMin,
            Vector2 anchorMax) {
    Text* text = factory.PrepareText(parent, name, fontSize, {0, 0, 0}, anchorMin, anchorMax, {0.5f, 0.5f},
                                     Config::PwywTextColor);
    // With zero offsets the label fills exactly the area between its anchors.
    auto* rect = text->SceneObject().GetComponent<LayoutRect>();
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return text;
}

}  // namespace

PaymentConfirmation::PaymentConfirmation(UIFactory& factory, CanvasGroup* canvas) {
    // Catches every press, so nothing beneath can be pressed while the question is open.
    _container = factory.CreateContainer(&canvas->SceneObject().Transform(), "Confirmation", true, true);
    _container->SceneObject().GetComponent<Image>()->Color = Color::FromBytes(20, 22, 44, 225);
    Transform* panel = &_container->SceneObject().Transform();
    _question = Label(factory, panel, "Question", Config::PwywTextSize, {0.1f, 0.5f}, {0.9f, 0.7f});
    _yes = Label(factory, panel, "Confirm", Config::PwywTextSize, {0.1f, 0.3f}, {0.45f, 0.38f});
    _no = Label(factory, panel, "Cancel", Config::PwywTextSize, {0.55f, 0.3f}, {0.9f, 0.38f});
    factory.MakeButton(&_yes->SceneObject(), [this] { Confirm(); });
    factory.MakeButton(&_no->SceneObject(), [this] { Cancel(); });
    _container->SceneObject().SetActive(false);
}

PaymentConfirmation::~PaymentConfirmation() {
    // Whoever asked must hear an answer; the dialog's objects go with the scene.
    Answer answer = std::move(_answer);
    if (answer) answer(false);
}

// The price takes the place of the seven characters of the placeholder, so "$1.99" gives "Confirm
// a payment of $1.99?". A translation that lacks the placeholder gets the price after a space at
// its end, so the amount is still shown.
std::string PaymentConfirmation::PaymentQuestion(const std::string& priceText) {
    std::string question = L10n::_("Confirm a payment of {price}?");
    size_t at = question.find(PricePlaceholder);
    if (at == std::string::npos) return question + " " + priceText;
    return question.replace(at, std::string_view(PricePlaceholder).size(), priceText);
}

void PaymentConfirmation::Ask(const IPurchaseService::Product& product, Answer answer) {
    AskQuestion(PaymentQuestion(product.PriceText), L10n::_("Confirm"), L10n::_("Cancel"), std::move(answer));
}

void PaymentConfirmation::AskQuestion(const std::string& question, const std::string& yes,
                                      const std::string& no, Answer answer) {
    // This must come before the new texts and callback are stored, or the earlier asker would lose
    // its answer. It closes without a click sound, as no button was pressed.
    if (_answer) Close(false, false);
    _question->SetText(question);
    _yes->SetText(yes);
    _no->SetText(no);
    _answer = std::move(answer);
    _container->SceneObject().SetActive(true);
}

bool PaymentConfirmation::Visible() const {
    return _container->SceneObject().ActiveSelf();
}

void PaymentConfirmation::Close(bool confirmed, bool sound) {
    // A second press on a closed dialog does nothing.
    if (!Visible()) return;
    if (sound) AudioManager::Play(Config::AudioManager, AudioManager::Sound::ButtonClick);
    _container->SceneObject().SetActive(false);
    // The callback leaves the member before it is called, so it runs once, and a new question
    // asked from inside it is not wiped afterwards.
    Answer answer = std::move(_answer);
    _answer = nullptr;
    if (answer) answer(confirmed);
}

}  // namespace UI
