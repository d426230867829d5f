// The donation scene driven as a player would: buttons pressed, the purchase service's answers given by
// hand, and the scene that is left for.
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/IPurchaseConfirmation.h"
#include "engine/platform/IPurchaseService.h"
#include "engine/platform/IStoreOpener.h"
#include "engine/platform/LocalPurchaseService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/CustomSceneManager.h"
#include "services/Settings.h"
#include "ui/PanelFixture.h"
#include "ui/menu/IAPManager.h"
#include "ui/menu/PaymentConfirmation.h"
#include "ui/menu/PwywController.h"

using namespace engine;

namespace {

using Flag = CustomSceneManager::Flag;

// A purchase service whose answers the test gives.
struct Store : IPurchaseService {
    // Keeps only the ids, in the order they are registered; Open later sells them all as
    // consumables.
    void AddProduct(const std::string& id, ProductType) override { registered.push_back(id); }
    // Nothing is answered here. The callbacks wait until the test calls Open or
    // onInitializeFailed, so a test can also leave the store uninitialised.
    void Initialize(InitializedCallback ok, FailedCallback failed) override {
        onInitialized = std::move(ok);
        onInitializeFailed = std::move(failed);
    }
    bool IsInitialized() const override { return initialized; }
    const Product* FindProduct(const std::string& id) const override {
        auto found = products.find(id);
        // Null for an unknown id, and for every id before Open. The pointer leads into the map and
        // holds until the products are cleared or the store is replaced.
        return found == products.end() ? nullptr : &found->second;
    }
    void Purchase(const std::string& id, PurchasedCallback ok, PurchaseFailedCallback failed) override {
        // Every request is recorded, but only the callbacks of the latest are kept; Succeed and
        // Fail answer that one.
        Purchases.push_back(id);
        onPurchased = std::move(ok);
        onPurchaseFailed = std::move(failed);
    }
    void Update() override {}
    void SetConfirmation(IPurchaseConfirmation* c) override { confirmation = c; }

    // Initialised, selling every registered product.
    void Open() {
        // The state and the products are complete before the callback runs, since it may already
        // ask for them. The scene must have been entered first: until Initialize has stored a
        // callback there is nothing to call.
        initialized = true;
        for (const std::string& id : registered) products[id] = {id, ProductType::Consumable, "$1", true};
        onInitialized();
    }
    // Needs at least one recorded purchase, as back() on an empty vector is undefined.
    void Succeed() { onPurchased(products[Purchases.back()]); }
    void Fail(const std::string& reason) { onPurchaseFailed(products[Purchases.back()], reason); }

