#pragma once
// A one-line text entry. A tap focuses it (and a tap anywhere else ends the edit); while
// focused it takes the typed text (Input::inputString, backspace, return), filtered by its
// content type, and shows a blinking caret. onValueChanged fires on every change, onEndEdit
// when the edit ends (return, or focus lost). Setting the text from code fires
// onValueChanged as typing does; SetTextWithoutNotify is quiet.
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace bh {

template <class T>
class TypeBuilder;

class InputField final : public Selectable, public IPointerClickHandler {
    BH_TYPE(InputField, Selectable)
public:
    // Numbered as the usual engines number them, so content reads the same.
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;        // 0: none
    float caretBlinkRate = 0.85f;  // blinks a second
    float caretWidth = 3;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Whether `c` may be appended to `current` under `type` (the rules the field applies to
    // typed text).
    static bool Accepts(ContentType type, const std::string& current, char32_t c);

    // Typed text for this frame, called by the interface system while focused.
    void ProcessKeyboard(const std::string& typed, bool backspace, bool enter);
    void OnPointerClick(PointerEventData& e) override;
    void OnUiTick(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterFields(TypeBuilder<InputField>& b);

private:
    friend class UiSystem;
    void Filtered(const std::string& in, std::string& out) const;
    void Apply(std::string next, bool notify);
    void UpdateDisplay();
    void FocusLost();
    std::string text_;
    float blink_ = 0;
};

}  // namespace bh
