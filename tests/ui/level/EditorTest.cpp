/*
 * Drives the level editor through the real level flow and compares what it shows and saves with
 * files in a scratch folder. SetUp writes a 6 by 6 board, builds the flow with a level screen and
 * an editor screen, and loads that board in game mode. Tests then switch to the editor through the
 * action controller, work its fields and buttons, and read the outcome from the status line, the
 * board and the saved bytes. Animations advance only when a test runs frames, so a result that
 * depends on them must be checked after enough frames have passed.
 */
#include "ui/level/Editor.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "board/ActionController.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameTokenFrame.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "board/LevelFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "ui/PanelFixture.h"
#include "ui/level/Level.h"
#include "ui/level/MessageData.h"

using namespace engine;
using Type = GameToken::TypeEnum;

namespace {

namespace fs = std::filesystem;

// 2 x 2 blocks of one shape: a move along a bottom row only swaps equal tokens, so rounds pass and
// nothing is eliminated.
const std::vector<std::string> Blocks = {"H H S S T T", "H H S S* T T", "T T H H S S",
                                         "T T H H S S", "S* S T T H H", "S S T T H* H"};

// The level screen and the editor over the real level flow, saving into a folder of the test, starting
// in game mode on a level read from that folder.
class EditorTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        Config::BackgroundSprites = sprites.GetIphoneBackground();
        // The process id keeps test processes running at the same time from sharing a folder.
        // Leftovers of an earlier process with the same id are removed first, because one test
        // counts the files in it.
        folder = fs::path(testing::TempDir()) / ("vexmoor-editor-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "Levels");
        // The board file has to exist before LoadLevel below, which reads it by the name "blocks".
        Write("blocks", fixture::Level(Blocks, "HST"));
        UI::LevelUI::Screens screens;
        screens.Level = [](GameController* game, LevelController* levels) {
            return std::make_unique<UI::Level>(UIFactory::GetInstance(), game, levels);
        };
        screens.Editor = [](GameController*, LevelController* levels) {
            return std::make_unique<UI::Editor>(UIFactory::GetInstance(), levels);
        };
        LevelController::Services services;
        // The board comes from the bytes file alone, so no level definition has to be written next
        // to it.
        services.ReadLevelDefinitions = false;
        services.ResourcesFolder = folder.string() + "/";
        flow = std::make_unique<LevelController>(nullptr, AnimationManager::DefaultAnimator(), screens,
                                                 services);
        // The action controller holds a plain pointer to the flow, so the flow has to be created
        // before it and destroyed after it.
        actions = std::make_unique<ActionController>(flow.get(), true);
        // Twenty rounds at the start is the number that the round counter test subtracts from.
        flow->LoadLevel(std::make_unique<LevelData>("blocks", int16_t(20), false, "", ""), false);
        RunAnimations();
    }
    void TearDown() override {
        // Teardown runs against the order of SetUp: first the holder of the flow pointer, then the
        // flow with its screens, then the folder, and last the fixture that the screens were built
        // on.
        actions.reset();
        flow.reset();
        fs::remove_all(folder);
        PanelFixture::TearDown();
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read right after Write returns.
        std::ofstream(folder / "Levels" / (name + ".bytes"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder / "Levels" / (name + ".bytes"), std::ios::binary);
        // A file that can't be opened reads as an empty string. Comparing with a file known to
        // have content therefore also proves that the other one exists.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    UI::Editor& F12IntoEditor() {
        actions->SwapActionControllers();
        // The cast checks that the switch really ended on the editor and not on the level screen.
        auto* editor = dynamic_cast<UI::Editor*>(&flow->Current());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // Presses a cell, drags it one cell east over a few frames and releases, as the input chain would.
    void Move(int x, int z) {
        SceneObject* cell = &flow->Frames().Frame(x, z)->SceneObject();
        // One cell's distance along x, with no movement along the other axes.
        Vector3 drag{flow->Frames().ScaledFramesDistance(), 0, 0};
        flow->StartDrag();
        GameFrame();
        for (int i = 1; i <= 6; ++i) {
            // Each call gets the whole offset since the press, not the step since the last frame:
            // a sixth of a cell at i = 1, half a cell at i = 3, the full cell at i = 6. The cast
            // to float matters, as 1 / 6 in integers would be 0.
            flow->DragTokens(drag * (float(i) / 6), cell);
            GameFrame();
        }
        flow->PlayMove(drag);
        // The slide-back starts only after the faces have faded.
        FaceAnimationController& faces = FaceAnimationController::GetInstance();
        // Both sources have to be idle, since either one may start work for the other. The limit
        // of 600 frames ends the loop even if an animation never finishes.
        for (int i = 0; i < 600 && (AnimationManager::DefaultAnimator()->Animates() || faces.Animates()); ++i)
            GameFrame();
    }
    void GameFrame() {
        // Face animations are advanced by their own controller, so a frame of play has to update
        // it next to what the fixture's Frame does.
        Frame();
        FaceAnimationController::GetInstance().Update();
    }
    void Enter(InputField* field, const std::string& text) {
        // The field is focused first and emptied one character at a time, so the text arrives by
        // the same calls as typing and replaces the old content instead of being added to it.
        field->ActivateInputField();
        while (!field->Content.empty()) field->OnBackspace();
        field->OnTextInput(text.c_str());
    }
    int TokensOf(GameToken::TypeEnum type) {
        // The level data is fetched anew on each call because loading or creating a level may
        // replace it.
        return int(flow->GetLevelData()->GameTokensOfType(type).size());
    }

    fs::path folder;
    std::unique_ptr<LevelController> flow;
    std::unique_ptr<ActionController> actions;
};

// Each control and report of the editor, and what the status line says afterwards.
TEST_F(EditorTest, ControlsAndReportsShowTheirOutcomeInTheStatusLine) {
    UI::Editor& editor = F12IntoEditor();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string status;
        std::function<bool()> holds;
    };
    // Returns the action instead of running it, so the table below can be built before anything
    // happens to the editor. The same holds for saveAs.
    auto size = [&](const char* x, const char* y) {
        return [&editor, x, y] {
            editor.EmptySizeX()->Content = x;
            editor.EmptySizeY()->Content = y;
            editor.CreateEmptyLevel();
        };
    };
    // The check is evaluated after the action. For a refused size or a failed load, 6 by 6 means
    // that the board from SetUp is still in place.
    auto boardIs = [&](int x, int z) {
        return [this, x, z] { return flow->Frames().LengthX == x && flow->Frames().LengthZ == z; };
    };
    auto saveAs = [&](std::string name) {
        return [&editor, name] {
            editor.LevelName()->Content = name;
            editor.Save();
        };
    };
    // Two entries are expected: blocks.bytes from SetUp and copy.bytes from the "save" case. The
    // check therefore holds only for cases that come after that one.
    auto nothingWritten = [this] {
        return std::distance(fs::directory_iterator(folder / "Levels"), {}) == 2;
    };
    const std::string dimensions = "ERROR: Dimensions have to be within 0-8";
    const std::string unsafe =
        "ERROR: Level name can't contain path separators, \"..\" or control characters";
    // The cases share one editor and run in order, each starting from the board the one before
    // left. The 8 by 8 case has to stay near the end, because the checks for 6 by 6 would fail
    // after it, and the last case relies on its board having no stars.
    const Case cases[] = {
        {"load",
         [&] {
             // Saving under the name first fills the name field and writes the file again, so Load
             // has both a name and a file. A successful load leaves the status line empty.
             saveAs("blocks")();
             editor.Load();
         },
         "", [&] { return editor.LevelName()->Content == "blocks"; }},
        {"save", saveAs("copy"), "Level saved", [&] { return Read("copy") == Read("blocks"); }},
        {"load missing",
         [&] {
             editor.LevelName()->Content = "nowhere";
             editor.Load();
         },
         "ERROR: Level file not found", boardIs(6, 6)},
        {"save empty", saveAs(" "), "ERROR: Level name can't be empty", nothingWritten},
        {"save separator", saveAs("a/b"), unsafe, nothingWritten},
        {"save dots", saveAs(".."), unsafe, nothingWritten},
        {"save control", saveAs("a\tb"), unsafe, nothingWritten},
        {"size 0", size("0", "4"), dimensions, boardIs(6, 6)},
        {"size 9", size("4", "9"), dimensions, boardIs(6, 6)},
        {"size letter", size("a", "4"), dimensions, boardIs(6, 6)},
        {"size empty", size("4", ""), dimensions, boardIs(6, 6)},
        {"story message",
         [&] {
             editor.ShowMessage(
                 MessageData(Type::Circle, GameToken::FaceType::Default, "Stay in line, please."), 2);
         },
         "Stay in line, please.", [] { return true; }},
        {"size 8 by 8", size("8", "8"), "",
         [&] { return boardIs(8, 8)() && TokensOf(Type::PlaygroundReducer) == 64; }},
        {"save without stars", saveAs("empty"), "ERROR: Level has to have exactly 3 stars", nothingWritten},
    };
    for (const Case& c : cases) {
        // A text that no case expects shows whether the control really wrote its outcome. Without
        // it, a control that left the line alone could pass on the text of the case before.
        editor.SetStatus("before");
        c.act();
        EXPECT_EQ(editor.Status()->Content, c.status) << c.what;
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

// One token kind is selected at a time, and selecting another turns the old button white and the
// new one blue. The builder buttons are independent switches, green for a kind that may be built
// and red for one that may not.
TEST_F(EditorTest, SelectionBuildersAndIsolationToggleAndShowTheirColours) {
    UI::Editor& editor = F12IntoEditor();
    const Color white = Color::White(), blue{0, 0, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    EXPECT_EQ(editor.GetSelectedTokenType(), Type::Hexa);
    editor.ChangeTokenTypeForChange(Type::Blocker);
    EXPECT_EQ(editor.TokenButton(Type::Hexa)->Color, white);
    EXPECT_EQ(editor.TokenButton(Type::Blocker)->Color, blue);
    EXPECT_EQ(editor.GetSelectedTokenType(), Type::Blocker);

    struct Case {
        Type type;
        Color first, second;
    };
    // Square starts allowed, so its first toggle turns it red and the second green again. Circle
    // starts outside the set and goes the other way. Both end where they began.
    for (Case c : {Case{Type::Square, red, green}, Case{Type::Circle, green, red}}) {
        const bool before = editor.GameTokenAllowedToBeBuilt(c.type);
        editor.ToggleGameTokenAllowedToBeBuilt(c.type);
        EXPECT_EQ(editor.TokenBuilderButton(c.type)->Color, c.first);
        EXPECT_NE(editor.GameTokenAllowedToBeBuilt(c.type), before);
        editor.ToggleGameTokenAllowedToBeBuilt(c.type);
        EXPECT_EQ(editor.TokenBuilderButton(c.type)->Color, c.second);
        EXPECT_EQ(editor.GameTokenAllowedToBeBuilt(c.type), before);
    }
    // The same set; a kind taken out and put back is drawn last.
    EXPECT_EQ(flow->GetLevelData()->GameTokensToChooseFrom,
              (std::vector<Type>{Type::Hexa, Type::Triangle, Type::Square}));

    // Isolation starts disabled, so the first toggle enables it and the second brings the start
    // state back.
    for (const char* text : {"Isolated Tokens Enabled", "Isolated Tokens Disabled"}) {
        editor.ToggleIsolatedTokensEnabled();
        EXPECT_EQ(editor.IsolatedControlText()->Content, text);
    }
}

// Enter in the width goes on to the height, Enter in the height makes the board; focus lost by a click
// elsewhere makes none.
TEST_F(EditorTest, EnterInTheSizeFieldsMakesTheEmptyLevel) {
    UI::Editor& editor = F12IntoEditor();
    Enter(editor.EmptySizeX(), "5");
    editor.EmptySizeX()->OnSubmit();
    EXPECT_TRUE(editor.EmptySizeY()->IsFocused());
    Enter(editor.EmptySizeY(), "3");
    // Leaving the field must not count as submitting it: the width stays 6 although both fields
    // already hold a valid size of 5 by 3.
    editor.EmptySizeY()->DeactivateInputField();
    EXPECT_EQ(flow->Frames().LengthX, 6);
    editor.EmptySizeY()->ActivateInputField();
    editor.EmptySizeY()->OnSubmit();
    EXPECT_EQ(flow->Frames().LengthX, 5);
    EXPECT_EQ(flow->Frames().LengthZ, 3);
    EXPECT_EQ(editor.EmptySizeX()->Content, "5");
}

TEST_F(EditorTest, SwitchingInAfterThreeMovesCountsThemAndEveryRoundAfter) {
    // The first two cells of the row hold equal tokens, so the same move can be repeated without
    // changing the board. Each one costs a round: 20 - 3 = 17.
    for (int i = 0; i < 3; ++i) Move(0, 0);
    ASSERT_EQ(flow->GetLevelData()->Round, 17);
    UI::Editor& editor = F12IntoEditor();
    // The count covers rounds played before the editor was opened, here 20 - 17 = 3. It goes on
    // with moves made inside the editor and returns to 0 on a load.
    EXPECT_EQ(editor.RoundCounterText()->Content, "Rounds since load: 3");
    Move(0, 0);
    EXPECT_EQ(editor.RoundCounterText()->Content, "Rounds since load: 4");
    editor.LevelName()->Content = "blocks";
    editor.Load();
    EXPECT_EQ(editor.RoundCounterText()->Content, "Rounds since load: 0");
}

// A board made in the editor goes to the game and comes back as it was made, with the editor's choices.
TEST_F(EditorTest, F12BothWaysKeepsTheEditedLevel) {
    UI::Editor& editor = F12IntoEditor();
    editor.EmptySizeX()->Content = "3";
    editor.EmptySizeY()->Content = "2";
    editor.CreateEmptyLevel();
    editor.ChangeTokenTypeForChange(Type::Circle);
    // Half of the 3 by 2 board becomes circles, and the three cells of the other row stay
    // PlaygroundReducer. Both counts are checked after the way back.
    for (int x = 0; x < 3; ++x) flow->ChangeTokenTypeAtFrame(flow->Frames().Frame(x, 0));
    editor.ToggleGameTokenAllowedToBeBuilt(Type::Square);
    editor.ToggleIsolatedTokensEnabled();

    // Not a level yet: the switch is refused and the editor says why.
    actions->SwapActionControllers();
    EXPECT_EQ(&flow->Current(), &editor);
    EXPECT_EQ(editor.Status()->Content, "ERROR: Level has to have exactly 3 stars");

    // The stars are set on the tokens themselves, past the flow, so MarkLevelEdited has to follow
    // before the switch.
    for (int x = 0; x < 3; ++x) flow->Frames().TokenAt(x, 0)->ToggleStarToken();
    flow->MarkLevelEdited();
    actions->SwapActionControllers();
    ASSERT_EQ(&flow->Current(), flow->LevelUI().LevelScreen());
    RunAnimations();
    EXPECT_TRUE(flow->InGame());
    EXPECT_EQ(TokensOf(Type::Circle), 3);
    EXPECT_EQ(flow->GetLevelData()->StarsLeft, 3);

    actions->SwapActionControllers();
    // The same editor object comes back, so the reference taken at the start is still good and its
    // selection and switches have survived.
    EXPECT_EQ(&flow->Current(), &editor);
    EXPECT_EQ(flow->Frames().LengthX, 3);
    EXPECT_EQ(TokensOf(Type::Circle), 3);
    EXPECT_EQ(TokensOf(Type::PlaygroundReducer), 3);
    EXPECT_EQ(editor.GetSelectedTokenType(), Type::Circle);
    EXPECT_EQ(editor.TokenBuilderButton(Type::Square)->Color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(editor.IsolatedControlText()->Content, "Isolated Tokens Enabled");
}

TEST_F(EditorTest, ASaveThatFailsOnDiskSaysSoAndKeepsTheOldFile) {
    UI::Editor& editor = F12IntoEditor();
    const std::string before = Read("blocks");
    // A folder where the temporary file would go makes the write fail (root ignores read-only folders).
    fs::create_directories(folder / "Levels" / "blocks.bytes.tmp");
    editor.ChangeTokenTypeForChange(Type::Circle);
    // The saved board has no circles, so this edit makes the new content differ from the old. If
    // the file were overwritten, the comparison at the end would show it.
    flow->ChangeTokenTypeAtFrame(flow->Frames().Frame(0, 5));
    editor.LevelName()->Content = "blocks";
    editor.Save();
    // Asking rfind to search from position 0 tests for a prefix. The rest of the message is left
    // open and printed if the check fails.
    EXPECT_EQ(editor.Status()->Content.rfind("ERROR: ", 0), 0u) << editor.Status()->Content;
    EXPECT_EQ(Read("blocks"), before);
}

}  // namespace
