#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InsertionSort.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNodeComponents.h"
#include "engine/ui/UiTickable.h"

namespace bh {
namespace {

// Is `c` a handler of interface I that is willing to take the pointer now?
template <class I>
I* LiveHandler(Component* c) {
    // The gate is looked up on the component itself, so one component can refuse the pointer while
    // its neighbours on the same object still take it. `c` must not be null.
    if (!c->isActiveAndEnabled()) return nullptr;
    I* h = dynamic_cast<I*>(c);
    if (!h) return nullptr;
    if (auto* gate = dynamic_cast<IPointerGate*>(c); gate && !gate->AcceptsPointer()) {
        return nullptr;
    }
    return h;
}

// The object at or above `go` with a live handler of I.
template <class I>
GameObject* FindHandler(GameObject* go) {
    // Climbs from the object hit to the root and stops at the nearest match, so a label inside a
    // button resolves to the button. A null `go` gives nullptr.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        const auto& cs = o->components();
        for (size_t i = 0; i < cs.size(); ++i) {
            if (LiveHandler<I>(cs[i].get())) return o;
        }
    }
    return nullptr;
}

// Calls `f` on every live handler of I on `go` itself.
template <class I, class F>
void ExecuteOn(GameObject* go, F&& f) {
    if (!go) return;
    const auto& cs = go->components();
    // Indexes and rereads the size, since a handler may add components while it runs. Liveness is
    // tested just before each call, so a handler disabled by an earlier one is skipped.
    for (size_t i = 0; i < cs.size(); ++i) {
        if (I* h = LiveHandler<I>(cs[i].get())) f(*h);
    }
}

// The first active gate on the object decides. An object with handlers but no gate keeps the
// press.
bool ConsumedBy(GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* gate = dynamic_cast<IPointerGate*>(c.get())) return gate->ConsumesPointer();
    }
    return true;
}

bool InQuad(const Vector2 q[4], Vector2 p) {
    // A collapsed quad (an element scaled to zero, as a drawer closed by a tween) takes
    // nothing.
    float area = 0;
    // The shoelace sum is twice the signed area: a 10 by 10 square gives 200 or -200, depending on
    // its winding. Hence the fabs here, and the test below that accepts either sign.
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-3f) return false;
    // Convex quad: p is inside when it lies on the same side of all four edges.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A zero cross product means p lies on the edge's line. It votes for neither side, so
        // border points count as inside.
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) {
            sign = s;
        } else if (s != sign) {
            return false;
        }
    }
    return true;
}

// Canvas units to window pixels, with the canvas origin at the window's centre. At scale 2 in a
// 1920 x 1080 window, (100, 50) lands on (960 + 200, 540 + 100) = (1160, 640). The inverse cancels
// the canvas's own transform, which is part of every element's world matrix.
Matrix4x4 ScreenBase(float scale, const Matrix4x4& canvasInverse) {
    Matrix4x4 m;
    m.at(0, 0) = scale;
    m.at(1, 1) = scale;
    m.at(0, 3) = static_cast<float>(Screen::width()) * 0.5f;
    m.at(1, 3) = static_cast<float>(Screen::height()) * 0.5f;
    return m * canvasInverse;
}

Matrix4x4 ViewportBase(const Matrix4x4& viewProjection) {
    // Clip space to window pixels before the divide: x' = (x + w) * W / 2, y' likewise.
    const float hw = static_cast<float>(Screen::width()) * 0.5f;
    const float hh = static_cast<float>(Screen::height()) * 0.5f;
    Matrix4x4 v;
    v.at(0, 0) = hw;
    v.at(0, 3) = hw;
    v.at(1, 1) = hh;
    v.at(1, 3) = hh;
    return v * viewProjection;
}

bool IsIdentity(const Matrix4x4& m) {
    const Matrix4x4 id;
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(m.m[i] - id.m[i]) > 1e-6f) return false;
    }
    return true;
}

}  // namespace