    std::vector<std::string> registered, Purchases;
    std::map<std::string, Product> products;
    bool initialized = false;
    IPurchaseConfirmation* confirmation = nullptr;
    InitializedCallback onInitialized;
    FailedCallback onInitializeFailed;
    PurchasedCallback onPurchased;
    PurchaseFailedCallback onPurchaseFailed;
};

struct Opener : IStoreOpener {
    // Records the app id and opens nothing, so the conversation test can count the visits to the
    // store page.
    void OpenStorePage(const std::string& appId) override { opened.push_back(appId); }
    std::vector<std::string> opened;
};

class PwywControllerTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The payment is a stored preference that outlives a test, so it is deleted here and again
        // in TearDown.
        Prefs::DeleteKey("Paid");
        CustomSceneManager::ResetForTests();
        // Makes a level the scene the player came from, which is where most ways out of the
        // conversation lead.
        CustomSceneManager::StartedIn("Game");
        // These scenes do nothing but write their name to left, which tells the tests where the
        // player went.
        for (const char* scene : {"Game", "Menu"})
            SceneManager::Register(scene, [this, scene] { left = scene; });
        // Runs at each load of the scene and reads localStore and byWebpage at that moment, so a
        // test has to set them before Enter. The controller gets its services right after it is
        // created.
        SceneManager::Register("Pwyw", [this] {
            controller = SceneObject::Create("PwywController")->AddComponent<PwywController>();
            controller->PurchaseService =
                localStore ? static_cast<IPurchaseService*>(localStore.get()) : &store;
            controller->PayByWebpage = byWebpage;
            controller->StoreOpener = &opener;
        });
        SceneObject* sound = SceneObject::Create("AudioManager");
        // The sound object has to survive the scene changes within a test; for the same reason
        // TearDown destroys it by hand.
        SceneObject::DontDestroyOnLoad(sound);
        Config::AudioManager = sound->AddComponent<AudioManager>();
    }
    void TearDown() override {
        if (Config::AudioManager) SceneObject::Destroy(&Config::AudioManager->SceneObject());
        SceneManager::EndFrame();
        Prefs::DeleteKey("Paid");
        CustomSceneManager::ResetForTests();
        PanelFixture::TearDown();
    }

    // Enters the scene with the flag and lets its fade-in end.
    void Enter(Flag flag) {
        CustomSceneManager::LoadScene("Pwyw", flag);
        Settle();
    }
    // Frames as the game runs them (the scene's controller steps the animators) until nothing fades.
    void Settle() {
        // At most 600 frames of 1/60 s, ten seconds of game time, so an endless fade fails a later
        // check and does not hang the test.
        for (int i = 0; i < 600; ++i) {
            if (localStore) localStore->Update();
            Time::Advance(1.0f / 60);
            SceneManager::Update();
            SceneManager::EndFrame();
            // The local store answers a purchase only after a number of updates, and nothing
            // animates meanwhile. Its delay plus five frames are therefore always run, or the loop
            // would stop before the answer came.
            bool storeBusy = localStore && i < localStore->PurchaseDelayFrames + 5;
            // The first two frames never end the loop, so that a load or fade requested just
            // before has time to begin.
            if (i > 1 && !storeBusy && !AnimationManager::DefaultAnimator()->Animates() &&
                !SceneManager::HasPendingLoad())
                break;
        }
    }
    // Paths start below the conversation's canvas. The payment question has a root of its own and
    // is looked up with FindGlobal directly.
    SceneObject* Find(const std::string& path) const { return SceneObject::FindGlobal("PWYW/" + path); }
    // A button of the conversation ("OptLeft", "Contribute/Options/>", ...), pressed, and the fades that
    // follow.
    void Press(const std::string& path) {
        SceneObject* object = Find(path);
        // A failed assertion returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path;
        object->GetComponent<Button>()->Click();
        Settle();
    }
    // The button's object is named after its translated label, so the path has to be translated
    // too.
    void PressContribute() { Press("Contribute/" + L10n::_("Contribute")); }
    void PressEscape() {
        // The key goes down for exactly one update and is released in a new input frame. Settle
        // then runs with the key up, so one call counts as one press, which matters where the
        // first Escape closes the question and a second leaves the scene.
        Input::BeginFrame();
        Input::InjectKey(KeyCode::Escape, true);
        Time::Advance(1.0f / 60);
        SceneManager::Update();
        SceneManager::EndFrame();
        Input::BeginFrame();
        Input::InjectKey(KeyCode::Escape, false);
        Settle();
    }
    // What a text shows, "" when it is hidden.
    std::string Shown(const std::string& path) const {
        SceneObject* object = Find(path);
        // A missing object and a hidden one both give "", so an expected "" does not tell them
        // apart.
        if (!object || !object->ActiveInHierarchy()) return "";
        return object->GetComponent<Text>()->Content;
    }
    // Lists the visible options from left to right and skips the hidden ones: with only the outer
    // two shown, the result has two entries.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> shown;
        for (const char* option : {"OptLeft", "OptMiddle", "OptRight"})
            if (!Shown(option).empty()) shown.push_back(Shown(option));
        return shown;
    }
    std::string Amount() const { return Shown("Contribute/Options/Text"); }
    bool ClickSounded() const {
        AudioSource* effects = Config::AudioManager->Source(AudioManager::Type::Sound);
        // Looks at the clip last put on the effects source, not at whether it is playing. An
        // earlier click therefore still counts until Silence clears the clip.
        return effects->Clip && effects->Clip->Name().find("ButtonClick") != std::string::npos;
    }
    void Silence() { Config::AudioManager->Source(AudioManager::Type::Sound)->Clip = nullptr; }

    Store store;
    // Null in most tests, in which case the scene gets the store above.
    std::unique_ptr<LocalPurchaseService> localStore;
    bool byWebpage = false;
    Opener opener;
    // Set at each load of the scene, so it is only valid until that scene is left.
    PwywController* controller = nullptr;
    // Empty as long as neither the level nor the menu has been loaded since the last reset.
    std::optional<std::string> left;
};

