#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/platform/DesktopCursorControl.h"
#include "engine/platform/DesktopStoreOpener.h"
#include "engine/platform/IPurchaseConfirmation.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/LocalPurchaseService.h"
#include "engine/platform/PlatformServices.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder =
            (fs::temp_directory_path() / ("vexmoor-platform-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }
    std::string _folder;
};

// What a purchase answered, and whether the answer came from a frame update on this thread.
struct Answer {
    std::optional<std::string> bought, failedReason;
    bool onMainThread = false;
};

void Pump(IPurchaseService& store, int frames) {
    for (int i = 0; i < frames; ++i) store.Update();
}

const char* const Catalog =
    "# the local store\n"
    "com.harrowpine.vexmoor.donation.1 $0.99\n"
    "\n"
    "com.harrowpine.vexmoor.donation.5\t $4.99\r\n";

LocalPurchaseService::CatalogReader CatalogOf(std::optional<std::string> text) {
    return [text] { return text; };
}

// Plays the player in front of the confirmation: remembers the question and answers when told.
struct Player : IPurchaseConfirmation {
    void Ask(const IPurchaseService::Product& product, Answer answer) override {
        asked.push_back(product.Id + " " + product.PriceText);
        pending = std::move(answer);
    }
    void Say(bool confirmed) {
        auto answer = std::move(pending);
        pending = nullptr;
        answer(confirmed);
    }
    std::vector<std::string> asked;
    Answer pending;
};

void Buy(LocalPurchaseService& store, const std::string& id, Answer& answer) {
    store.Purchase(
        id, [&answer](const IPurchaseService::Product& p) { answer.bought = p.Id; },
        [&answer, id](const IPurchaseService::Product& p, const std::string& reason) {
            EXPECT_EQ(p.Id, id);
            answer.failedReason = reason;
        });
}

TEST_F(PlatformTest, APurchaseIsPutToThePlayerAndOnlyAConfirmedOneLeavesAReceipt) {
    LocalPurchaseService store(_folder, CatalogOf(Catalog));
    store.AddProduct("com.harrowpine.vexmoor.donation.5", IPurchaseService::ProductType::Consumable);
    bool initialized = false;
    store.Initialize([&] { initialized = true; }, [](const std::string&) { FAIL(); });
    EXPECT_FALSE(initialized);
    Pump(store, 5);
    ASSERT_TRUE(initialized);
    const auto* product = store.FindProduct("com.harrowpine.vexmoor.donation.5");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->PriceText, "$4.99");
    EXPECT_TRUE(product->AvailableToPurchase);

    Player player;
    store.SetConfirmation(&player);
    Answer answer;
    auto mainThread = std::this_thread::get_id();
    store.Purchase(
        "com.harrowpine.vexmoor.donation.5",
        [&](const IPurchaseService::Product& p) {
            answer.bought = p.Id;
            answer.onMainThread = std::this_thread::get_id() == mainThread;
        },
        [&](const IPurchaseService::Product&, const std::string& reason) { answer.failedReason = reason; });
    EXPECT_TRUE(player.asked.empty());  // a store takes its time
    Pump(store, 5);
    EXPECT_EQ(player.asked, (std::vector<std::string>{"com.harrowpine.vexmoor.donation.5 $4.99"}));
    EXPECT_FALSE(answer.bought || answer.failedReason);  // nothing happens until the player answers
    player.Say(true);
    Pump(store, 1);
    EXPECT_FALSE(answer.bought);
    Pump(store, store.PurchaseDelayFrames);
    EXPECT_EQ(answer.bought, "com.harrowpine.vexmoor.donation.5");
    EXPECT_TRUE(answer.onMainThread);
    EXPECT_FALSE(answer.failedReason);
    EXPECT_EQ(store.PurchasesCompleted(), 1);

    Answer cancelled;
    Buy(store, "com.harrowpine.vexmoor.donation.5", cancelled);
    Pump(store, 5);
    player.Say(false);
    Pump(store, store.PurchaseDelayFrames);
    EXPECT_FALSE(cancelled.bought);
    EXPECT_EQ(cancelled.failedReason, "UserCancelled");

    auto receipts = Files::ReadTextFile(store.ReceiptPath());
    ASSERT_TRUE(receipts);
    EXPECT_NE(receipts->find("\tcom.harrowpine.vexmoor.donation.5\t$4.99\n"), std::string::npos);
    EXPECT_EQ(std::count(receipts->begin(), receipts->end(), '\n'), 1);
}

