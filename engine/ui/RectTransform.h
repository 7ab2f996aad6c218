#pragma once
// The rectangle of an interface element, in canvas units. It adds anchors, a pivot and a
// size to the object's Transform, which stays the truth for position, rotation and scale:
// a tween that writes the Transform's local position or scale moves the widget.
//
// The local position is the pivot's offset from the parent's pivot (so Transform world
// positions are where things are drawn). The anchored position is a view of it: the pivot's
// offset from the anchor reference point, the point at the anchors (interpolated by the
// pivot when they are apart). When the parent's rectangle changes size (another window shape),
// the element keeps its anchored position, so an element anchored to the top edge stays there.
//
// In scene files give "anchoredPosition" rather than "p": it is turned into the local
// position once the whole file is built, against the canvas of the moment.
#include "engine/scene/Component.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"
#include "engine/ui/UiRect.h"

namespace bh {

template <class T>
class TypeBuilder;

class RectTransform;

// Position state that content sets and cloning carries along. Kept in one reflected field
// so a clone knows against which anchor point its local position was computed.
struct RectPosition {
    Vector2 anchored;  // as content gave it (only read when the file is built)
    Vector2 baseline;  // anchor point the local position was last placed against
    bool baselineValid = false;
    RectTransform* owner = nullptr;  // never copied
};

enum class AnchorPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    StretchTop,     // full width along the top edge
    StretchMiddle,  // full width through the middle
    StretchBottom,
    StretchLeft,  // full height along the left edge
    StretchCenter,
    StretchRight,
    StretchAll,
};

class RectTransform final : public Component {
    BH_TYPE(RectTransform, Component)
public:
    RectTransform();

    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond what the anchors span: the size itself when both anchors meet.
    Vector2 sizeDelta{100, 100};

    // The rectangle relative to the pivot, in this element's units (computed from the parents
    // now, so it is right even before the first layout).
    UiRect rect() const;
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Sets the size along one axis, keeping the anchors (a width of 500 with stretched
    // anchors changes sizeDelta so that the result is 500 wide).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Margins to the anchors, for stretched elements.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors (and pivot, when asked) from a preset; keeps the element where it is on the
    // screen unless `keepPosition` is false, which sets the anchored position to zero.
    void SetAnchorPreset(AnchorPreset preset, bool setPivot = false, bool keepPosition = true);

    // Corners of the rectangle in world space (lower-left, upper-left, upper-right,
    // lower-right), through the Transform.
    void GetWorldCorners(Vector3 out[4]) const;

    // The rectangle of the parent element, relative to the parent's pivot. For the root of a
    // canvas this is the canvas; outside any interface it is empty.
    UiRect ParentRect() const;
    // Where the anchors put the pivot in the parent's space, when the anchored position is 0.
    Vector2 AnchorReference() const;

    // The layout pass keeps the anchored position when the anchor point moved. Returns the
    // rectangle for the element given its parent's.
    UiRect Layout(const UiRect& parentRect);

    // What the last layout pass found: element units (from the pivot) to window pixels.
    void StoreLayout(const Matrix4x4& toPixels) {
        toPixels_ = toPixels;
        hasLayout_ = true;
    }
    bool hasLayout() const { return hasLayout_; }
    const Matrix4x4& layoutToPixels() const { return toPixels_; }
    // The point of this element's plane under a window pixel, in its units (from the pivot).
    // False before the first layout or when the plane is seen edge-on.
    bool ScreenToLocal(Vector2 pixels, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 pixels) const;

    // Turns the anchored position a scene file gave into the local position; the loader
    // calls it once the whole file is built.
    void ApplyContentPosition();
    // Registration of the reflected fields (the position state is private).
    static void RegisterFields(TypeBuilder<RectTransform>& b);

private:
    Vector2 ReferenceFor(const UiRect& parentRect) const;
    UiRect RectFor(const UiRect& parentRect) const;

    RectPosition position_;
    Matrix4x4 toPixels_;
    bool hasLayout_ = false;
};

}  // namespace bh
