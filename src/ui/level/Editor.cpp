/*
 * Builds the level editor's panel in code and keeps its controls in step with the level being
 * edited. The constructor lays out rows of buttons and input fields whose callbacks lead into the
 * methods below; these change the shared level data or ask the level controller to load, save or
 * create a board. The controller reports back through LevelLoaded, which fetches the level data
 * pointer again and refreshes the controls from it. That pointer can be null, so the methods that
 * read it test it first. Edits made directly to the level data are followed by MarkLevelEdited.
 */
#include "ui/level/Editor.h"

#include <charconv>
#include <memory>

#include "animation/CustomAnimator.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/SpriteManager.h"
#include "ui/level/MessageData.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

namespace {

constexpr float RowHeight = 100;
// Blue marks the kind picked for painting. Green and red tell whether the level may refill from a
// kind.
constexpr Color Blue{0, 0, 1, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};

LayoutRect* RectOf(SceneObject& obj) {
    return obj.GetComponent<LayoutRect>();
}

// A zero-height line across the screen, offset from the top, that a row of controls hangs below.
Transform* CreateRowLine(UIFactory& factory, Transform* canvas, const std::string& name, float y) {
    SceneObject& row = factory.CreateContainer(canvas, name)->SceneObject();
    LayoutRect* rect = RectOf(row);
    rect->AnchorMin = {0, 1};
    rect->AnchorMax = {1, 1};
    rect->SizeDelta = {0, 0};
    // A negative y lies below the top of the screen. The rows used here sit at -50 and -200: with
    // RowHeight 100 the first covers -50 to -150, which leaves a gap of 50 before the second.
    rect->AnchoredPosition = {0, y};
    return &row.Transform();
}

// Hangs below its row line between two fractions of the screen width.
void LayOutInRow(LayoutRect* rect, Vector2 horizontalAnchors) {
    // X is the left edge and Y the right edge, both as fractions of the width. {0.5, 0.72} gives a
    // control that starts in the middle and takes 22% of the row.
    rect->AnchorMin = {horizontalAnchors.X, 1};
    rect->AnchorMax = {horizontalAnchors.Y, 1};
    // With the pivot on the top edge, the height extends downwards from the line. The zero width
    // in SizeDelta means exactly as wide as the anchors.
    rect->Pivot = {0.5f, 1};
    rect->SizeDelta = {0, RowHeight};
    rect->AnchoredPosition = {0, 0};
}

// The name serves twice, as the scene object's name and as the label the designer reads.
void CreateButton(UIFactory& factory, Transform* container, const std::string& name,
                  Vector2 horizontalAnchors, std::function<void()> action) {
    SceneObject* obj = factory.PrepareImage(container, name, {0, 0, 0});
    obj->GetComponent<Image>()->Color = Color::White();
    LayOutInRow(RectOf(*obj), horizontalAnchors);
    Text* label = factory.PrepareFittedText(&obj->Transform(), name, 75);
    label->Color = Color::Black();
    factory.MakeButton(obj, std::move(action));
}

InputField* CreateInputField(UIFactory& factory, Transform* container, const std::string& name,
                             Vector2 horizontalAnchors, const std::string& value,
                             Text::TextAnchor alignment) {
    SceneObject* obj = factory.PrepareImage(container, name, {0, 0, 0});
    auto* image = obj->GetComponent<Image>();
    image->Color = Color::Black();
    // The field has to receive pointer hits itself, as a click on it is what starts an edit.
    image->RaycastTarget = true;
    LayOutInRow(RectOf(*obj), horizontalAnchors);
    // Anchors from {0, 0} to {1, 1} stretch the text over the field, so it follows the width given
    // by horizontalAnchors.
    Text* text = factory.PrepareText(&obj->Transform(), "Text", 75, {0, 0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                     Color::White());
    text->SceneObject().Name = "Text";
    // A little inset, so the first letter does not touch the field's edge.
    RectOf(text->SceneObject())->SizeDelta = {-30, 0};
    text->Font = Config::TextFont();
    // A level name longer than the field runs on in one line instead of wrapping out of the row's
    // height.
    text->HorizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text->VerticalOverflow = Text::VerticalWrapMode::Overflow;
    text->Alignment = alignment;
    auto* field = obj->AddComponent<InputField>();
    field->TextComponent = text;
    field->CaretWidth = 5;
    // Both get the start value: Content is what the editor reads back later, and the Text is what
    // is drawn.
    field->Content = value;
    text->SetText(value);
    return field;
}

// A size field's text as a board size; 0 (refused) when it is not a number or not 1 to 8.
int ReadSize(const std::string& text) {
    int16_t value = 0;
    // The parse must consume the whole string. "4x" stops early and is refused by the end check,
    // an empty string or a leading space is an invalid argument, and "40000" is out of range for
    // int16_t.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    // "8" gives 8, while "0", "9" and "-3" parse as numbers and still give 0. Callers can
    // therefore use 0 as the one sign of bad input.
    return value >= 1 && value <= Config::MaxSize ? value : 0;
}

}  // namespace

// The controls are built first and coloured last, because the closing calls write to buttons and
// texts that the Build methods create. The level data may still be null here; the refill buttons
// then start red and the isolated tokens text reads as disabled.
Editor::Editor(UIFactory& factory, LevelController* levelController)
    : _levelController(levelController),
      _animator(levelController->Animator()),
      _spriteManager(&SpriteManager::GetInstance()),
      _levelData(levelController->GetLevelData()) {
    _container = factory.CreateCanvas("Editor");
    // In the interface camera's band, like the level screen, so that it lays out over the board's band
    // on every screen shape rather than across a desktop's full width.
    if (auto* c = _container->SceneObject().GetComponent<engine::Canvas>()) {
        c->RenderMode = engine::Canvas::RenderModeEnum::ScreenSpaceCamera;
        c->WorldCamera = Config::GuiCamera;
        c->PlaneDistance = 10;
    }
    Transform* canvas = &_container->SceneObject().Transform();
    BuildLoadSave(factory, canvas);
    BuildEmptyControl(factory, canvas);
    BuildIsolatedControl(factory, canvas);
    // Both rows come from the same builder and differ in place and click handler. The paint row
    // takes 10% to 15% of the screen height, just above the refill row at 4% to 9%.
    _tokenButtons = BuildTokenRow(factory, canvas, "Tokens", 0.1f, 0.15f, &Editor::ChangeTokenTypeForChange);
    _tokenBuilderButtons =
        BuildTokenRow(factory, canvas, "Builders", 0.04f, 0.09f, &Editor::ToggleGameTokenAllowedToBeBuilt);
    BuildRoundCounter(factory, canvas);
    SetRoundCounter(1);
    TokenButton(_tokenTypeForChange)->Color = Blue;
    UpdateGameTokenBuilderButtons();
    UpdateIsolatedTokensControl();
}

Editor::~Editor() = default;

void Editor::BuildLoadSave(UIFactory& factory, Transform* canvas) {
    Transform* row = CreateRowLine(factory, canvas, "LoadSave", -50);
    _levelName =
        CreateInputField(factory, row, "Input", {0.05f, 0.48f}, "level00", Text::TextAnchor::MiddleLeft);
    _status = factory.PrepareFittedText(row, "", 70);
    _status->SceneObject().Name = "Status";
    RectOf(_status->SceneObject())->AnchoredPosition = {0, -400};
    // The callbacks hold a plain pointer to this editor, so it must live as long as its buttons
    // can be clicked.
    CreateButton(factory, row, "Load", {0.5f, 0.72f}, [this] { Load(); });
    CreateButton(factory, row, "Save", {0.73f, 0.95f}, [this] { Save(); });
}

void Editor::BuildEmptyControl(UIFactory& factory, Transform* canvas) {
    Transform* row = CreateRowLine(factory, canvas, "EmptyControl", -200);
    _emptySizeX = CreateInputField(factory, row, "SizeX", {0.3f, 0.38f}, "4", Text::TextAnchor::MiddleCenter);
    _emptySizeY =
        CreateInputField(factory, row, "SizeY", {0.41f, 0.49f}, "4", Text::TextAnchor::MiddleCenter);
    // One digit is enough for a size up to 8. The limit does not replace the check in ReadSize,
    // since 0 and 9 can still be typed.
    _emptySizeX->CharacterLimit = 1;
    _emptySizeY->CharacterLimit = 1;
    // Enter in the width moves on to the height; Enter in the height makes the board. A click elsewhere
    // also ends an edit, but must not make a board: the click may be "Load", and the board on screen
    // would be replaced first.
    _emptySizeX->OnEnter = [this](const std::string&) { _emptySizeY->ActivateInputField(); };
    _emptySizeY->OnEnter = [this](const std::string&) { CreateEmptyLevel(); };
    CreateButton(factory, row, "Create Empty", {0.51f, 0.8f}, [this] { CreateEmptyLevel(); });
}

// The image has no sprite and a clear colour: it serves as the click area behind the text. Its
// size is set later by UpdateIsolatedTokensControl, once the text is known.
void Editor::BuildIsolatedControl(UIFactory& factory, Transform* canvas) {
    SceneObject* obj =
        factory.PrepareImage(canvas, "Isolated", {0, 500, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, nullptr);
    obj->GetComponent<Image>()->Color = Color::Clear();
    _isolatedControlText = factory.PrepareFittedText(&obj->Transform(), "Isolated Tokens Disabled", 80);
    factory.MakeButton(obj, [this] { ToggleIsolatedTokensEnabled(); });
}

// Returns the images indexed by the numeric value of their kind, which TokenButton and
// TokenBuilderButton rely on for their lookups.
Editor::TokenRow Editor::BuildTokenRow(UIFactory& factory, Transform* canvas, const char* name, float bottom,
                                       float top, void (Editor::*click)(GameToken::TypeEnum)) {
    SceneObject& row = factory.CreateContainer(canvas, name)->SceneObject();
    LayoutRect* rect = RectOf(row);
    rect->AnchorMin = {0.02f, bottom};
    rect->AnchorMax = {0.98f, top};
    rect->SizeDelta = {0, 0};
    TokenRow buttons{};
    const float n = float(TokenTypeCount);
    for (int i = 0; i < TokenTypeCount; ++i) {
        auto type = GameToken::TypeEnum(i);
        // Each kind gets an equal share of the row. With four kinds, for example, index 1 would
        // span 1/4 to 2/4 of the width.
        SceneObject* obj = factory.PrepareImage(
            &row.Transform(), "token" + std::string(GameTokenTypeNames[size_t(i)]), {0, 0, 0},
            {float(i) / n, 0}, {float(i + 1) / n, 1}, {0.5f, 0.5f}, _spriteManager->GetTokenSprite(type));
        LayoutRect* cell = RectOf(*obj);
        cell->SizeDelta = {0, 0};
        cell->AnchoredPosition = {0, 0};
        buttons[size_t(i)] = obj->GetComponent<Image>();
        buttons[size_t(i)]->Color = Color::White();
        // The kind and the handler are captured by value, because both are locals that are gone
        // when the click comes.
        factory.MakeButton(obj, [this, click, type] { (this->*click)(type); });
    }
    return buttons;
}

void Editor::BuildRoundCounter(UIFactory& factory, Transform* canvas) {
    _roundCounter = factory.PrepareText(canvas, "RoundCounter", 80, {0, 600, 0}, {0.5f, 0}, {0.5f, 0},
                                        {0.5f, 0}, Color::Black());
    RectOf(_roundCounter->SceneObject())->SizeDelta = {1400, 100};
    _roundCounter->HorizontalOverflow = Text::HorizontalWrapMode::Overflow;
    _roundCounter->VerticalOverflow = Text::VerticalWrapMode::Overflow;
}

// Writes the text alone and leaves _roundsSinceLoad untouched; callers keep the two in step.
void Editor::SetRoundCounter(int round) {
    _roundCounter->SetText("Rounds since load: " + std::to_string(round));
}

void Editor::SetStatus(const std::string& text) {
    _status->SetText(text);
}

void Editor::ChangeTokenTypeForChange(GameToken::TypeEnum type) {
    // The old button must lose its colour before the field is overwritten, or it could no longer
    // be found. Picking the same kind again turns it white and then blue, so it stays marked.
    TokenButton(_tokenTypeForChange)->Color = Color::White();
    _tokenTypeForChange = type;
    TokenButton(_tokenTypeForChange)->Color = Blue;
}

bool Editor::GameTokenAllowedToBeBuilt(GameToken::TypeEnum type) const {
    return _levelData && _levelData->ChoosesFrom(type);
}

// Flips one kind in the level's refill list and recolours just that button. Without level data the
// click does nothing.
void Editor::ToggleGameTokenAllowedToBeBuilt(GameToken::TypeEnum type) {
    if (!_levelData) return;
    if (GameTokenAllowedToBeBuilt(type)) {
        _levelData->RemoveTokenTypeToChooseFrom(type);
        TokenBuilderButton(type)->Color = Red;
    } else {
        _levelData->AddTokenTypeToChooseFrom(type);
        TokenBuilderButton(type)->Color = Green;
    }
    _levelController->MarkLevelEdited();
}

// Recolours the whole row from the level data, which is needed after a load because the new level
// brings its own refill list.
void Editor::UpdateGameTokenBuilderButtons() {
    for (int i = 0; i < TokenTypeCount; ++i) {
        auto type = GameToken::TypeEnum(i);
        TokenBuilderButton(type)->Color = GameTokenAllowedToBeBuilt(type) ? Green : Red;
    }
}

bool Editor::IsolatedTokensEnabled() const {
    return _levelData && _levelData->IsolatedTokensEnabled;
}

void Editor::ToggleIsolatedTokensEnabled() {
    if (!_levelData) return;
    // The level is changed before the text is refreshed, as UpdateIsolatedTokensControl reads the
    // flag back from it.
    _levelData->IsolatedTokensEnabled = !_levelData->IsolatedTokensEnabled;
    _levelController->MarkLevelEdited();
    UpdateIsolatedTokensControl();
}

void Editor::UpdateIsolatedTokensControl() {
    _isolatedControlText->SetText(IsolatedTokensEnabled() ? "Isolated Tokens Enabled"
                                                          : "Isolated Tokens Disabled");
    // The transparent button is as large as its text, so the whole text takes the click.
    RectOf(_isolatedControlText->SceneObject().Transform().Parent()->SceneObject())->SizeDelta = {
        _isolatedControlText->PreferredWidth(), _isolatedControlText->PreferredHeight()};
}

// Replaces the board with an empty one that keeps the current refill kinds and isolated tokens
// setting. Both sizes are checked before the controller is called, so bad input leaves the present
// board alone.
void Editor::CreateEmptyLevel() {
    const int sizeX = ReadSize(_emptySizeX->Content);
    const int sizeY = ReadSize(_emptySizeY->Content);
    if (sizeX == 0 || sizeY == 0) {
        SetStatus("ERROR: Dimensions have to be within 0-8");
        return;
    }
    const bool isolated = IsolatedTokensEnabled();
    std::vector<GameToken::TypeEnum> kinds;
    // The list is copied, so the call below does not depend on the old level data staying alive
    // while a new level is made.
    if (_levelData) kinds = _levelData->GameTokensToChooseFrom;
    _levelController->CreateEmptyLevel(sizeX, sizeY, isolated, kinds);
}

void Editor::Load() {
    const std::string name = _levelName->Content;
    // A name without a file must not cost the designer the board on screen.
    if (!_levelController->LevelFileExists(name)) {
        LevelFileNotFound();
        return;
    }
    _levelController->LoadLevel(
        std::make_unique<LevelData>(name, int16_t(20), IsolatedTokensEnabled(), "", ""), true);
    // LevelLoaded in this class just refreshes the panel, so the game has to be started here.
    // Skipping the animations afterwards brings the designer straight to the finished board.
    _levelController->StartGame();
    _animator->SkipAllAnimations();
}

void Editor::Save() {
    // SaveLevel returns the text to show, so its outcome goes to the status line as it is.
    SetStatus(_levelController->SaveLevel(_levelName->Content));
}

void Editor::Show() {
    _container->SceneObject().SetActive(true);
    // Called directly to bring the panel up to date with the level already in play. It zeroes the
    // round count, so the real count must be worked out after it: with Rounds 20 and Round 17, 3
    // rounds have been played.
    LevelLoaded(false);
    if (_levelData) _roundsSinceLoad = _levelData->Rounds - _levelData->Round;
    SetRoundCounter(_roundsSinceLoad);
    _levelController->StartGame();
    _animator->SkipAllAnimations();
}

void Editor::Hide() {
    // The focus is given up before the panel disappears, so that typing does not go on into a
    // hidden field.
    if (InputField* focused = InputField::Focused()) focused->DeactivateInputField();
    _container->SceneObject().SetActive(false);
}

void Editor::LevelFileNotFound() {
    SetStatus(_levelController->LevelFileBroken() ? "ERROR: " + _levelController->LastLoadError()
                                                  : "ERROR: Level file not found");
}

void Editor::LevelLoaded(bool) {
    // The pointer is renewed first because the updates below read through it, and the previous
    // level's data may be gone.
    _levelData = _levelController->GetLevelData();
    UpdateGameTokenBuilderButtons();
    UpdateIsolatedTokensControl();
    _roundsSinceLoad = 0;
    SetRoundCounter(0);
    _levelName->Content = _levelData ? _levelData->Name : "";
    _emptySizeX->Content = _levelData ? std::to_string(_levelData->LevelSizeX) : "";
    // The board's second dimension is named Z in the level data and shown in the field called
    // SizeY.
    _emptySizeY->Content = _levelData ? std::to_string(_levelData->LevelSizeZ) : "";
    SetStatus("");
}

void Editor::MovePlayed() {
    SetStatus("");
}

void Editor::StarEliminated(int star) {
    // The index is zero-based and shown unchanged, so the first star reads as 0.
    SetStatus("Star taken: " + std::to_string(star));
}

void Editor::UpdateRoundCounter() {
    SetRoundCounter(++_roundsSinceLoad);
}

void Editor::LevelOver(LevelOverReason reason) {
    static constexpr const char* Names[] = {"Moves", "Stars", "Rounds", "Skip"};
    const int index = int(reason);
    // The reason's numeric value picks the word, so the table must keep the enum's order: 1 gives
    // "Stars". A value outside 0 to 3 shows "?" instead of reading past the table.
    SetStatus(std::string("Level over, reason: ") + (index >= 0 && index < 4 ? Names[index] : "?"));
}

void Editor::ShowMessage(const MessageData& message, int) {
    SetStatus(message.Content());
}

void Editor::HideMessage() {
    SetStatus("");
}

}  // namespace UI
