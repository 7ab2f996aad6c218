// Whether every label reads against what can be behind it, on every theme (the rule and its
// thresholds: game/content/LabelContrast.h, docs/palettes.md).
//
// What is behind a label of a screen-space interface: the images drawn before it whose
// rectangle holds the label's middle (a button's face, a panel, a dimming cover), composited
// over the world when they do not cover it. Images inside a panel that starts hidden count
// only for the labels of that panel, since the two show together. The world of the stage is
// any colour of the theme's sky and of its floors, walls and finish holes; the main menu's is
// its map and its seas. A label the stage controller colours from the theme (the goal counts,
// the compliment, the clear text) is checked in that theme's colour, and a rim that shades the
// label's own colour follows it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ContentCheckContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LabelContrast.h"
#include "game/content/MaterialData.h"
#include "game/content/PaletteContrast.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/StageNumberBTN.h"
#include "game/play/GameManager.h"
#include "game/track/ResultPanelController.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

// The stage's camera rides about this far from what the player reads in the world, with this
// vertical field of view, on a 9:16 screen: what sizes a world label on screen.
constexpr float kTrackViewDistance = 60;
constexpr float kTrackFieldOfView = 32;
constexpr float kScreenAspect = 9.0f / 16.0f;
constexpr float kCanvasWidth = 1080;

