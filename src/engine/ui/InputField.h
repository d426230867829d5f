#pragma once
// A one-line text entry: focused by a click on it or from code, takes UTF-8 typing through SDL text input,
// Backspace removes the last character, a caret of caretWidth canvas units blinks after the text,
// characterLimit caps the length in characters (0: none), and onEndEdit fires on Enter or when focus is
// lost. Shows its text through textComponent. Owned by its scene object.
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

class InputField : public Selectable {
public:
    std::string Content;
    int CharacterLimit = 0;
    int CaretWidth = 1;
    Text* TextComponent = nullptr;
    std::function<void(const std::string&)> OnEndEdit;
    std::function<void(const std::string&)> OnValueChanged;

    ~InputField() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const { return _focused; }

    // Typing, as SDL delivers it (also for tests): UTF-8 text, Backspace, Enter.
    void OnTextInput(const char* utf8);
    void OnBackspace();
    void OnSubmit();

    void OnPointerDown() override;

    static InputField* Focused() { return _focusedField; }

private:
    void Refresh();

    static inline InputField* _focusedField = nullptr;
    bool _focused = false;
    float _blink = 0;
    engine::SceneObject* _caret = nullptr;
    Image* _caretImage = nullptr;
    std::string _shown;
};

}  // namespace engine