UiSystem::UiSystem()
    : raycaster_(&detail::DefaultWorldRaycast), camera_(&detail::DefaultWorldCamera) {}

UiSystem::~UiSystem() {
    // Uninstalls only its own list, so that no pointer to a dead member remains and a list
    // installed by another system stays in place.
    if (UiDrawTarget::Current() == &drawList_) UiDrawTarget::Install(nullptr);
}

UiSystem& UiSystem::Get() {
    return *World::Get().GetOrAddSystem<UiSystem>();
}

// Unlike Get, this never creates the system and copes with there being no current world.
UiSystem* UiSystem::Find() {
    World* w = World::Current();
    return w ? w->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding twice is harmless. The pointer is not owned and every Pass dereferences it, so a
    // canvas must be removed before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
        canvases_.push_back(canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiSystem::AddTickable(UiTickable* t) {
    if (std::find(tickables_.begin(), tickables_.end(), t) == tickables_.end()) {
        tickables_.push_back(t);
    }
}

void UiSystem::RemoveTickable(UiTickable* t) {
    // Keep the slot while ticking; null slots are dropped at the end of the pass.
    for (auto& p : tickables_) {
        if (p == t) p = nullptr;
    }
}

float UiSystem::dragThreshold() const {
    // About 2 mm of finger travel; without a known density, 10 px on a 960 px tall window.
    const float dpi = Screen::dpi();
    // 0.08 inch is about 2 mm: 200 dpi gives 16 px, while 100 dpi would give 8 and is raised to
    // 10.
    if (dpi > 0) return std::max(10.0f, dpi * 0.08f);
    return std::max(10.0f, 10.0f * static_cast<float>(Screen::height()) / 960.0f);
}

// A field that is disabled or inactive counts as unfocused, though focused_ may still refer to it.
InputField* UiSystem::focusedField() const {
    InputField* f = focused_.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focusedField();
    if (old == field) return;
    // Stored before FocusLost runs, so code called from there already sees the new focus.
    focused_ = field;
    if (old) old->FocusLost();
}

void UiSystem::OnSceneChanged() {
    // Drops a press in progress. A release that comes later finds no press or drag target and
    // sends no events.
    pointer_ = PointerEventData{};
    focused_ = nullptr;
}

// ---- layout and drawing ----------------------------------------------------------------

void UiSystem::Rebuild() {
    // Texture coordinates are taken as the atlas stands when a quad is made: if a label
    // later in the pass grew a page, the quads before it are stale, so draw once more (the
    // second pass adds no glyphs).
    const int growths = FontAtlas::Shared().growthCount();
    Pass();
    if (FontAtlas::Shared().growthCount() != growths) Pass();
    UiDrawTarget::Install(&drawList_);
    built_ = true;
}

void UiSystem::Pass() {
    builder_.Begin(drawList_);
    hits_.clear();
    clips_.clear();
    stats_ = Stats{};

    sorted_.clear();
    for (Canvas* c : canvases_) {
        if (c->IsShown() && Canvas::IsRoot(c)) sorted_.push_back(c);
    }
    // World-space panels first (they belong to the scene), then overlays by sortingOrder;
    // equal orders keep the order the canvases appeared in.
    InsertionSort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
        return a->sortingOrder < b->sortingOrder;
    });

    const float screenScale = Screen::referenceScale();
    for (Canvas* canvas : sorted_) {
        CanvasPass pass;
        pass.screenScale = screenScale;
        if (canvas->isScreenSpace()) {
            const Matrix4x4& world = canvas->transform()->localToWorldMatrix();
            pass.base = ScreenBase(canvas->scaleFactor(),
                                   IsIdentity(world) ? Matrix4x4{} : world.inverse());
        } else {
            Matrix4x4 vp;
            if (!camera_ || !camera_(vp)) continue;
            pass.base = ViewportBase(vp);
            pass.perspective = true;
        }
        ++stats_.canvases;
        Visit(canvas->gameObject(), canvas->rect(), Group{}, -1, pass, canvas, true);
    }
    stats_.quads = builder_.quadCount();
    stats_.commands = static_cast<int>(drawList_.commands.size());
    stats_.hitTargets = static_cast<int>(hits_.size());
}