TEST_F(PlatformTest, PurchaseFailuresAreAnsweredWithTheirReason) {
    enum class Then { Nothing, SecondPurchase, DetachConfirmation, Cancel };
    struct Case {
        const char* name;
        bool initialize;
        const char* product;
        const char* failPurchases;
        bool confirmation;
        Then then;
        const char* expectedReason;
    };
    const Case cases[] = {
        {"not initialised", false, "p1", "", true, Then::Nothing, "PurchasingUnavailable"},
        {"not registered", true, "nope", "", true, Then::Nothing, "ProductUnavailable"},
        {"registered but not sold", true, "p2", "", true, Then::Nothing, "ProductUnavailable"},
        {"store declines", true, "p1", "PaymentDeclined", true, Then::Nothing, "PaymentDeclined"},
        {"nothing to ask the player", true, "p1", "", false, Then::Nothing,
         "PurchasingUnavailable: nothing can ask the player to confirm"},
        {"cancelled", true, "p1", "", true, Then::Cancel, "UserCancelled"},
        {"the question went away", true, "p1", "", true, Then::DetachConfirmation, "UserCancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalPurchaseService store(_folder, CatalogOf("p1 $1\n"));
        store.AddProduct("p1", IPurchaseService::ProductType::Consumable);
        store.AddProduct("p2", IPurchaseService::ProductType::Consumable);
        store.FailPurchasesReason = c.failPurchases;
        Player player;
        if (c.confirmation) store.SetConfirmation(&player);
        if (c.initialize) {
            store.Initialize(nullptr, nullptr);
            Pump(store, 5);
        }
        Answer answer;
        Buy(store, c.product, answer);
        EXPECT_FALSE(answer.failedReason);
        Pump(store, 5);
        if (c.then == Then::Cancel) player.Say(false);
        if (c.then == Then::DetachConfirmation) store.SetConfirmation(nullptr);
        Pump(store, store.PurchaseDelayFrames + 5);
        EXPECT_FALSE(answer.bought);
        EXPECT_EQ(answer.failedReason, c.expectedReason);
        EXPECT_FALSE(Files::Exists(store.ReceiptPath()));
    }
}

TEST_F(PlatformTest, OnePurchaseAtATimeAndALateAnswerChangesNothing) {
    LocalPurchaseService store(_folder, CatalogOf("p1 $1\n"));
    store.AddProduct("p1", IPurchaseService::ProductType::Consumable);
    store.Initialize(nullptr, nullptr);
    Pump(store, 5);
    Player player;
    store.SetConfirmation(&player);
    Answer first, second;
    Buy(store, "p1", first);
    Pump(store, 5);
    Buy(store, "p1", second);
    Pump(store, 5);
    EXPECT_EQ(second.failedReason, "ExistingPurchasePending");
    EXPECT_EQ(player.asked.size(), 1u);
    // The question is taken away and its answer comes afterwards: the purchase stays cancelled.
    auto late = player.pending;
    store.SetConfirmation(nullptr);
    late(true);
    Pump(store, store.PurchaseDelayFrames + 5);
    EXPECT_EQ(first.failedReason, "UserCancelled");
    EXPECT_FALSE(first.bought);
    EXPECT_EQ(store.PurchasesCompleted(), 0);
}

TEST_F(PlatformTest, InitialisationFailsWithoutAGoodProductFile) {
    struct Case {
        const char* name;
        std::optional<std::string> catalog;
        const char* failInitialization;
        const char* expectedReason;
    };
    const Case cases[] = {
        {"told to fail", "p1 $1", "AppNotKnown", "AppNotKnown"},
        {"no product file", std::nullopt, "", "the product file \"Store/products\" is missing"},
        {"a line without a price", "p1 $1\np2\n", "", "is broken: line 2: no price after the identifier"},
        {"a control character", "p1 $\x01\n", "", "is broken: line 1: not a price"},
        {"an identifier twice", "p1 $1\np1 $2\n", "", "is broken: line 2: \"p1\" is listed twice"},
        {"an endless identifier", std::string(200, 'x') + " $1", "",
         "is broken: line 1: not a product identifier"},
        {"too many products",
         [] {
             std::string text;
             for (int i = 0; i <= 64; ++i) text += "p" + std::to_string(i) + " $1\n";
             return text;
         }(),
         "", "is broken: line 65: more than 64 products"},
        {"far too long", std::string(20000, '#'), "", "is broken: longer than 16384 bytes"},
        {"none of ours", "other $1\n", "", "NoProductsAvailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalPurchaseService store(_folder, CatalogOf(c.catalog));
        store.AddProduct("p1", IPurchaseService::ProductType::Consumable);
        store.FailInitializationReason = c.failInitialization;
        std::optional<std::string> reason;
        store.Initialize([] { FAIL(); }, [&](const std::string& r) { reason = r; });
        Pump(store, 5);
        ASSERT_TRUE(reason);
        EXPECT_NE(reason->find(c.expectedReason), std::string::npos) << *reason;
        EXPECT_FALSE(store.IsInitialized());
        EXPECT_EQ(store.FindProduct("p1"), nullptr);
    }
}

TEST_F(PlatformTest, LocalGameServicesKeepWhatWasReportedInTheirFile) {
    std::vector<bool> reports;
    {
        LocalGameServices services(_folder);
        services.Initialize({});
        services.Activate();
        services.ReportProgress("CgkIchapter1", 10, [&](bool ok) { reports.push_back(ok); });
        services.Update();
        bool signedIn = false;
        services.Authenticate([&](bool ok) { signedIn = ok; });
        EXPECT_FALSE(services.IsAuthenticated());
        services.Update();
        EXPECT_TRUE(signedIn && services.IsAuthenticated());
        services.ReportProgress("CgkIchapter1", 50, [&](bool ok) { reports.push_back(ok); });
        services.ReportProgress("CgkIchapter1", 30, [&](bool ok) { reports.push_back(ok); });
        services.ReportProgress("CgkIstory", 250, [&](bool ok) { reports.push_back(ok); });
        services.ReportProgress("CgkIbroken", std::nan(""), [&](bool ok) { reports.push_back(ok); });
        services.ReportProgress("bad\nid", 5, [&](bool ok) { reports.push_back(ok); });
        services.Update();
    }
    EXPECT_EQ(reports, (std::vector<bool>{false, true, true, true, false, false}));

    // A damaged line in the file is skipped; the rest survives.
    {
        std::ofstream(fs::path(_folder) / LocalGameServices::FileName, std::ios::app)
            << "garbage line\nx\t1e\n";
    }
    LocalGameServices again(_folder);
    std::vector<IGameServicesClient::Achievement> loaded;
    again.LoadAchievements([&](const auto& list) { loaded = list; });
    again.Update();
    EXPECT_TRUE(loaded.empty());  // not signed in yet
    again.Authenticate(nullptr);
    again.Update();
    LogCapture log;
    again.LoadAchievements([&](const auto& list) { loaded = list; });
    again.Update();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].Id, "CgkIchapter1");
    EXPECT_EQ(loaded[0].PercentCompleted, 50);  // progress never goes back
    EXPECT_EQ(loaded[1].Id, "CgkIstory");
    EXPECT_EQ(loaded[1].PercentCompleted, 100);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "skipped 2 damaged line(s)"));
}