std::vector<std::string> Translated(std::initializer_list<const char*> keys) {
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(L10n::_(key));
    return texts;
}

// Every way through the conversation: the entry flag and the buttons pressed, then the question at the
// top, the answer line, the buttons offered and the scene left for (the level the player came from, or the
// menu after the final step).
TEST_F(PwywControllerTest, TheConversationFromEachEntry) {
    struct Case {
        Flag flag;
        std::vector<std::string> presses;
        const char* top;
        const char* bottom;
        std::initializer_list<const char*> buttons;
        std::optional<std::string> left;
    };
    // The question is shown after the first and the final entry. From the plain entry the chooser
    // opens with an empty top line, which the table expects as "".
    const char* contribute = "Would you like to help us make more games like this one?";
    const Case cases[] = {
        {Flag::ShowFirstPwyw,
         {},
         "Thank you for playing our game!",
         "Have you liked it so far?",
         {"Yes", "Not sure yet"},
         std::nullopt},
        {Flag::ShowFirstPwyw,
         {"OptRight"},
         "That's okay!",
         "We hope you will enjoy the rest of it.",
         {"Keep playing"},
         std::nullopt},
        {Flag::ShowFirstPwyw, {"OptRight", "OptMiddle"}, "", "", {}, "Game"},
        {Flag::ShowFirstPwyw, {"OptLeft"}, contribute, "", {"Not now"}, std::nullopt},
        {Flag::ShowFirstPwyw, {"OptLeft", "OptRight"}, "", "", {}, "Game"},
        {Flag::None,
         {},
         "I play for free\nbut you can pay what you want.",
         "Are you feeling generous today?",
         {"Yes", "No"},
         std::nullopt},
        {Flag::None, {"OptLeft"}, "", "", {"Not now"}, std::nullopt},
        {Flag::None,
         {"OptRight"},
         "I hope you will change your mind later.",
         "How about rating our game on Google Play?",
         {"Rate", "Keep\nPlaying"},
         std::nullopt},
        {Flag::None, {"OptRight", "OptRight"}, "", "", {}, "Game"},
        {Flag::None, {"OptRight", "OptLeft"}, "", "", {}, "Game"},
        {Flag::ShowFinalPwyw,
         {},
         "I can see you have finished our game! Congratulations!",
         "",
         {"Continue"},
         std::nullopt},
        {Flag::ShowFinalPwyw, {"OptMiddle"}, contribute, "", {"Not now"}, std::nullopt},
        {Flag::ShowFinalPwyw, {"OptMiddle", "OptRight"}, "", "", {}, "Menu"},
        {Flag::ShowFinalPwyw, {"Escape"}, "", "", {}, "Menu"},
        {Flag::ShowFirstPwyw, {"OptLeft", "Escape"}, "", "", {}, "Game"},
        {Flag::None, {"Escape"}, "", "", {}, "Game"},
    };
    // All cases run in one scene fixture, each entering the conversation afresh. The same last
    // button leads to different places: "Not now" goes back to the level after the first entry,
    // but to the menu after the final one.
    for (const Case& c : cases) {
        std::string trace = "flag " + std::to_string(int(c.flag));
        for (const std::string& press : c.presses) trace += ", " + press;
        SCOPED_TRACE(trace);
        // Going back to the level at the end of the previous case has set this, so it must be
        // emptied before entering.
        left.reset();
        Enter(c.flag);
        for (const std::string& press : c.presses) press == "Escape" ? PressEscape() : Press(press);
        EXPECT_EQ(left, c.left);
        // Once the scene has been left there is no conversation to read; the empty texts in those
        // rows are not compared.
        if (!c.left) {
            // An empty expectation means a hidden text and is compared directly, without a lookup
            // in the dictionary.
            EXPECT_EQ(Shown("Top"), *c.top ? L10n::_(c.top) : "");
            EXPECT_EQ(Shown("Image/Bottom"), *c.bottom ? L10n::_(c.bottom) : "");
            EXPECT_EQ(Buttons(), Translated(c.buttons));
        }
        // Each case comes from a level.
        CustomSceneManager::LoadScene("Game");
        Settle();
    }
    // Checked over all cases together: only the way through "Rate" opens the store page, and it
    // does so once.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"com.Harrowpine.Vexmoor"}));
}