void UiSystem::Visit(GameObject* go, const UiRect& parentRect, Group group, int clip,
                     const CanvasPass& pass, const Canvas* canvas, bool isRoot) {
    if (!go->activeInHierarchy()) return;
    ++stats_.elements;
    const UiNodeComponents node = UiNodeComponents::Of(*go);
    if (node.canvas) canvas = node.canvas;
    RectTransform* rt = node.rect;
    UiRect rect;
    if (isRoot) {
        rect = parentRect;
    } else if (rt) {
        rect = rt->Layout(parentRect);
    } else {
        const Vector3& p = go->transform()->localPosition();
        rect = {parentRect.x - p.x, parentRect.y - p.y, parentRect.width, parentRect.height};
    }
    if (rt && !isRoot) {
        if (GridLayoutGroup* grid = node.grid; grid && grid->enabled()) {
            grid->Arrange(*rt);
            rect = rt->Layout(parentRect);  // it may have sized itself
        }
    }
    Matrix4x4 toPixels = pass.base * go->transform()->localToWorldMatrix();
    // A pressed control is drawn (and hit) shrunk about its middle, with all that is on it.
    CanvasPass pressedPass;
    const CanvasPass* childPass = &pass;
    if (const Selectable* s = node.selectable; s && !pass.perspective && s->visualScale() != 1.0f) {
        const float k = s->visualScale();
        const Vector3 c = toPixels.MultiplyPoint({rect.center().x, rect.center().y, 0});
        const Matrix4x4 squeeze =
            Matrix4x4::TRS({c.x * (1 - k), c.y * (1 - k), 0}, Quaternion::identity(), {k, k, 1});
        pressedPass.base = squeeze * pass.base;
        childPass = &pressedPass;
        toPixels = squeeze * toPixels;
    }
    if (rt) rt->StoreLayout(toPixels);

    if (CanvasGroup* g = node.group; g && g->enabled()) {
        if (g->ignoreParentGroups) group = Group{};
        group.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        group.blocks = group.blocks && g->blocksRaycasts;
    }

    UiEmitContext ctx;
    ctx.builder = &builder_;
    ctx.toPixels = toPixels;
    ctx.rect = rect;
    ctx.alpha = group.alpha;
    ctx.perspective = pass.perspective;
    ctx.screenScale = pass.screenScale;
    ctx.canvas = canvas;
    {
        const Vector2 c = rect.center();
        const Vector2 o = ctx.ToPixels(c.x, c.y);
        const Vector2 ax = ctx.ToPixels(c.x + 1, c.y) - o;
        const Vector2 ay = ctx.ToPixels(c.x, c.y + 1) - o;
        ctx.pixelsPerUnit = std::max(0.01f, (ax.magnitude() + ay.magnitude()) * 0.5f);
    }

    if (Graphic* g = node.graphic; g && g->enabled()) {
        builder_.SetClip(clip >= 0 ? &clips_[clip] : nullptr);
        g->Emit(ctx);
        const bool inFront =
            !pass.perspective ||
            (ctx.Visible(rect.xMin(), rect.yMin()) && ctx.Visible(rect.xMax(), rect.yMin()) &&
             ctx.Visible(rect.xMin(), rect.yMax()) && ctx.Visible(rect.xMax(), rect.yMax()));
        if (g->raycastTarget && group.blocks && inFront) {
            Hit h;
            h.object = go;
            h.quad[0] = ctx.ToPixels(rect.xMin(), rect.yMin());
            h.quad[1] = ctx.ToPixels(rect.xMin(), rect.yMax());
            h.quad[2] = ctx.ToPixels(rect.xMax(), rect.yMax());
            h.quad[3] = ctx.ToPixels(rect.xMax(), rect.yMin());
            h.clip = clip;
            hits_.push_back(h);
        }
    }

    if (RectMask2D* mask = node.mask; mask && mask->enabled()) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector2 corner :
             {ctx.ToPixels(rect.xMin(), rect.yMin()), ctx.ToPixels(rect.xMin(), rect.yMax()),
              ctx.ToPixels(rect.xMax(), rect.yMax()), ctx.ToPixels(rect.xMax(), rect.yMin())}) {
            x0 = std::min(x0, corner.x);
            y0 = std::min(y0, corner.y);
            x1 = std::max(x1, corner.x);
            y1 = std::max(y1, corner.y);
        }
        UiRect r = UiRect::MinMax(x0, y0, x1, y1);
        if (clip >= 0) r = UiRect::Intersect(clips_[clip], r);
        clips_.push_back(r);
        clip = static_cast<int>(clips_.size() - 1);
    }

    Transform* t = go->transform();
    for (size_t i = 0; i < t->children().size(); ++i) {
        Visit(t->children()[i]->gameObject(), rect, group, clip, *childPass, canvas, false);
    }
}

