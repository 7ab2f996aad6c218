#pragma once
// Interface objects made in code for the fixtures of panels: a rectangle node and a text label.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bh::test {

inline GameObject* UiNode(const std::string& name, Transform* parent, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    go->SetActive(active);
    return go;
}

inline Text* UiLabel(const std::string& name, Transform* parent, bool active = true,
                     const std::string& text = "") {
    Text* label = UiNode(name, parent, active)->AddComponent<Text>();
    label->text = text;
    return label;
}

}  // namespace bh::test
