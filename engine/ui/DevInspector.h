#pragma once
// A developer window on the overlay: the objects of the running scenes as a tree, and the
// registered fields of the selected object's components, editable where the field is a plain
// value (flags, numbers, vectors, colours, texts). F1 in the window shows and hides it.
namespace bh {

class DevInspector {
public:
    static void Show(bool visible);
    static bool visible();
    static void Toggle() { Show(!visible()); }
};

}  // namespace bh