TEST_F(PwywControllerTest, TheChooserWrapsRoundTheFourAmounts) {
    Enter(Flag::ShowFirstPwyw);
    Press("OptLeft");
    EXPECT_EQ(Amount(), "<size=200>$</size>0.99");
    std::vector<std::string> seen;
    // Four steps right from 0.99 pass 1.99, 4.99 and 9.99 and end at 0.99 again. One step left
    // from there then wraps to the last amount, index 3.
    for (int i = 0; i < 4; ++i) {
        Press("Contribute/Options/>");
        seen.push_back(Amount());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"<size=200>$</size>1.99", "<size=200>$</size>4.99",
                                              "<size=200>$</size>9.99", "<size=200>$</size>0.99"}));
    Press("Contribute/Options/<");
    EXPECT_EQ(Amount(), "<size=200>$</size>9.99");
    EXPECT_EQ(controller->SelectedValue(), 3);
}

TEST_F(PwywControllerTest, TheFourProductsInTheOrderOfTheAmounts) {
    const char* ids[] = {"com.harrowpine.vexmoor.donation.1", "com.harrowpine.vexmoor.donation.2",
                         "com.harrowpine.vexmoor.donation.5", "com.harrowpine.vexmoor.donation.10"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(IAPManager::ProductId(i), ids[i]);
    // One past the last index gives an empty id and not a read beyond the table.
    EXPECT_EQ(IAPManager::ProductId(4), "");
    Enter(Flag::None);
    // Entering the scene is enough to register the products; the store has not been opened yet.
    EXPECT_EQ(store.registered, std::vector<std::string>(std::begin(ids), std::end(ids)));
    EXPECT_EQ(store.confirmation, controller->Confirmation());
}

// Index 2 bought: "Paid" is stored, the player is thanked and goes back to the level; one press buys once.
TEST_F(PwywControllerTest, ASuccessfulPurchaseStoresPaidAndThanks) {
    Enter(Flag::ShowFirstPwyw);
    // Only possible after Enter, because the controller hands over its callbacks while the scene
    // starts.
    store.Open();
    Press("OptLeft");
    // Two steps from index 0 select index 2, shown as 4.99 and sold as the product ending in 5.
    Press("Contribute/Options/>");
    Press("Contribute/Options/>");
    PressContribute();
    // The second press comes while the first purchase is still unanswered and must not reach the
    // store, so the list below has a single entry.
    PressContribute();
    EXPECT_EQ(store.Purchases, (std::vector<std::string>{"com.harrowpine.vexmoor.donation.5"}));
    // Asking the store is not paying: the preference changes only with its answer.
    EXPECT_FALSE(Settings::DidPay());
    store.Succeed();
    Settle();
    EXPECT_TRUE(Settings::DidPay());
    EXPECT_EQ(Shown("Top"), L10n::_("I appreciate your generosity!"));
    EXPECT_EQ(Shown("Image/Bottom"), L10n::_("You are one of the most generous people I know."));
    // The thanks replace the chooser, so its amount is hidden.
    EXPECT_EQ(Shown("Contribute/Options/Text"), "");
    EXPECT_EQ(Buttons(), Translated({"Continue"}));
    Press("OptMiddle");
    EXPECT_EQ(left, "Game");
}

// Every failure shows its message in the top text, also where the chooser hides its question, and the
// chooser stays usable: another amount, another try.
TEST_F(PwywControllerTest, FailuresShowTheirMessageAndTheChooserStaysUsable) {
    enum class Failure { NotInitialised, ProductMissing, PurchaseFailed, Cancelled };
    struct Case {
        Failure failure;
        const char* message;
    };
    const Case cases[] = {
        {Failure::NotInitialised, "Donation system couldn't be initialized.\nPlease try again later."},
        {Failure::ProductMissing, "Donation failed. Please try again later."},
        {Failure::PurchaseFailed, "Donation has failed, please try again"},
        {Failure::Cancelled, "Donation has failed, please try again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Replaces the contents but not the address that the scene gives to its controller.
        // Purchases and callbacks of the case before are gone, and that scene has already been
        // left.
        store = Store();
        Enter(Flag::None);
        if (c.failure == Failure::NotInitialised) {
            LogCapture log;
            // The failure is only logged at this point. The player sees the message after pressing
            // the contribute button below.
            store.onInitializeFailed("the product file \"Store/products\" is missing");
            EXPECT_TRUE(log.Contains(Log::Level::Warning, "Donation system initialization failed"));
        } else {
            store.Open();
        }
        // Cleared after opening, so the store counts as initialised but finds no product, and the
        // purchase is never requested.
        if (c.failure == Failure::ProductMissing) store.products.clear();
        Press("OptLeft");
        // From this entry the chooser has no question at the top, so the text found there later
        // can only be the failure message.
        EXPECT_EQ(Shown("Top"), "");
        PressContribute();
        if (c.failure == Failure::PurchaseFailed) store.Fail("PaymentDeclined");
        if (c.failure == Failure::Cancelled) store.Fail("UserCancelled");
        Settle();
        EXPECT_EQ(Shown("Top"), L10n::_(c.message));
        EXPECT_FALSE(Settings::DidPay());
        Press("Contribute/Options/>");
        EXPECT_EQ(Amount(), "<size=200>$</size>1.99");
        size_t before = store.Purchases.size();
        PressContribute();
        // The second try reaches the store only where the first did. After a declined or cancelled
        // purchase the count goes from 1 to 2; without initialisation or product it stays at 0.
        bool canBuy = c.failure == Failure::PurchaseFailed || c.failure == Failure::Cancelled;
        EXPECT_EQ(store.Purchases.size(), before + (canBuy ? 1 : 0));
        EXPECT_EQ(Buttons(), Translated({"Not now"}));
        CustomSceneManager::LoadScene("Game");
        Settle();
    }
}

TEST_F(PwywControllerTest, EscapeLeavesWithoutTheClickSound) {
    Enter(Flag::None);
    Press("OptRight");
    // Shows first that a press does leave the click clip on the source; otherwise the check at the
    // end would prove nothing.
    EXPECT_TRUE(ClickSounded());
    Silence();
    PressEscape();
    EXPECT_EQ(left, "Game");
    EXPECT_FALSE(ClickSounded());
}

// The player leaves while the store is still busy: its late answer finds no scene to change; a failure
// is forgotten, a completed purchase is still remembered as paid.
TEST_F(PwywControllerTest, AnAnswerAfterTheSceneWasLeftChangesNoScene) {
    // The failed round has to come first. A completed purchase stores "Paid", and the failed round
    // would then find the player already marked as paid.
    for (bool completes : {false, true}) {
        SCOPED_TRACE(completes ? "completed" : "failed");
        left.reset();
        Enter(Flag::None);
        store.Open();
        Press("OptLeft");
        PressContribute();
        PressEscape();
        ASSERT_EQ(left, "Game");
        // Emptied again after the exit, so that any scene loaded because of the late answer would
        // show up here.
        left.reset();
        // The store still holds the callbacks of a controller whose scene is gone, and calling
        // them must do no harm.
        completes ? store.Succeed() : store.Fail("late");
        Settle();
        EXPECT_EQ(Settings::DidPay(), completes);
        EXPECT_FALSE(left);
        store = Store();
    }
}

// The payment question drawn by the game: its price, its answers, and Escape that closes it first.
TEST_F(PwywControllerTest, ThePaymentQuestionAnswersOnceAndEscapeClosesIt) {
    Enter(Flag::None);
    UI::PaymentConfirmation& question = *controller->Confirmation();
    EXPECT_FALSE(question.Visible());
    std::vector<bool> answers;
    // The question is asked directly, without any store, so only its own behaviour is tested.
    question.Ask({"p", IPurchaseService::ProductType::Consumable, "$4.99", true},
                 [&](bool yes) { answers.push_back(yes); });
    EXPECT_TRUE(question.Visible());
    EXPECT_EQ(
        SceneObject::FindGlobal("PWYW Confirmation/Confirmation/Question")->GetComponent<Text>()->Content,
        UI::PaymentConfirmation::PaymentQuestion("$4.99"));
    EXPECT_NE(UI::PaymentConfirmation::PaymentQuestion("$4.99").find("$4.99"), std::string::npos);
    SceneObject::FindGlobal("PWYW Confirmation/Confirmation/Confirm")->GetComponent<Button>()->Click();
    // The question has already been answered, so this adds nothing to the list: each question
    // calls back once.
    question.Cancel();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    question.Ask({"p", IPurchaseService::ProductType::Consumable, "$1", true},
                 [&](bool yes) { answers.push_back(yes); });
    // The first Escape answers no and keeps the scene, the second one leaves it.
    PressEscape();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(left);
    PressEscape();
    EXPECT_EQ(left, "Game");
}

// The desktop's own store: its payment question is the game's, and a missing product file leaves the
// conversation working with the message on the contribute button.
TEST_F(PwywControllerTest, TheLocalStoreAsksThroughTheGamesQuestion) {
    // The round with products comes first, since the other ends the loop with a break.
    for (bool withProducts : {true, false}) {
        SCOPED_TRACE(withProducts ? "with its product file" : "without its product file");
        std::optional<std::string> catalog;
        // Only the second product is for sale, which is why the chooser is moved one step right,
        // to 1.99, before contributing.
        if (withProducts) catalog = "com.harrowpine.vexmoor.donation.2 $1.99\n";
        // The catalogue is captured by value: the store is a member of the fixture and outlives
        // the loop's local variable.
        localStore =
            std::make_unique<LocalPurchaseService>(testing::TempDir(), [catalog] { return catalog; });
        // Listens from before the scene is entered, because the missing file is reported while the
        // store initialises.
        LogCapture log;
        Enter(Flag::None);
        Press("OptLeft");
        Press("Contribute/Options/>");
        PressContribute();
        if (!withProducts) {
            EXPECT_TRUE(log.Contains(Log::Level::Warning, "is missing"));
            EXPECT_EQ(Shown("Top"),
                      L10n::_("Donation system couldn't be initialized.\nPlease try again later."));
            EXPECT_FALSE(controller->Confirmation()->Visible());
            break;
        }
        // The purchase is waiting for the player here; nothing is paid until the question is
        // confirmed.
        ASSERT_TRUE(controller->Confirmation()->Visible());
        EXPECT_EQ(
            SceneObject::FindGlobal("PWYW Confirmation/Confirmation/Question")->GetComponent<Text>()->Content,
            UI::PaymentConfirmation::PaymentQuestion("$1.99"));
        SceneObject::FindGlobal("PWYW Confirmation/Confirmation/Confirm")->GetComponent<Button>()->Click();
        // Runs long enough for the store's delay, so the answer has arrived before the checks.
        Settle();
        EXPECT_TRUE(Settings::DidPay());
        EXPECT_EQ(Shown("Top"), L10n::_("I appreciate your generosity!"));
        // The receipt and the preference would both outlive this round, so they are removed to let
        // the next one start unpaid.
        std::remove(localStore->ReceiptPath().c_str());
        Prefs::DeleteKey("Paid");
        CustomSceneManager::LoadScene("Game");
        Settle();
    }
}

// With the donation web page instead of a store: "Contribute" opens the page, and only the player's word
// that they paid there stores "Paid".
TEST_F(PwywControllerTest, TheDonationWebPageStoresPaidOnlyOnThePlayersWord) {
    // Must be set before Enter, as the scene copies it into the controller when it loads.
    byWebpage = true;
    Enter(Flag::None);
    // The store is ready to sell, so the empty purchase list below shows that the web page was
    // chosen over it.
    store.Open();
    Press("OptLeft");
    PressContribute();
    EXPECT_EQ(Application::Get()->LastOpenedURL(), Config::PaypalDonationWebpage);
    EXPECT_TRUE(store.Purchases.empty());
    UI::PaymentConfirmation& question = *controller->Confirmation();
    ASSERT_TRUE(question.Visible());
    // Saying no stores nothing and closes the question. The contribute button can then be pressed
    // again, which asks anew for the confirmation that follows.
    question.Cancel();
    Settle();
    EXPECT_FALSE(Settings::DidPay());
    PressContribute();
    question.Confirm();
    Settle();
    EXPECT_TRUE(Settings::DidPay());
    EXPECT_EQ(Shown("Top"), L10n::_("I appreciate your generosity!"));
}

}  // namespace