void UiSystem::AfterUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Indexing stays valid when a tick adds or removes tickables: new ones are appended and ticked
    // in this same pass, removed ones leave a null that is erased after the loop.
    for (size_t i = 0; i < tickables_.size(); ++i) {
        if (tickables_[i]) tickables_[i]->OnUiTick(dt);
    }
    std::erase(tickables_, nullptr);
    Rebuild();
}

// ---- pointer -------------------------------------------------------------------------

GameObject* UiSystem::RaycastInterface(Vector2 p) const {
    // Runs backwards because the last target drawn is on top.
    for (size_t i = hits_.size(); i-- > 0;) {
        const Hit& h = hits_[i];
        if (h.clip >= 0 && !clips_[h.clip].Contains(p)) continue;
        if (!InQuad(h.quad, p)) continue;
        // The object may have gone or been hidden since the last Rebuild; the search then goes on
        // to what lies beneath.
        if (GameObject* go = h.object.get(); go && go->activeInHierarchy()) return go;
    }
    return nullptr;
}

GameObject* UiSystem::PressTargetAt(Vector2 pixels) const {
    bool onInterface = false;
    Vector3 world;
    return HitAt(pixels, onInterface, world);
}

bool UiSystem::IsPointerOverInterface() const {
    return RaycastInterface(pointer_.position) != nullptr;
}

// An interface hit leaves `worldPoint` untouched and the ray is not cast, so an element without
// handlers still shields the 3D objects behind it.
GameObject* UiSystem::HitAt(Vector2 pixels, bool& onInterface, Vector3& worldPoint) const {
    onInterface = false;
    if (GameObject* go = RaycastInterface(pixels)) {
        onInterface = true;
        return go;
    }
    return raycaster_ ? raycaster_(pixels, worldPoint) : nullptr;
}