std::string PathOf(const bh::GameObject& go) {
    std::string path = go.name;
    for (const bh::Transform* t = go.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

std::string Hex(const bh::Color& c) {
    return "#" + c.ToHex();
}

std::string Ratio(float r) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f:1", static_cast<double>(r));
    return buf;
}

bh::Color Opaque(bh::Color c) {
    c.a = 1;
    return c;
}

// The share of the screen's width an em of `emWorld` world units takes at `distance`.
float WorldEmShare(float emWorld, float distance, float fieldOfView) {
    const float height = 2 * distance * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    return height > 0 ? std::fabs(emWorld) / (height * kScreenAspect) : 1.0f;
}

// A label's role in a theme: the stage controller gives it one of the theme's text colours.
ThemeTextRole RoleOf(const bh::Text* text, const UIManager* ui) {
    if (!ui || !text) return ThemeTextRole::None;
    if (text == ui->m_CountText.get() || text == ui->m_StartCountText.get() ||
        text == ui->m_StartGoalText.get() || text == ui->sizeUpLabelObject.get())
        return ThemeTextRole::SizeUp;
    if (text == ui->gameResultClearObject.get()) return ThemeTextRole::Clear;
    return ThemeTextRole::None;
}

LabelSample FromText(const bh::Text& t, const std::string& file, bool world, float emShare) {
    LabelSample s;
    s.file = file;
    s.path = PathOf(*t.gameObject());
    s.text = t.text;
    s.face = t.color * t.faceColor;
    s.rim = t.outlineColor;
    s.rimShade = t.outlineShade;
    s.rimPixels = t.outlineWidth;
    s.large = palette::IsLargeText(emShare, t.fontStyle == bh::FontStyle::Bold);
    s.world = world;
    return s;
}

// The size a label may be drawn at in canvas units: a label that shrinks to fit may go down
// to its smallest size.
float SmallestEm(const bh::Text& t) {
    const float em = t.bestFit ? std::min(t.fontSize, t.minFontSize) : t.fontSize;
    const bh::Canvas* canvas = t.GetComponentInParent<bh::Canvas>();
    const float own = std::fabs(t.transform()->lossyScale().y);
    const float base = canvas ? std::fabs(canvas->transform()->lossyScale().y) : 1.0f;
    return em * (base > 0 && own > 0 ? own / base : 1.0f);
}

// An interface image drawn before the labels that follow it.
struct Layer {
    const bh::Image* image;
    float x0, y0, x1, y1;  // its rectangle in the canvas's space
};

bool Bounds(const bh::RectTransform& rt, float& x0, float& y0, float& x1, float& y1) {
    bh::Vector3 c[4];
    rt.GetWorldCorners(c);
    x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return x1 - x0 > 1e-3f && y1 - y0 > 1e-3f;
}

// The image's colour at a point of its rectangle: its colour times the sprite's texel there.
bh::Color ColourAt(const Layer& l, float x, float y) {
    bh::Color c = l.image->color;
    const bh::Sprite* sprite = l.image->sprite;
    const bh::Texture2D* tex = sprite ? sprite->texture() : nullptr;
    if (!tex || tex->pixels().empty()) return c;
    float r[4];
    sprite->textureRect(r);
    const float u = (x - l.x0) / (l.x1 - l.x0), v = (y - l.y0) / (l.y1 - l.y0);
    const int px = std::clamp(static_cast<int>(r[0] + u * r[2]), 0, tex->width() - 1);
    const int py = std::clamp(static_cast<int>(r[1] + (1 - v) * r[3]), 0, tex->height() - 1);
    const uint8_t* p = &tex->pixels()[(static_cast<size_t>(py) * tex->width() + px) * 4];
    return c * bh::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

class SceneLabels {
public:
    SceneLabels(const std::string& file, CheckContext& ctx) : file_(file), ctx_(ctx) {}

    void Collect(const bh::Scene& scene) {
        // What pops in from scale 0 (a folded drawer, the compliment) is judged at its size.
        for (const bh::GameObject* root : scene.rootObjects()) {
            for (bh::Transform* t : root->GetComponentsInChildren<bh::Transform>(true)) {
                const bh::Vector3 k = t->localScale();
                if (k.x == 0 || k.y == 0) t->SetLocalScale({1, 1, 1});
            }
        }
        for (const bh::GameObject* root : scene.rootObjects()) {
            if (!ui_) ui_ = root->GetComponentInChildren<UIManager>(true);
            if (!stage_) stage_ = root->GetComponentInChildren<GameManager>(true) != nullptr;
            if (!menu_) menu_ = root->GetComponentInChildren<MainMenuManager>(true);
            for (const bh::Camera* c : root->GetComponentsInChildren<bh::Camera>(true)) {
                if (!camera_ && c->gameObject()->CompareTag("MainCamera")) camera_ = c;
            }
        }
        for (const bh::GameObject* root : scene.rootObjects()) SceneWorld(*root);
        for (const bh::GameObject* root : scene.rootObjects()) {
            const bh::Canvas* canvas = root->GetComponent<bh::Canvas>();
            if (canvas && canvas->isScreenSpace()) {
                std::vector<Layer> drawn;
                Walk(*root, drawn);
            } else {
                WorldLabels(*root);
            }
        }
    }

private:
    // What the scene itself shows behind its interface where the stage's track does not.
    void SceneWorld(const bh::GameObject& root) {
        if (stage_) return;  // the stage's world comes from its themes and segments
        for (const bh::MeshRenderer* r : root.GetComponentsInChildren<bh::MeshRenderer>(true)) {
            if (const bh::Material* m = r->sharedMaterial) {
                world_.push_back(
                    {m->shader == bh::ShaderKind::Lit ? palette::Lit(m->color) : Opaque(m->color),
                     "the map"});
            }
        }
        for (const bh::Camera* c : root.GetComponentsInChildren<bh::Camera>(true)) {
            if (c->clearFlags == bh::CameraClearFlags::SolidColor)
                world_.push_back({Opaque(c->backgroundColor), "the sky"});
        }
        if (menu_ && ctx_.catalogue) {
            for (const bh::Color& sea : ctx_.catalogue->MapBGColorList)
                world_.push_back({Opaque(sea), "the sea"});
        }
    }

    void Walk(const bh::GameObject& go, std::vector<Layer>& drawn) {
        const auto* rt = go.GetComponent<bh::RectTransform>();
        if (const auto* image = go.GetComponent<bh::Image>();
            image && image->enabled() && image->color.a > 0 && rt) {
            Layer l{image, 0, 0, 0, 0};
            if (Bounds(*rt, l.x0, l.y0, l.x1, l.y1)) drawn.push_back(l);
        }
        if (const auto* text = go.GetComponent<bh::Text>(); text && rt)
            ScreenLabel(*text, *rt, drawn);
        for (const bh::Transform* child : go.transform()->children()) {
            const size_t before = drawn.size();
            Walk(*child->gameObject(), drawn);
            // A hidden panel's images show with its own labels only.
            if (!child->gameObject()->activeSelf()) drawn.resize(before);
        }
    }

    void ScreenLabel(const bh::Text& t, const bh::RectTransform& rt,
                     const std::vector<Layer>& drawn) {
        if (t.text.empty() && RoleOf(&t, ui_) == ThemeTextRole::None) return;
        LabelSample s = FromText(t, file_, false, SmallestEm(t) / kCanvasWidth);
        s.role = RoleOf(&t, ui_);
        float x0, y0, x1, y1;
        Bounds(rt, x0, y0, x1, y1);
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        for (const Layer& l : drawn) {
            if (cx < l.x0 || cx > l.x1 || cy < l.y0 || cy > l.y1) continue;
            if (l.image->gameObject() == t.gameObject()) continue;
            s.layers.push_back(ColourAt(l, cx, cy));
        }
        Finish(std::move(s));
    }

    void WorldLabels(const bh::GameObject& root) {
        for (const bh::Text* t : root.GetComponentsInChildren<bh::Text>(true)) {
            const bh::Canvas* canvas = t->GetComponentInParent<bh::Canvas>();
            if (!canvas || canvas->isScreenSpace() || t->text.empty()) continue;
            const float em = t->fontSize * std::fabs(t->transform()->lossyScale().y);
            LabelSample s =
                FromText(*t, file_, true, WorldEmShare(em, kTrackViewDistance, kTrackFieldOfView));
            Finish(std::move(s));
        }
        for (const bh::TextMesh* t : root.GetComponentsInChildren<bh::TextMesh>(true)) {
            LabelSample s;
            s.file = file_;
            s.path = PathOf(*t->gameObject());
            s.text = t->text;
            s.face = t->color;
            s.rim = t->outlineColor;
            s.rimShade = t->outlineShade;
            s.rimPixels = t->outlineWidth;
            s.world = true;
            const float em = t->size * std::fabs(t->transform()->lossyScale().y);
            s.large = palette::IsLargeText(
                WorldEmShare(em, CameraDistance(*t), CameraFieldOfView()), true);
            // A stage button's number lies on its face, which takes the look of the stage's
            // state (cleared, current, not reached).
            const bh::GameObject* parent =
                t->transform()->parent() ? t->transform()->parent()->gameObject() : nullptr;
            if (parent && parent->GetComponent<StageNumberBTN>() && menu_) {
                for (const auto* list :
                     {&menu_->buttonMat_Clear, &menu_->buttonMat_Gray, &menu_->buttonMat_Green}) {
                    for (const bh::Material* m : *list) {
                        if (m) s.own.push_back({palette::Lit(m->color), "its button"});
                    }
                }
            }
            Finish(std::move(s));
        }
    }

    float CameraDistance(const bh::TextMesh& t) const {
        if (!camera_) return kTrackViewDistance;
        return (t.transform()->position() - camera_->transform()->position()).magnitude();
    }
    float CameraFieldOfView() const { return camera_ ? camera_->fieldOfView : kTrackFieldOfView; }

    void Finish(LabelSample s) {
        s.stage = stage_;
        if (s.own.empty()) s.own = world_;
        ctx_.labels.push_back(std::move(s));
    }

    std::string file_;
    CheckContext& ctx_;
    const UIManager* ui_ = nullptr;
    const MainMenuManager* menu_ = nullptr;
    const bh::Camera* camera_ = nullptr;
    bool stage_ = false;
    std::vector<Backdrop> world_;
};

// The backdrops of a stage label on theme `theme`: its sky and what the theme's segments
// showed.
std::vector<Backdrop> StageWorld(const Materials& theme, const std::vector<Backdrop>& track) {
    std::vector<Backdrop> out = track;
    out.push_back({Opaque(theme.bgColor), "the sky's horizon"});
    if (theme.skyTopColor.a > 0) out.push_back({Opaque(theme.skyTopColor), "the sky's top"});
    if (theme.skyBottomColor.a > 0)
        out.push_back({Opaque(theme.skyBottomColor), "the sky's bottom"});
    return out;
}

bh::Color ThemeColour(const Materials& theme, ThemeTextRole role, const bh::Color& own) {
    switch (role) {
        case ThemeTextRole::SizeUp:
            return theme.sizeUpTextColor;
        case ThemeTextRole::Clear:
            return theme.clearTextColor;
        case ThemeTextRole::None:
            break;
    }
    return own;
}

// One label against one set of backdrops; the worst of them is reported.
void Evaluate(const LabelSample& s, const bh::Color& face, const std::vector<Backdrop>& world,
              const std::string& where, CheckContext& ctx) {
    palette::TextColours colours;
    colours.face = face;
    colours.hasRim = s.rimPixels >= palette::kRimPixelsThatCount && s.rim.a > 0;
    colours.rim = s.rimShade > 0 ? face.WithLightness(s.rimShade) : s.rim;
    colours.rim.a = s.rim.a;
    const float minimum = palette::TextMinimum(s.large);
    // Layers that leave nothing of the world showing make one backdrop of their own.
    std::vector<Backdrop> behind;
    const bh::Color covered = palette::Composite({0, 0, 0, 1}, s.layers);
    const bh::Color coveredOnWhite = palette::Composite({1, 1, 1, 1}, s.layers);
    const float seeThrough =
        std::max({std::fabs(covered.r - coveredOnWhite.r), std::fabs(covered.g - coveredOnWhite.g),
                  std::fabs(covered.b - coveredOnWhite.b)});
    if (seeThrough < 1.0f / 255) {
        behind.push_back({covered, "its panel"});
    } else {
        for (const Backdrop& b : world)
            behind.push_back({palette::Composite(b.colour, s.layers), b.what});
        if (world.empty()) behind.push_back({covered, "its panel"});
    }
    const Backdrop* worst = nullptr;
    float worstRatio = 1e9f;
    for (const Backdrop& b : behind) {
        const float r = palette::TextContrast(colours, b.colour);
        if (r < worstRatio) worstRatio = r, worst = &b;
    }
    if (!worst || worstRatio >= minimum) return;
    ctx.problems.Add(s.file, s.path + where,
                     "'" + s.text + "' " + Hex(face) +
                         (colours.hasRim ? " with rim " + Hex(colours.rim) : std::string()) +
                         " on " + Hex(worst->colour) + " (" + worst->what + ") contrast " +
                         Ratio(worstRatio) + ", below " + Ratio(minimum) + " for " +
                         (s.large ? "large" : "small") + " text");
}

}  // namespace

void CollectSceneLabels(const bh::Scene& scene, const std::string& file, CheckContext& ctx) {
    SceneLabels(file, ctx).Collect(scene);
}

void CollectTemplateLabels(const bh::GameObject& tpl, const std::string& file, CheckContext& ctx) {
    const auto* hole = tpl.GetComponentInChildren<ResultPanelController>(true);
    for (const bh::Text* t : tpl.GetComponentsInChildren<bh::Text>(true)) {
        const bh::Canvas* canvas = t->GetComponentInParent<bh::Canvas>();
        if (!canvas || canvas->isScreenSpace()) continue;
        const float em = t->fontSize * std::fabs(t->transform()->lossyScale().y);
        LabelSample s =
            FromText(*t, file, true, WorldEmShare(em, kTrackViewDistance, kTrackFieldOfView));
        // The hole's count takes the theme's goal-count colour at set-up.
        if (hole && hole->goalLabel.get() == t) s.role = ThemeTextRole::SizeUp;
        s.stage = true;
        // Every finish segment has the same count: one look is checked once.
        const auto same = [&](const LabelSample& o) {
            return o.stage && o.world && o.role == s.role && o.face == s.face && o.rim == s.rim &&
                   o.rimShade == s.rimShade && o.rimPixels == s.rimPixels && o.large == s.large &&
                   o.text == s.text && o.layers == s.layers;
        };
        if (std::none_of(ctx.labels.begin(), ctx.labels.end(), same))
            ctx.labels.push_back(std::move(s));
    }
}

void CollectTrackColours(const bh::GameObject& segment, int theme, CheckContext& ctx) {
    std::vector<Backdrop>& out = ctx.trackColours[theme];
    const auto add = [&](const bh::Color& c, const char* what) {
        const bh::Color o = Opaque(c);
        const auto same = [&](const Backdrop& b) { return b.colour == o; };
        if (std::none_of(out.begin(), out.end(), same)) out.push_back({o, what});
    };
    const auto* hole = segment.GetComponentInChildren<ResultPanelController>(true);
    for (const bh::MeshRenderer* r : segment.GetComponentsInChildren<bh::MeshRenderer>(true)) {
        const bh::Material* m = r->sharedMaterial;
        if (!m) continue;
        const bh::GameObject* go = r->gameObject();
        const bool lit = m->shader == bh::ShaderKind::Lit;
        if (go->CompareTag("Floor")) {
            add(palette::Lit(m->color), "a floor");
            add(m->color * palette::Lighting{}.ambient, "a floor in shadow");
        } else if (go->layer() == bh::Layers::NameToLayer("Wall")) {
            add(palette::Lit(m->color), "a wall");
        } else if (hole && go->transform()->IsChildOf(hole->transform())) {
            add(lit ? palette::Lit(m->color) : m->color, "the finish hole");
        }
    }
}

int CheckLabelContrast(CheckContext& ctx) {
    static const std::vector<Materials> kNoThemes;
    const auto& themes = ctx.catalogue ? ctx.catalogue->materailDataList : kNoThemes;
    int judged = 0;
    for (const LabelSample& s : ctx.labels) {
        if (!s.stage) {
            Evaluate(s, s.face, s.own, "", ctx);
            ++judged;
            continue;
        }
        for (size_t i = 0; i < themes.size(); ++i) {
            const int theme = static_cast<int>(i);
            const auto track = ctx.trackColours.find(theme);
            const std::vector<Backdrop> world =
                StageWorld(themes[i], track == ctx.trackColours.end() ? std::vector<Backdrop>{}
                                                                      : track->second);
            Evaluate(s, ThemeColour(themes[i], s.role, s.face), world,
                     " on theme " + std::to_string(theme), ctx);
            ++judged;
        }
    }
    return judged;
}

}  // namespace app