TEST_F(PlatformTest, RefusedSignInReportsNothing) {
    LocalGameServices services(_folder);
    services.RefuseAuthentication = true;
    std::optional<bool> signedIn, reported;
    services.Authenticate([&](bool ok) { signedIn = ok; });
    services.ReportProgress("a", 100, [&](bool ok) { reported = ok; });
    services.Update();
    EXPECT_EQ(signedIn, false);
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(Files::Exists(services.FilePath()));
    int shown = 0;
    services.OnShowAchievements = [&] { ++shown; };
    services.ShowAchievementsUI();
    EXPECT_EQ(shown, 1);
}

TEST_F(PlatformTest, HeadlessCursorMovesAndClicksTheEnginePointer) {
    Input::SetScreenMetrics(300, 600, 600, 1200);
    Input::Reset();
    Input::BeginFrame();
    DesktopCursorControl cursor(nullptr, /*headless=*/true);
    EXPECT_FALSE(cursor.DrivesRealCursor());
    cursor.SetCursorPos(100, 200);
    EXPECT_EQ(cursor.GetCursorPos(), Vector2(100, 200));
    EXPECT_EQ(Input::MousePosition(), Vector3(200, 800, 0));  // window top-left → output bottom-left, 2x
    cursor.MouseEvent(ICursorControl::MouseEventKind::LeftDown);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    cursor.SetCursorPos(150, 200);
    cursor.MouseEvent(ICursorControl::MouseEventKind::LeftUp);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(300, 800, 0));
    Input::Reset();
}

TEST_F(PlatformTest, StorePageOpensThroughTheApplication) {
    ApplicationOptions options;
    options.DataDir = _folder;
    options.Headless = true;
    Application app(options);
    auto& opener = app.PlatformServices().StoreOpener();
    opener.OpenStorePage("com.Harrowpine.Vexmoor");
    EXPECT_EQ(app.LastOpenedURL(), "https://play.google.com/store/apps/details?id=com.Harrowpine.Vexmoor");
    // An identifier can never add to the address beyond its own query value.
    DesktopStoreOpener desktop(app);
    EXPECT_EQ(desktop.StorePageURL("a&b=c d/../"),
              "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d%2F..%2F");
}

}  // namespace
}  // namespace engine
