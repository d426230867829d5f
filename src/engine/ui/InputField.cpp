/*
 * Edits a line of text at its end while the field has the focus. A press calls ActivateInputField;
 * from then on Update feeds in the frame's typed text, Backspace and Return, copies Content to the
 * text component and places the blinking caret. The static _focusedField is shared by all fields,
 * so one at most holds the focus, and SDL text input is started and stopped along with it.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::Awake() {
    Selectable::Awake();
}

InputField::~InputField() {
    if (_focusedField == this) _focusedField = nullptr;
}

// Gives up the focus without calling OnEndEdit, since the field is going away.
void InputField::OnDestroy() {
    if (_focusedField == this) {
        _focusedField = nullptr;
        SDL_StopTextInput();
    }
}

void InputField::ActivateInputField() {
    if (_focused) return;
    // The old field must finish first: its SDL_StopTextInput would otherwise switch off the input
    // started below.
    if (_focusedField && _focusedField != this) _focusedField->DeactivateInputField();
    _focused = true;
    _focusedField = this;
    if (!_caret) {
        // Made on first focus, after the field's own children, so it draws over the text.
        _caret = SceneObject::Create("Caret", &SceneObject());
        _caret->Layer = SceneObject().Layer;
        _caretImage = _caret->AddComponent<Image>();
        _caretImage->RaycastTarget = false;
        _caret->SetActive(false);
    }
    _blink = 0;
    SDL_StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    if (_focusedField == this) {
        _focusedField = nullptr;
        SDL_StopTextInput();
    }
    Refresh();
    // Runs last, so the handler finds the field unfocused and its text up to date.
    if (OnEndEdit) OnEndEdit(Content);
}

void InputField::OnPointerDown() {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnTextInput(const char* utf8) {
    if (!_focused || !utf8) return;
    std::string_view typed(utf8);
    size_t count = Utf8::Count(Content);
    for (size_t pos = 0; pos < typed.size();) {
        uint32_t cp = Utf8::Next(typed, pos);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters are not text
        // The limit counts code points, not bytes: with limit 3 and "ab" present, typing "cde"
        // leaves "abc".
        if (CharacterLimit > 0 && count >= size_t(CharacterLimit)) break;
        Utf8::Append(Content, cp);
        ++count;
    }
    Refresh();
    if (OnValueChanged) OnValueChanged(Content);
}

void InputField::OnBackspace() {
    if (!_focused || Content.empty()) return;
    Utf8::PopBack(Content);
    Refresh();
    if (OnValueChanged) OnValueChanged(Content);
}

void InputField::OnSubmit() {
    if (_focused) DeactivateInputField();
}

void InputField::Refresh() {
    if (TextComponent && TextComponent->Content != Content) TextComponent->SetText(Content);
    // Restarts the blink, so the caret is visible right after an edit.
    _blink = 0;
}

void InputField::Update() {
    if (_focused) {
        // Typed text is taken before Return, so characters arriving in the same frame are part of
        // what OnEndEdit receives.
        if (!Input::TextInputThisFrame().empty()) OnTextInput(Input::TextInputThisFrame().c_str());
        if (Input::GetKeyDownOrRepeat(KeyCode::Backspace)) OnBackspace();
        if (Input::GetKeyDown(KeyCode::Return)) OnSubmit();
    }
    // Text set from code shows at once, as typing does.
    if (TextComponent && TextComponent->Content != Content) TextComponent->SetText(Content);
    // Text set from code skips the check in OnTextInput, so it is cut here while focused, without
    // calling OnValueChanged.
    if (_focused && CharacterLimit > 0 && Utf8::Count(Content) > size_t(CharacterLimit)) {
        while (Utf8::Count(Content) > size_t(CharacterLimit)) Utf8::PopBack(Content);
        Refresh();
    }
    if (!_caret) return;
    _blink += Time::UnscaledDeltaTime();
    // Shown in the first half of each second: at 1.3 it is visible, at 1.7 hidden.
    bool show = _focused && std::fmod(_blink, 1.0f) < 0.5f;
    _caret->SetActive(show);
    if (!show || !TextComponent) return;
    LayoutRect* caretRect = _caretImage->LayoutRect();
    LayoutRect* textRect = TextComponent->LayoutRect();
    if (!caretRect || !textRect) return;
    if (TextComponent->Color != _caretImage->Color) _caretImage->Color = TextComponent->Color;
    // After the last character of a one-line text, at the text's vertical centre.
    Rect r = textRect->Rect();
    // Text wider than its rectangle leaves the caret at the edge instead of outside.
    float width = std::min(TextComponent->PreferredWidth(), r.Width);
    float x;
    switch (TextComponent->Alignment) {
        case Text::TextAnchor::UpperCenter:
        case Text::TextAnchor::MiddleCenter:
        case Text::TextAnchor::LowerCenter:
            // Centred text reaches half its width to each side: 60 wide around 0 ends at 30.
            x = r.Center().X + width / 2;
            break;
        case Text::TextAnchor::UpperRight:
        case Text::TextAnchor::MiddleRight:
        case Text::TextAnchor::LowerRight:
            x = r.XMax();
            break;
        default:
            x = r.XMin() + width;
            break;
    }
    // The text may be moved or scaled within the field, so the point goes through world space into
    // the field's own coordinates.
    Vector3 world = TextComponent->Transform().TransformPoint({x, r.Center().Y, 0});
    Vector3 local = Transform().InverseTransformPoint(world);
    caretRect->AnchorMin = caretRect->AnchorMax = {0.5f, 0.5f};
    // The left edge is the pivot, so a wider caret grows away from the text.
    caretRect->Pivot = {0, 0.5f};
    caretRect->SizeDelta = {float(std::max(1, CaretWidth)), float(TextComponent->FontSize) * 1.1f};
    LayoutRect* own = SceneObject().GetComponent<LayoutRect>();
    Vector2 center = own ? own->CachedRect().Center() : Vector2{};
    // The anchors are at the field's centre, so the position is counted from there: local x 130 in
    // a field centred at 100 gives 30.
    caretRect->AnchoredPosition = Vector2{local.X, local.Y} - center;
}

}  // namespace engine