void UiSystem::ProcessPress(PointerFrame& frame) {
    bool onInterface = false;
    Vector3 world;
    GameObject* hit = HitAt(frame.position, onInterface, world);

    PointerEventData& e = pointer_;
    // Starts every press from defaults, so nothing of the previous press, such as its drag flag or
    // click count, leaks into this one.
    e = PointerEventData{};
    e.position = e.pressPosition = frame.position;
    e.rawPointerPress = hit;
    e.pointerCurrent = hit;
    e.worldPosition = world;
    e.pressOnInterface = onInterface;
    e.eligibleForClick = true;
    e.clickTime = Time::realtimeSinceStartupAsDouble();

    // A press outside the focused field ends its edit.
    if (InputField* f = focusedField()) {
        // A press on something under the field's transform keeps the edit going.
        if (!hit || !hit->transform()->IsChildOf(f->transform())) SetFocus(nullptr);
    }

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    // Falling back to a click handler lets an object without a down handler become the press
    // target, which ProcessRelease needs for a click.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    // Whether the press is the interface's is the taker's say at the moment of the press: a
    // down handler may hide its own control (a "tap to start" screen), which must not turn
    // a press it leaves to the game into one it keeps.
    GameObject* taker = press ? press : drag;
    const bool consumed = onInterface && taker && ConsumedBy(taker);

    ExecuteOn<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit),
                                   [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    e.pointerPress = press;
    e.pointerDrag = drag;
    // Sent at press time, before any movement, so the handler can still switch off
    // useDragThreshold for this press.
    ExecuteOn<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    if (consumed) frame.consumedByUi = true;
}

void UiSystem::ProcessMove() {
    PointerEventData& e = pointer_;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    bool began = false;
    if (!e.dragging) {
        const Vector2 d = e.position - e.pressPosition;
        const float threshold = dragThreshold();
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >=
        // 100 and starts the drag.
        if (!e.useDragThreshold || d.sqrMagnitude() >= threshold * threshold) {
            ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
            began = true;
        }
    }
    if (!e.dragging) return;
    // Pressing a button inside a list and then dragging ends here: the list scrolls and the button
    // is not clicked. If one object is both press and drag target, it stays eligible for a click.
    if (e.pointerPress.get() != e.pointerDrag.get()) {
        // Another object took the drag: the pressed one lets go without a click.
        ExecuteOn<IPointerUpHandler>(e.pointerPress.get(),
                                     [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
    }
    // The first drag frame is reported even without movement since the last frame; after that only
    // real movement is.
    if (began || e.delta.sqrMagnitude() > 0) {
        ExecuteOn<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void UiSystem::ProcessRelease() {
    PointerEventData& e = pointer_;
    bool onInterface = false;
    Vector3 world;
    // Looks again at what is under the pointer, since a click needs press and release to resolve
    // to the same object.
    GameObject* now = HitAt(e.position, onInterface, world);
    e.pointerCurrent = now;
    if (!onInterface) e.worldPosition = world;

    GameObject* press = e.pointerPress.get();
    // The order is up, then click, then end of drag, and the targets are cleared only after all
    // three.
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* click = FindHandler<IPointerClickHandler>(now);
    if (press && press == click && e.eligibleForClick) {
        ExecuteOn<IPointerClickHandler>(press,
                                        [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        e.clickCount += 1;
    }
    if (e.dragging) {
        ExecuteOn<IEndDragHandler>(e.pointerDrag.get(),
                                   [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    e.eligibleForClick = false;
}

void UiSystem::BeginFrame() {
    World* w = World::Current();
    InputSystem* input = w ? w->GetSystem<InputSystem>() : nullptr;
    if (!input) return;
    PointerFrame& frame = input->frame();
    // A press or release must be tested against the current layout, as objects may have changed
    // since the last AfterUpdate.
    if (!built_ || frame.down || frame.up) Rebuild();

    // The delta must be taken before the old position is overwritten.
    pointer_.delta = frame.position - pointer_.position;
    pointer_.position = frame.position;
    if (frame.down) {
        ProcessPress(frame);
        pointerHeld_ = true;
    } else if (frame.held && pointerHeld_) {
        ProcessMove();
    }
    // Not an else branch: a tap that goes down and up within one frame gets both its press and its
    // release. pointerHeld_ ignores releases whose press was not seen here.
    if (frame.up && pointerHeld_) {
        ProcessRelease();
        pointerHeld_ = false;
    }

    // Comes after the pointer, so a field focused by this frame's press already receives this
    // frame's text.
    if (InputField* f = focusedField()) {
        f->ProcessKeyboard(input->text(), input->backspace(), input->enter());
    }
}

}  // namespace bh
