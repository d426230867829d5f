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

void InputField::OnDestroy() {
    if (_focusedField == this) {
        _focusedField = nullptr;
        SDL_StopTextInput();
    }
}

void InputField::ActivateInputField() {
    if (_focused) return;
    if (_focusedField && _focusedField != this) _focusedField->DeactivateInputField();
    _focused = true;
    _focusedField = this;
    if (!_caret) {
        // Made on first focus, after the field's own children, so it draws over the text.
        _caret = SceneObject::Create("Caret", &gameObject());
        _caret->layer = gameObject().layer;
        _caretImage = _caret->AddComponent<Image>();
        _caretImage->raycastTarget = false;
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
    if (onEndEdit) onEndEdit(text);
}

void InputField::OnPointerDown() {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnTextInput(const char* utf8) {
    if (!_focused || !utf8) return;
    std::string_view typed(utf8);
    size_t count = Utf8::Count(text);
    for (size_t pos = 0; pos < typed.size();) {
        uint32_t cp = Utf8::Next(typed, pos);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters are not text
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        Utf8::Append(text, cp);
        ++count;
    }
    Refresh();
    if (onValueChanged) onValueChanged(text);
}

void InputField::OnBackspace() {
    if (!_focused || text.empty()) return;
    Utf8::PopBack(text);
    Refresh();
    if (onValueChanged) onValueChanged(text);
}

void InputField::OnSubmit() {
    if (_focused) DeactivateInputField();
}

void InputField::Refresh() {
    if (textComponent && textComponent->text != text) textComponent->SetText(text);
    _blink = 0;
}

void InputField::Update() {
    if (_focused) {
        if (!Input::textInputThisFrame().empty()) OnTextInput(Input::textInputThisFrame().c_str());
        if (Input::GetKeyDownOrRepeat(KeyCode::Backspace)) OnBackspace();
        if (Input::GetKeyDown(KeyCode::Return)) OnSubmit();
    }
    // Text set from code shows at once, as typing does.
    if (textComponent && textComponent->text != text) textComponent->SetText(text);
    if (_focused && characterLimit > 0 && Utf8::Count(text) > size_t(characterLimit)) {
        while (Utf8::Count(text) > size_t(characterLimit)) Utf8::PopBack(text);
        Refresh();
    }
    if (!_caret) return;
    _blink += Time::unscaledDeltaTime();
    bool show = _focused && std::fmod(_blink, 1.0f) < 0.5f;
    _caret->SetActive(show);
    if (!show || !textComponent) return;
    LayoutRect* caretRect = _caretImage->layoutRect();
    LayoutRect* textRect = textComponent->layoutRect();
    if (!caretRect || !textRect) return;
    if (textComponent->color != _caretImage->color) _caretImage->color = textComponent->color;
    // After the last character of a one-line text, at the text's vertical centre.
    Rect r = textRect->rect();
    float width = std::min(textComponent->preferredWidth(), r.width);
    float x;
    switch (textComponent->alignment) {
        case Text::TextAnchor::UpperCenter:
        case Text::TextAnchor::MiddleCenter:
        case Text::TextAnchor::LowerCenter:
            x = r.center().x + width / 2;
            break;
        case Text::TextAnchor::UpperRight:
        case Text::TextAnchor::MiddleRight:
        case Text::TextAnchor::LowerRight:
            x = r.xMax();
            break;
        default:
            x = r.xMin() + width;
            break;
    }
    Vector3 world = textComponent->transform().TransformPoint({x, r.center().y, 0});
    Vector3 local = transform().InverseTransformPoint(world);
    caretRect->anchorMin = caretRect->anchorMax = {0.5f, 0.5f};
    caretRect->pivot = {0, 0.5f};
    caretRect->sizeDelta = {float(std::max(1, caretWidth)), float(textComponent->fontSize) * 1.1f};
    LayoutRect* own = gameObject().GetComponent<LayoutRect>();
    Vector2 center = own ? own->cachedRect().center() : Vector2{};
    caretRect->anchoredPosition = Vector2{local.x, local.y} - center;
}

}  // namespace engine
