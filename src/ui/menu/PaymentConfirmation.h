#pragma once
// The question the game asks before money is taken, drawn over the donation scene: "Confirm a payment
// of $1.99?" with "Confirm" and "Cancel". It answers the desktop store's purchases (the platform's own
// stores show a payment sheet of their own and never ask it), and the donation web page's "did you
// pay?" question. It lives on a canvas of its own, given by the scene, drawn over the scene's and not
// faded with it; while it shows, it covers and blocks everything beneath it. Owned by PwywController; a
// question still open when it goes is answered as cancelled.
#include <string>

#include "engine/platform/IPurchaseConfirmation.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine
class UIFactory;

namespace UI {

class PaymentConfirmation : public engine::IPurchaseConfirmation {
public:
    PaymentConfirmation(UIFactory& factory, engine::CanvasGroup* canvas);
    ~PaymentConfirmation() override;
    PaymentConfirmation(const PaymentConfirmation&) = delete;
    PaymentConfirmation& operator=(const PaymentConfirmation&) = delete;

    void Ask(const engine::IPurchaseService::Product& product, Answer answer) override;
    // The same dialog for any yes-or-no question, in texts already translated. A question asked while
    // another is open answers the open one as cancelled first.
    void AskQuestion(const std::string& question, const std::string& yes, const std::string& no,
                     Answer answer);
    bool Visible() const;
    // The buttons, as the player presses them.
    void Confirm() { Close(true, true); }
    void Cancel(bool sound = true) { Close(false, sound); }

    // "Confirm a payment of {price}?" translated, with the price put in.
    static std::string PaymentQuestion(const std::string& priceText);

private:
    void Close(bool confirmed, bool sound);

    engine::CanvasGroup* _container = nullptr;
    engine::Text* _question = nullptr;
    engine::Text* _yes = nullptr;
    engine::Text* _no = nullptr;
    Answer _answer;
};

}  // namespace UI
