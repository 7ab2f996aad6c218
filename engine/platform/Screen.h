#pragma once
// The size of what the game draws into, in pixels (the GL drawable, which is larger than the
// window on a high-density screen). The window driver keeps it current; headless runs keep the
// portrait default so cameras and the interface lay out as on a phone.
namespace bh {

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the display, 0 when unknown.
    static float dpi();
    static void Set(int width, int height, float dpi = 0.0f);
    // Pixels per pixel of a screen kReferenceShortSide pixels across its short side (a
    // 1080 x 1920 phone): sizes the look gives in such pixels (text outlines) keep their share
    // of every screen.
    static float referenceScale();

    static constexpr float kReferenceShortSide = 1080;

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
};

}  // namespace bh
