#include "engine/ui/DevInspector.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Inspector.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"
#include "engine/scene/World.h"
#include "engine/ui/DevOverlay.h"

namespace bh {
namespace {

struct InspectorState {
    int panel = 0;
    Ref<GameObject> selected;
};

InspectorState& State() {
    static InspectorState s;
    return s;
}

void Tree(GameObject* go) {
    InspectorState& s = State();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go->transform()->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (s.selected.get() == go) flags |= ImGuiTreeNodeFlags_Selected;
    if (!go->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.5f, 0.5f, 0.5f, 1));
    const bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(go->GetInstanceID()), flags, "%s",
                                        go->name.c_str());
    if (!go->activeInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) s.selected = go;
    if (open) {
        for (Transform* child : go->transform()->children()) Tree(child->gameObject());
        ImGui::TreePop();
    }
}

void Field(const InspectedField& f) {
    void* p = FieldAddress(f);
    const char* label = f.name.c_str();
    switch (f.info->kind) {
        case FieldKind::Bool:
            ImGui::Checkbox(label, static_cast<bool*>(p));
            return;
        case FieldKind::Float:
            // Reflected floating-point fields are floats (no double is registered).
            if (f.typeName == "float") {
                ImGui::DragFloat(label, static_cast<float*>(p), 0.05f);
                return;
            }
            break;
        case FieldKind::Int:
            if (f.typeName == "int") {
                ImGui::Text("%s: %s", label, DescribeValue(f).c_str());
                return;
            }
            break;
        case FieldKind::Vector2:
            if (f.typeName == "Vector2") {
                ImGui::DragFloat2(label, &static_cast<Vector2*>(p)->x, 0.5f);
                return;
            }
            break;
        case FieldKind::Vector3:
            ImGui::DragFloat3(label, &static_cast<Vector3*>(p)->x, 0.05f);
            return;
        case FieldKind::Color:
            ImGui::ColorEdit4(label, &static_cast<Color*>(p)->r);
            return;
        case FieldKind::String: {
            auto* text = static_cast<std::string*>(p);
            char buffer[256];
            std::snprintf(buffer, sizeof(buffer), "%s", text->c_str());
            if (ImGui::InputText(label, buffer, sizeof(buffer))) *text = buffer;
            return;
        }
        default:
            break;
    }
    // Everything else (references, lists, enums, wrapped values) is shown, not edited.
    ImGui::Text("%s: %s", label, DescribeValue(f).c_str());
}

void Draw() {
    World* world = World::Current();
    if (!world) return;
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Inspector", &open)) {
        ImGui::BeginChild("tree", ImVec2(0, 200), true);
        for (Scene* scene : {&world->activeScene(), &world->survivorScene()}) {
            for (GameObject* root : scene->rootObjects()) Tree(root);
        }
        ImGui::EndChild();
        if (GameObject* go = State().selected.get()) {
            bool active = go->activeSelf();
            if (ImGui::Checkbox(go->name.c_str(), &active)) go->SetActive(active);
            Transform* t = go->transform();
            Vector3 p = t->localPosition(), e = t->localEulerAngles(), s = t->localScale();
            if (ImGui::DragFloat3("position", &p.x, 0.05f)) t->SetLocalPosition(p);
            if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t->SetLocalEulerAngles(e);
            if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t->SetLocalScale(s);
            for (Component* c : go->GetComponents<Component>()) {
                if (c == t) continue;
                ImGui::PushID(c);
                if (ImGui::CollapsingHeader(c->GetType().name().c_str(),
                                            ImGuiTreeNodeFlags_DefaultOpen)) {
                    bool enabled = c->enabled();
                    if (ImGui::Checkbox("enabled", &enabled)) c->SetEnabled(enabled);
                    for (const InspectedField& f : Inspect(*c)) Field(f);
                }
                ImGui::PopID();
            }
        }
    }
    ImGui::End();
    if (!open) DevInspector::Show(false);
}

}  // namespace

void DevInspector::Show(bool show) {
    InspectorState& s = State();
    if (show && !s.panel) {
        s.panel = DevOverlay::AddPanel("Inspector", &Draw);
    } else if (!show && s.panel) {
        DevOverlay::RemovePanel(s.panel);
        s.panel = 0;
    }
}

bool DevInspector::visible() {
    return State().panel != 0;
}

}  // namespace bh
