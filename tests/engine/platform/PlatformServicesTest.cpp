/*
 * Checks the local purchase store, game services, cursor control and store-page opener by driving
 * them as a running game would. The store and game services answer through callbacks, so the tests
 * make a request, pump frames with Update and then look at what the callbacks recorded. Both keep
 * files in a folder that the fixture makes afresh for each test, and these files are checked
 * directly or reloaded through a second object. The cursor test works on the engine's shared input
 * state, and the opener test on a headless application.
 */
#include <gtest/gtest.h>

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
        // A killed run may have left a folder of the same name, and an old receipt or progress
        // file in it would upset the checks that expect none.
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

TEST_F(PlatformTest, PurchaseIsAnsweredOnALaterFrameAndLeavesAReceipt) {
    LocalPurchaseService store(_folder);
    store.AddProduct("com.harrowpine.vexmoor.donation.5", IPurchaseService::ProductType::Consumable, "$4.99");
    bool initialized = false;
    store.Initialize([&] { initialized = true; }, [](const std::string&) { FAIL(); });
    EXPECT_FALSE(initialized);
    Pump(store, 5);
    ASSERT_TRUE(initialized);
    const auto* product = store.FindProduct("com.harrowpine.vexmoor.donation.5");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->PriceText, "$4.99");

    Answer answer;
    auto mainThread = std::this_thread::get_id();
    store.Purchase(
        "com.harrowpine.vexmoor.donation.5",
        [&](const IPurchaseService::Product& p) {
            answer.bought = p.Id;
            answer.onMainThread = std::this_thread::get_id() == mainThread;
        },
        [&](const IPurchaseService::Product&, const std::string& reason) { answer.failedReason = reason; });
    Pump(store, 1);
    EXPECT_FALSE(answer.bought);  // a store takes its time
    // One frame has passed already, so the answer has to be there after PurchaseDelayFrames + 1
    // updates at the latest.
    Pump(store, store.PurchaseDelayFrames);
    EXPECT_EQ(answer.bought, "com.harrowpine.vexmoor.donation.5");
    EXPECT_TRUE(answer.onMainThread);
    EXPECT_FALSE(answer.failedReason);
    auto receipts = Files::ReadTextFile(store.ReceiptPath());
    ASSERT_TRUE(receipts);
    // A receipt line has tabs between its fields and ends in a newline; the leading tab in the
    // search text means that the id is not the first field.
    EXPECT_NE(receipts->find("\tcom.harrowpine.vexmoor.donation.5\t$4.99\n"), std::string::npos);
}

TEST_F(PlatformTest, PurchaseFailuresAreAnsweredWithTheirReason) {
    struct Case {
        const char* name;
        bool initialize;
        const char* product;
        const char* failPurchases;
        const char* expectedReason;
    };
    const Case cases[] = {
        {"not initialised", false, "p1", "", "PurchasingUnavailable"},
        {"unknown product", true, "nope", "", "ProductUnavailable"},
        {"store declines", true, "p1", "PaymentDeclined", "PaymentDeclined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new store but the same folder, since SetUp runs once for the whole
        // table. A receipt left by one case would also fail the check in the next.
        LocalPurchaseService store(_folder);
        store.AddProduct("p1", IPurchaseService::ProductType::Consumable);
        store.FailPurchasesReason = c.failPurchases;
        if (c.initialize) {
            store.Initialize(nullptr, nullptr);
            Pump(store, 5);
        }
        Answer answer;
        store.Purchase(
            c.product, [&](const IPurchaseService::Product& p) { answer.bought = p.Id; },
            [&](const IPurchaseService::Product& p, const std::string& reason) {
                // Even an id the store does not know comes back in the product given to the
                // failure callback, so the caller can tell which request failed.
                EXPECT_EQ(p.Id, c.product);
                answer.failedReason = reason;
            });
        EXPECT_FALSE(answer.failedReason);
        Pump(store, store.PurchaseDelayFrames + 5);
        EXPECT_FALSE(answer.bought);
        EXPECT_EQ(answer.failedReason, c.expectedReason);
        EXPECT_FALSE(Files::Exists(store.ReceiptPath()));
    }
}

TEST_F(PlatformTest, InitialisationCanFail) {
    LocalPurchaseService store(_folder);
    store.AddProduct("p1", IPurchaseService::ProductType::Consumable);
    store.FailInitializationReason = "AppNotKnown";
    std::optional<std::string> reason;
    store.Initialize([] { FAIL(); }, [&](const std::string& r) { reason = r; });
    Pump(store, 5);
    EXPECT_EQ(reason, "AppNotKnown");
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_EQ(store.FindProduct("p1"), nullptr);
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
        // Lower progress is answered with true but does not replace the 50. The 250 is cut to 100,
        // while NaN and an id with a line break, which would split its record in the file, are
        // refused.
        services.ReportProgress("CgkIchapter1", 30, [&](bool ok) { reports.push_back(ok); });
        services.ReportProgress("CgkIstory", 250, [&](bool ok) { reports.push_back(ok); });
        services.ReportProgress("CgkIbroken", std::nan(""), [&](bool ok) { reports.push_back(ok); });
        services.ReportProgress("bad\nid", 5, [&](bool ok) { reports.push_back(ok); });
        services.Update();
    }
    // The first false belongs to the report made before sign-in; the other five follow in the
    // order they were made.
    EXPECT_EQ(reports, (std::vector<bool>{false, true, true, true, false, false}));

    // A damaged line in the file is skipped; the rest survives.
    {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the next object reads the file. Neither line is a valid record: the first has no
        // tab, and the number in the second breaks off after its exponent letter.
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
    // This is sent before the sign-in has been answered; one Update then settles both with false.
    services.ReportProgress("a", 100, [&](bool ok) { reported = ok; });
    services.Update();
    // An empty optional is not equal to false, so these two checks also prove that both callbacks
    // ran.
    EXPECT_EQ(signedIn, false);
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(Files::Exists(services.FilePath()));
    int shown = 0;
    services.OnShowAchievements = [&] { ++shown; };
    services.ShowAchievementsUI();
    EXPECT_EQ(shown, 1);
}

TEST_F(PlatformTest, HeadlessCursorMovesAndClicksTheEnginePointer) {
    // A window of 300 x 600 on an output of 600 x 1200 doubles each coordinate, and y is flipped:
    // (100, 200) gives x = 200 and y = 1200 - 400 = 800.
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
    // Input is shared by the whole program, so later tests must not inherit this pointer state.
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
    // Reserved characters are percent-encoded: & becomes %26, = becomes %3D, a space %20 and /
    // %2F. The dots stay, but without a real slash they cannot act as a path step.
    EXPECT_EQ(desktop.StorePageURL("a&b=c d/../"),
              "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d%2F..%2F");
}

}  // namespace
}  // namespace engine
