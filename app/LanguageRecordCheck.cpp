// The language records: the game loads one of them in every scene, so each must load, say
// every text, each within the room of its label, and have more than one compliment (two in a
// row are never the same), and the interface fonts must draw every character in the glyph
// forms of its language.
#include <cstdio>
#include <string>

#include "ContentCheckContext.h"
#include "engine/core/Utf8.h"
#include "engine/scene/TypeInfo.h"
#include "engine/text/FontLibrary.h"
#include "game/locale/LanguageTable.h"
#include "game/locale/LocalizateData.h"

namespace app {
namespace {

constexpr size_t kMinCompliments = 2;

// The longest text each field may hold, in characters, by the label it lands on: a button
// or tab caption, a one-line banner or prompt, or a popup's sentence. Well above what any of
// the ten languages needs (the longest, German, takes 69 for the no-video message), so they
// only stop a text pasted by mistake, which every frame that lays it out would pay for.
constexpr size_t kButtonText = 40;
constexpr size_t kLineText = 80;
constexpr size_t kMessageText = 200;

struct TextLimit {
    const char* field;
    size_t characters;
};

constexpr TextLimit kTextLimits[] = {
    {"Continue", kButtonText},
    {"NoThanksString", kButtonText},
    {"CancelString", kButtonText},
    {"CollectString", kButtonText},
    {"OpenString", kButtonText},
    {"GoshopString", kButtonText},
    {"SkinString", kButtonText},
    {"BGString", kButtonText},
    {"RandomSkinString", kButtonText},
    {"GoalString", kButtonText},   // on the finish hole, in 3D
    {"SoundString", kButtonText},  // the settings drawer's switches
    {"MusicString", kButtonText},
    {"VibrateString", kButtonText},
    {"m_clearTextList", kButtonText},
    {"TapToContinue", kLineText},
    {"SwipToStart", kLineText},
    {"YouLose", kLineText},
    {"m_clearCompleteText", kLineText},
    {"LoadingString", kLineText},
    {"UnlockedString", kLineText},
    {"SkinUnlockString", kLineText},
    {"GetskinString", kLineText},
    {"SkinBuyPopupString", kMessageText},
    {"BGBuyPopupString", kMessageText},
    {"RandomSkinPopupString", kMessageText},
    {"RandomSkinNoAdsErrorSting", kMessageText},
};

// A field the table does not know yet gets a popup's room.
size_t LimitOf(const std::string& field) {
    for (const TextLimit& l : kTextLimits) {
        if (field == l.field) return l.characters;
    }
    return kMessageText;
}

std::string TextLanguageOf(const std::string& path) {
    for (const LanguageRecord& r : LanguageTable::Records()) {
        if (path == r.path) return r.textLanguage;
    }
    return "en";
}

// "U+4E2D '中'" for each character no face can draw.
std::string Describe(const std::u32string& missing) {
    std::string out;
    for (char32_t cp : missing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        if (!out.empty()) out += ", ";
        out += std::string(code) + " '" + bh::utf8::Encode(std::u32string_view(&cp, 1)) + "'";
    }
    return out;
}

void CheckText(const std::string& text, const std::string& path, const std::string& field,
               size_t limit, const std::string& language, CheckContext& ctx) {
    if (text.empty()) {
        ctx.problems.Add(path, field, "is empty");
        return;
    }
    if (const std::string tooLong = TextTooLong(text, limit); !tooLong.empty()) {
        ctx.problems.Add(path, field, tooLong);
        return;  // its characters are not worth a look
    }
    // Compliments and titles are drawn bold; the bold faces fall back to the regular ones,
    // so what the regular faces draw is what every label can draw.
    const std::u32string missing = bh::FontLibrary::Get().FindMissing(text, language);
    if (!missing.empty()) {
        ctx.problems.Add(path, field,
                         "has characters the interface fonts cannot draw for '" + language +
                             "': " + Describe(missing));
    }
}

}  // namespace

std::vector<std::string> LanguageRecordPaths(const CheckContext&) {
    std::vector<std::string> paths;
    for (const LanguageRecord& r : LanguageTable::Records()) paths.push_back(r.path);
    return paths;
}

void CheckLanguageRecord(const bh::Object& record, const std::string& path, CheckContext& ctx) {
    const auto& data = static_cast<const LocalizateData&>(record);
    const std::string language = TextLanguageOf(path);
    // Every text field the record type has, so a field added to it is checked as well.
    for (const bh::FieldInfo& f : LocalizateData::StaticType().ownFields()) {
        if (f.kind != bh::FieldKind::String) continue;
        void* owner = const_cast<bh::Object*>(static_cast<const bh::Object*>(&data));
        CheckText(*static_cast<const std::string*>(f.address(owner)), path, f.name, LimitOf(f.name),
                  language, ctx);
    }
    const auto& compliments = data.m_clearTextList;
    if (compliments.size() < kMinCompliments) {
        ctx.problems.Add(path, "m_clearTextList",
                         "has " + std::to_string(compliments.size()) +
                             " compliments; two in a row must differ, so it needs at least " +
                             std::to_string(kMinCompliments));
    }
    for (size_t i = 0; i < compliments.size(); ++i) {
        CheckText(compliments[i], path, "m_clearTextList[" + std::to_string(i) + "]",
                  LimitOf("m_clearTextList"), language, ctx);
    }
}

}  // namespace app
