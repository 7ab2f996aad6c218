#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/UiEventCodec.h"
#include "engine/ui/UiSystem.h"

namespace bh {

void InputField::RegisterFields(TypeBuilder<InputField>& b) {
    b.Field("text", &InputField::text_);
    b.Field("textComponent", &InputField::textComponent);
    b.Field("placeholder", &InputField::placeholder);
    b.Field("contentType", &InputField::contentType);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("caretBlinkRate", &InputField::caretBlinkRate);
    b.Field("caretWidth", &InputField::caretWidth);
    b.Field("caretColor", &InputField::caretColor);
    b.Field("onValueChanged", &InputField::onValueChanged);
    b.Field("onEndEdit", &InputField::onEndEdit);
}

BH_REFLECT(InputField) {
    InputField::RegisterFields(b);
}

namespace {

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool InputField::Accepts(ContentType type, const std::string& current, char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter a field
    switch (type) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == '-') return current.empty();
            if (c == '.' || c == ',') return current.find('.') == std::string::npos;
            return false;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            return c != '\t' && !IsDigit(c);
        case ContentType::EmailAddress:
            return c != ' ';
        default:
            return true;
    }
}

void InputField::Filtered(const std::string& in, std::string& out) const {
    out.clear();
    size_t count = 0;
    size_t pos = 0;
    while (pos < in.size()) {
        char32_t c = utf8::Next(in, pos);
        if (!Accepts(contentType, out, c)) continue;
        if (contentType == ContentType::DecimalNumber && c == ',') c = '.';
        if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
        utf8::Append(out, c);
        ++count;
    }
}

void InputField::SetText(const std::string& t) {
    std::string next;
    Filtered(t, next);
    Apply(std::move(next), true);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    std::string next;
    Filtered(t, next);
    Apply(std::move(next), false);
}

void InputField::Apply(std::string next, bool notify) {
    if (next == text_) {
        UpdateDisplay();
        return;
    }
    text_ = std::move(next);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get()) {
        if (contentType == ContentType::Password) {
            t->text.assign(utf8::CountCodePoints(text_), '*');
        } else {
            t->text = text_;
        }
    }
    if (Graphic* p = placeholder.get()) p->SetFade(text_.empty() ? 1.0f : 0.0f);
}

bool InputField::isFocused() const {
    const UiSystem* s = UiSystem::Find();
    return s && s->focusedField() == this;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    UiSystem::Get().SetFocus(this);
    blink_ = 0;
}

void InputField::DeactivateInputField() {
    if (isFocused()) UiSystem::Get().SetFocus(nullptr);
}

void InputField::FocusLost() {
    if (Text* t = textComponent.get()) t->SetCaret(false, caretColor, caretWidth);
    onEndEdit.Invoke(text_);
}

void InputField::ProcessKeyboard(const std::string& typed, bool backspace, bool enter) {
    std::string next = text_;
    size_t count = utf8::CountCodePoints(next);
    if (backspace && !next.empty()) {
        next.erase(utf8::PreviousBoundary(next, next.size()));
        --count;
    }
    size_t pos = 0;
    while (pos < typed.size()) {
        char32_t c = utf8::Next(typed, pos);
        if (c == '\n' || c == '\r') continue;
        if (!Accepts(contentType, next, c)) continue;
        if (contentType == ContentType::DecimalNumber && c == ',') c = '.';
        if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
        utf8::Append(next, c);
        ++count;
    }
    if (next != text_) {
        blink_ = 0;
        Apply(std::move(next), true);
    }
    if (enter) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnUiTick(float dt) {
    Selectable::OnUiTick(dt);
    Text* t = textComponent.get();
    if (!t) return;
    if (!isFocused()) {
        t->SetCaret(false, caretColor, caretWidth);
        return;
    }
    blink_ += dt;
    const bool on = caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
    t->SetCaret(on, caretColor, caretWidth);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    std::string filtered;
    Filtered(text_, filtered);
    text_ = std::move(filtered);
    UpdateDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace bh
