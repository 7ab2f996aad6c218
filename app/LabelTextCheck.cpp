// Texts of the labels a scene or template lays out itself (Text, TextMesh). Every frame that
// changes a label lays its text out again and its glyphs are drawn one by one, so a text
// pasted by mistake (a whole file in a caption) costs seconds and gigabytes in play; the
// check stops it at the size of a caption. Language records have limits of their own
// (LanguageRecordCheck.cpp).
#include <string>

#include "ContentCheckContext.h"
#include "engine/core/Utf8.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

template <class Label>
void CheckLabels(const bh::GameObject& root, const std::string& file, const char* type,
                 CheckContext& ctx) {
    for (const Label* label : root.GetComponentsInChildren<Label>(true)) {
        const std::string problem = TextTooLong(label->text, kLabelTextLimit);
        if (!problem.empty()) {
            ctx.problems.Add(file, ObjectPath(*label->gameObject(), nullptr) + ":" + type + ".text",
                             problem);
        }
    }
}

}  // namespace

std::string TextTooLong(const std::string& text, size_t limit) {
    const size_t characters = bh::utf8::CountCodePoints(text);
    if (characters <= limit) return {};
    return "is " + std::to_string(characters) + " characters long; a label takes at most " +
           std::to_string(limit);
}

std::string ObjectPath(const bh::GameObject& go, const bh::GameObject* root) {
    std::string path = go.name;
    for (const bh::Transform* t = go.transform()->parent(); t && t->gameObject() != root;
         t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

void CheckLabelTexts(const bh::GameObject& root, const std::string& file, CheckContext& ctx) {
    CheckLabels<bh::Text>(root, file, "Text", ctx);
    CheckLabels<bh::TextMesh>(root, file, "TextMesh", ctx);
}

}  // namespace app
