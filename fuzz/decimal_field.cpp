// The decimal field parser: UiArgument::AsFloat and AsInt, which turn text into the number a
// bound method gets. Text reaches them two ways, and both are fuzzed: what the player types
// into an InputField (filtered as a decimal or a whole number, then handed on by onEndEdit)
// and the fixed arguments scene bindings store as text (through the real binding call).
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiArgument.h"
#include "engine/ui/UiEvent.h"
#include "fuzz/FuzzSupport.h"

namespace {

bh::InputField* g_decimal = nullptr;
bh::InputField* g_whole = nullptr;
bh::GameObject* g_target = nullptr;

bh::InputField* MakeField(const char* name, bh::InputField::ContentType type) {
    bh::GameObject* go = bh::GameObject::Create(name);
    go->AddComponent<bh::RectTransform>();
    auto* field = go->AddComponent<bh::InputField>();
    field->contentType = type;
    return field;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What the decimal filter promises: an optional leading '-', digits, at most one '.'.
bool IsDecimalShape(const std::string& s) {
    bool point = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '-' && i == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) return false;
    }
    return true;
}

bool IsWholeShape(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (!(IsDigit(s[i]) || (s[i] == '-' && i == 0))) return false;
    }
    return true;
}

// The value a bound float method gets for `text` must be finite, and close to the decimal the
// text spells whenever that fits in a float.
void CheckFloat(const std::string& text) {
    const float f = bh::UiArgument::Of(text).AsFloat();
    BH_FUZZ_EXPECT(std::isfinite(f), "'" + text + "' gives a finite number");
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        return;
    }
    const double tolerance = std::fabs(v) * 1e-6 + 1e-37;
    BH_FUZZ_EXPECT(std::fabs(static_cast<double>(f) - v) <= tolerance,
                   "'" + text + "' reads as " + std::to_string(f));
}

// A whole number within int's range reaches an int method exactly, and a float method as the
// same value while floats hold it exactly.
void CheckWhole(const std::string& text) {
    const bh::UiArgument arg = bh::UiArgument::Of(text);
    const int i = arg.AsInt();
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Only text that is a whole number and nothing else ("1e3" is not one).
    if (end == text.c_str() || end != text.c_str() + text.size() || errno == ERANGE ||
        v < INT_MIN || v > INT_MAX) {
        return;
    }
    BH_FUZZ_EXPECT(i == v, "'" + text + "' reaches an int method as " + std::to_string(i));
    if (v > -(1LL << 24) && v < (1LL << 24)) {
        BH_FUZZ_EXPECT(arg.AsFloat() == static_cast<float>(v),
                       "'" + text + "' reaches a float method as the same value");
    }
}

// A binding whose stored argument is `text`, called as an event would call it.
void CallBound(const char* method, const std::string& text) {
    bh::UiBinding binding;
    binding.target = g_target;
    binding.type = "FuzzProbe";
    binding.method = method;
    binding.argument = text;
    BH_FUZZ_EXPECT(bh::detail::CallBinding(binding, bh::UiArgument::None()),
                   std::string("the binding reaches FuzzProbe.") + method);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bh::fuzz::Setup(bh::fuzz::Content::Repository);
    g_decimal = MakeField("Decimal", bh::InputField::ContentType::DecimalNumber);
    g_whole = MakeField("Whole", bh::InputField::ContentType::IntegerNumber);
    g_target = bh::GameObject::Create("Target");
    const bh::TypeInfo* probe = bh::TypeRegistry::Find("FuzzProbe");
    if (!probe || !g_target->AddComponent(*probe)) bh::fuzz::Broken("no FuzzProbe component");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(bh::fuzz::AsText(data, size));

    // Stored as text in a binding: whatever the text, the method gets a sane value.
    CheckFloat(text);
    CheckWhole(text);
    bh::UiArgument::Of(text).AsBool();
    if (!text.empty()) {
        CallBound("SetSpeed", text);
        BH_FUZZ_EXPECT(bh::fuzz::Probe().speed == bh::UiArgument::Of(text).AsFloat(),
                       "the bound float method gets what AsFloat reads");
        CallBound("SetCount", text);
        BH_FUZZ_EXPECT(bh::fuzz::Probe().count == bh::UiArgument::Of(text).AsInt(),
                       "the bound int method gets what AsInt reads");
    }

    // Typed by the player: the field keeps only what its content type allows.
    g_decimal->SetTextWithoutNotify(text);
    const std::string decimal = g_decimal->text();
    BH_FUZZ_EXPECT(IsDecimalShape(decimal), "the decimal field holds '" + decimal + "'");
    g_decimal->SetTextWithoutNotify(decimal);
    BH_FUZZ_EXPECT(g_decimal->text() == decimal, "filtering '" + decimal + "' keeps it");
    CheckFloat(decimal);

    g_whole->SetTextWithoutNotify(text);
    const std::string whole = g_whole->text();
    BH_FUZZ_EXPECT(IsWholeShape(whole), "the whole-number field holds '" + whole + "'");
    CheckWhole(whole);
    CheckFloat(whole);

    // A number event (a slider's value) handed to an int method is rounded, never UB.
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str()) {
        const bh::UiArgument arg = bh::UiArgument::Number(number);
        arg.AsInt();
        arg.AsBool();
    }
    return 0;
}
