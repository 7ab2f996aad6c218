/*
 * Checks the easing curves against tables of expected numbers, then tests properties that a table
 * shows poorly. Grid and edge rows name a curve by enum value and by function pointer, so each
 * runs directly and through GetEaseTypeValue, and both results must match the same number. A
 * separate small table covers punch, which takes an amplitude instead of a start and end. The
 * remaining tests sample clerp step by step, demand exact ends from the elastic curves and pass in
 * unknown enum values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "game/tween/EaseCurves.h"
#include "game/tween/EaseType.h"

// The expected values below are printed by tests/tween/ease_table.py, which works each curve
// out on its own in float32 arithmetic. To regenerate: run
//     python3 tests/tween/ease_table.py
// and paste each printed block over the table of the same name.

namespace {

using EaseCurves::EaseFunction;

// These fractions are exact in binary floating point, so a mismatch cannot come from rounding of
// the input. Position matters: index i here belongs to expected[i] in a GridRow. The test loops
// over this array's size, so adding a fraction without widening expected would read past its end.
constexpr std::array<float, 5> kFractions = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Rows are filled by position, so the field order has to match what the script prints; swapping
// start and end would still compile because both are floats. Each curve has one row from 0 to 1,
// its bare shape, and one from 2 to 10, which shows that start and range are applied. EaseInQuad
// at 0.5 gives 0.25 in the first and 2 + 8 x 0.25 = 4 in the second.
struct GridRow {
    EaseType type;
    int32_t value;  // the enumerator's number, as listed independently by the script
    // Called directly, and also compared with what GetEaseFunction returns for type. That
    // comparison catches a lookup that hands out the wrong curve even where two curves share their
    // values, as Linear and Clerp do on this grid.
    EaseFunction curve;
    float start;
    float end;
    // The first and last entries need not equal start and end. EaseInExpo from 2 to 10 expects
    // 2.0078125 at fraction 0, which is 2 + 8 / 1024, and EaseOutExpo expects 9.9921875 at
    // fraction 1, which is 10 - 8 / 1024.
    std::array<float, 5> expected;  // at kFractions
};

// kGridRows: every curve at fractions 0, 0.25, 0.5, 0.75, 1.
// clang-format off
const GridRow kGridRows[] = {
    {EaseType::Linear, 0, &EaseCurves::linear, 2.0f, 10.0f, {2.0f, 4.0f, 6.0f, 8.0f, 10.0f}},
    {EaseType::Linear, 0, &EaseCurves::linear, 0.0f, 1.0f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {EaseType::Clerp, 1, &EaseCurves::clerp, 2.0f, 10.0f, {2.0f, 4.0f, 6.0f, 8.0f, 10.0f}},
    {EaseType::Clerp, 1, &EaseCurves::clerp, 0.0f, 1.0f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {EaseType::Spring, 2, &EaseCurves::spring, 2.0f, 10.0f, {2.0f, 7.30669403f, 10.4081268f, 9.89076042f, 10.0f}},
    {EaseType::Spring, 2, &EaseCurves::spring, 0.0f, 1.0f, {0.0f, 0.663336754f, 1.05101585f, 0.986345053f, 1.0f}},
    {EaseType::EaseInQuad, 3, &EaseCurves::easeInQuad, 2.0f, 10.0f, {2.0f, 2.5f, 4.0f, 6.5f, 10.0f}},
    {EaseType::EaseInQuad, 3, &EaseCurves::easeInQuad, 0.0f, 1.0f, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {EaseType::EaseOutQuad, 4, &EaseCurves::easeOutQuad, 2.0f, 10.0f, {2.0f, 5.5f, 8.0f, 9.5f, 10.0f}},
    {EaseType::EaseOutQuad, 4, &EaseCurves::easeOutQuad, 0.0f, 1.0f, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {EaseType::EaseInOutQuad, 5, &EaseCurves::easeInOutQuad, 2.0f, 10.0f, {2.0f, 3.0f, 6.0f, 9.0f, 10.0f}},
    {EaseType::EaseInOutQuad, 5, &EaseCurves::easeInOutQuad, 0.0f, 1.0f, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {EaseType::EaseInCubic, 6, &EaseCurves::easeInCubic, 2.0f, 10.0f, {2.0f, 2.125f, 3.0f, 5.375f, 10.0f}},
    {EaseType::EaseInCubic, 6, &EaseCurves::easeInCubic, 0.0f, 1.0f, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {EaseType::EaseOutCubic, 7, &EaseCurves::easeOutCubic, 2.0f, 10.0f, {2.0f, 6.625f, 9.0f, 9.875f, 10.0f}},
    {EaseType::EaseOutCubic, 7, &EaseCurves::easeOutCubic, 0.0f, 1.0f, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {EaseType::EaseInOutCubic, 8, &EaseCurves::easeInOutCubic, 2.0f, 10.0f, {2.0f, 2.5f, 6.0f, 9.5f, 10.0f}},
    {EaseType::EaseInOutCubic, 8, &EaseCurves::easeInOutCubic, 0.0f, 1.0f, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {EaseType::EaseInQuart, 9, &EaseCurves::easeInQuart, 2.0f, 10.0f, {2.0f, 2.03125f, 2.5f, 4.53125f, 10.0f}},
    {EaseType::EaseInQuart, 9, &EaseCurves::easeInQuart, 0.0f, 1.0f, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {EaseType::EaseOutQuart, 10, &EaseCurves::easeOutQuart, 2.0f, 10.0f, {2.0f, 7.46875f, 9.5f, 9.96875f, 10.0f}},
    {EaseType::EaseOutQuart, 10, &EaseCurves::easeOutQuart, 0.0f, 1.0f, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {EaseType::EaseInOutQuart, 11, &EaseCurves::easeInOutQuart, 2.0f, 10.0f, {2.0f, 2.25f, 6.0f, 9.75f, 10.0f}},
    {EaseType::EaseInOutQuart, 11, &EaseCurves::easeInOutQuart, 0.0f, 1.0f, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {EaseType::EaseInQuint, 12, &EaseCurves::easeInQuint, 2.0f, 10.0f, {2.0f, 2.0078125f, 2.25f, 3.8984375f, 10.0f}},
    {EaseType::EaseInQuint, 12, &EaseCurves::easeInQuint, 0.0f, 1.0f, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}},
    {EaseType::EaseOutQuint, 13, &EaseCurves::easeOutQuint, 2.0f, 10.0f, {2.0f, 8.1015625f, 9.75f, 9.9921875f, 10.0f}},
    {EaseType::EaseOutQuint, 13, &EaseCurves::easeOutQuint, 0.0f, 1.0f, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}},
    {EaseType::EaseInOutQuint, 14, &EaseCurves::easeInOutQuint, 2.0f, 10.0f, {2.0f, 2.125f, 6.0f, 9.875f, 10.0f}},
    {EaseType::EaseInOutQuint, 14, &EaseCurves::easeInOutQuint, 0.0f, 1.0f, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {EaseType::EaseInSine, 15, &EaseCurves::easeInSine, 2.0f, 10.0f, {2.0f, 2.60896397f, 4.34314585f, 6.93853283f, 10.0f}},
    {EaseType::EaseInSine, 15, &EaseCurves::easeInSine, 0.0f, 1.0f, {0.0f, 0.0761204958f, 0.292893231f, 0.617316604f, 1.0f}},
    {EaseType::EaseOutSine, 16, &EaseCurves::easeOutSine, 2.0f, 10.0f, {2.0f, 5.06146765f, 7.65685415f, 9.39103603f, 10.0f}},
    {EaseType::EaseOutSine, 16, &EaseCurves::easeOutSine, 0.0f, 1.0f, {0.0f, 0.382683456f, 0.707106769f, 0.923879504f, 1.0f}},
    {EaseType::EaseInOutSine, 17, &EaseCurves::easeInOutSine, 2.0f, 10.0f, {2.0f, 3.17157292f, 6.0f, 8.82842731f, 10.0f}},
    {EaseType::EaseInOutSine, 17, &EaseCurves::easeInOutSine, 0.0f, 1.0f, {0.0f, 0.146446615f, 0.5f, 0.853553414f, 1.0f}},
    {EaseType::EaseInExpo, 18, &EaseCurves::easeInExpo, 2.0f, 10.0f, {2.0078125f, 2.04419422f, 2.25f, 3.41421366f, 10.0f}},
    {EaseType::EaseInExpo, 18, &EaseCurves::easeInExpo, 0.0f, 1.0f, {0.0009765625f, 0.00552427163f, 0.03125f, 0.176776692f, 1.0f}},
    {EaseType::EaseOutExpo, 19, &EaseCurves::easeOutExpo, 2.0f, 10.0f, {2.0f, 8.58578682f, 9.75f, 9.95580578f, 9.9921875f}},
    {EaseType::EaseOutExpo, 19, &EaseCurves::easeOutExpo, 0.0f, 1.0f, {0.0f, 0.823223293f, 0.96875f, 0.994475722f, 0.999023438f}},
    {EaseType::EaseInOutExpo, 20, &EaseCurves::easeInOutExpo, 2.0f, 10.0f, {2.00390625f, 2.125f, 6.0f, 9.875f, 9.99609375f}},
    {EaseType::EaseInOutExpo, 20, &EaseCurves::easeInOutExpo, 0.0f, 1.0f, {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.999511719f}},
    {EaseType::EaseInCirc, 21, &EaseCurves::easeInCirc, 2.0f, 10.0f, {2.0f, 2.25403309f, 3.07179689f, 4.70849752f, 10.0f}},
    {EaseType::EaseInCirc, 21, &EaseCurves::easeInCirc, 0.0f, 1.0f, {0.0f, 0.0317541361f, 0.133974612f, 0.338562191f, 1.0f}},
    {EaseType::EaseOutCirc, 22, &EaseCurves::easeOutCirc, 2.0f, 10.0f, {2.0f, 7.29150248f, 8.92820358f, 9.74596691f, 10.0f}},
    {EaseType::EaseOutCirc, 22, &EaseCurves::easeOutCirc, 0.0f, 1.0f, {0.0f, 0.661437809f, 0.866025388f, 0.968245864f, 1.0f}},
    {EaseType::EaseInOutCirc, 23, &EaseCurves::easeInOutCirc, 2.0f, 10.0f, {2.0f, 2.53589845f, 6.0f, 9.46410179f, 10.0f}},
    {EaseType::EaseInOutCirc, 23, &EaseCurves::easeInOutCirc, 0.0f, 1.0f, {0.0f, 0.0669873059f, 0.5f, 0.933012724f, 1.0f}},
    {EaseType::EaseInBounce, 24, &EaseCurves::easeInBounce, 2.0f, 10.0f, {2.0f, 2.21875f, 3.875f, 6.21875f, 10.0f}},
    {EaseType::EaseInBounce, 24, &EaseCurves::easeInBounce, 0.0f, 1.0f, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {EaseType::EaseOutBounce, 25, &EaseCurves::easeOutBounce, 2.0f, 10.0f, {2.0f, 5.78125f, 8.125f, 9.78125f, 10.0f}},
    {EaseType::EaseOutBounce, 25, &EaseCurves::easeOutBounce, 0.0f, 1.0f, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {EaseType::EaseInOutBounce, 26, &EaseCurves::easeInOutBounce, 2.0f, 10.0f, {2.0f, 2.9375f, 6.0f, 9.0625f, 10.0f}},
    {EaseType::EaseInOutBounce, 26, &EaseCurves::easeInOutBounce, 0.0f, 1.0f, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    {EaseType::EaseInBack, 27, &EaseCurves::easeInBack, 2.0f, 10.0f, {2.0f, 1.48690748f, 1.29841995f, 3.46072245f, 10.0f}},
    {EaseType::EaseInBack, 27, &EaseCurves::easeInBack, 0.0f, 1.0f, {0.0f, -0.0641365647f, -0.087697506f, 0.182590306f, 1.0f}},
    {EaseType::EaseOutBack, 28, &EaseCurves::easeOutBack, 2.0f, 10.0f, {2.0f, 8.53927803f, 10.70158f, 10.513092f, 10.0f}},
    {EaseType::EaseOutBack, 28, &EaseCurves::easeOutBack, 0.0f, 1.0f, {0.0f, 0.817409694f, 1.08769751f, 1.06413651f, 1.0f}},
    {EaseType::EaseInOutBack, 29, &EaseCurves::easeInOutBack, 2.0f, 10.0f, {2.0f, 1.20254529f, 6.0f, 10.7974548f, 10.0f}},
    {EaseType::EaseInOutBack, 29, &EaseCurves::easeInOutBack, 0.0f, 1.0f, {0.0f, -0.0996818393f, 0.5f, 1.09968185f, 1.0f}},
    {EaseType::EaseInElastic, 30, &EaseCurves::easeInElastic, 2.0f, 10.0f, {2.0f, 1.95580578f, 1.87499988f, 2.70710564f, 10.0f}},
    {EaseType::EaseInElastic, 30, &EaseCurves::easeInElastic, 0.0f, 1.0f, {0.0f, -0.00552427163f, -0.015625013f, 0.088388212f, 1.0f}},
    {EaseType::EaseOutElastic, 31, &EaseCurves::easeOutElastic, 2.0f, 10.0f, {2.0f, 9.29289341f, 10.125f, 10.0441942f, 10.0f}},
    {EaseType::EaseOutElastic, 31, &EaseCurves::easeOutElastic, 0.0f, 1.0f, {0.0f, 0.911611676f, 1.015625f, 1.00552428f, 1.0f}},
    {EaseType::EaseInOutElastic, 32, &EaseCurves::easeInOutElastic, 2.0f, 10.0f, {2.0f, 1.9375f, 6.0f, 10.0625f, 10.0f}},
    {EaseType::EaseInOutElastic, 32, &EaseCurves::easeInOutElastic, 0.0f, 1.0f, {0.0f, -0.00781250652f, 0.5f, 1.0078125f, 1.0f}},
};
// clang-format on

struct EdgeRow {
    EaseType type;
    EaseFunction curve;
    float start;
    float end;
    // Not limited to 0 to 1. Linear and Spring hold at the nearer end outside that range, so
    // Linear from 2 to 10 at 1.5 expects 10, while EaseInQuad runs on and expects 2 + 8 x 2.25 =
    // 20. A value such as 0.100000001f is the float nearest to 0.1, written with nine digits.
    float fraction;
    // Clerp results are not folded back into one turn. From 350 to 10 the plain difference is
    // -340, so the short way is +20: fraction 0.25 gives 355 and fraction 1 gives 370, not 10. A
    // difference of exactly 180 is left as it is, so 0 to 180 gives 90 halfway, but 0 to 181 turns
    // back by 179 and gives -89.5.
    float expected;
};

// kEdgeRows: Clerp through 360 and 0, clamped and unclamped fractions, overshoot of the back
// and elastic curves, every bounce hop, the unpinned ends of the expo curves.
// clang-format off
const EdgeRow kEdgeRows[] = {
    {EaseType::Clerp, &EaseCurves::clerp, 350.0f, 10.0f, 0.25f, 355.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 350.0f, 10.0f, 0.5f, 360.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 350.0f, 10.0f, 0.75f, 365.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 350.0f, 10.0f, 1.0f, 370.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 350.0f, 10.0f, 1.5f, 380.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 10.0f, 350.0f, 0.25f, 5.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 10.0f, 350.0f, 0.5f, 0.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 10.0f, 350.0f, 0.75f, -5.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 10.0f, 350.0f, 1.0f, -10.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 10.0f, 350.0f, 1.5f, -20.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 0.0f, 180.0f, 0.5f, 90.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 180.0f, 0.0f, 0.5f, 90.0f},
    {EaseType::Clerp, &EaseCurves::clerp, 0.0f, 181.0f, 0.5f, -89.5f},
    {EaseType::Clerp, &EaseCurves::clerp, 181.0f, 0.0f, 0.5f, 270.5f},
    {EaseType::Linear, &EaseCurves::linear, 2.0f, 10.0f, -0.5f, 2.0f},
    {EaseType::Linear, &EaseCurves::linear, 2.0f, 10.0f, 1.5f, 10.0f},
    {EaseType::Spring, &EaseCurves::spring, 2.0f, 10.0f, -0.5f, 2.0f},
    {EaseType::Spring, &EaseCurves::spring, 2.0f, 10.0f, 0.100000001f, 4.50301313f},
    {EaseType::Spring, &EaseCurves::spring, 2.0f, 10.0f, 0.300000012f, 8.09136009f},
    {EaseType::Spring, &EaseCurves::spring, 2.0f, 10.0f, 0.899999976f, 10.0337448f},
    {EaseType::Spring, &EaseCurves::spring, 2.0f, 10.0f, 1.5f, 10.0f},
    {EaseType::EaseInQuad, &EaseCurves::easeInQuad, 2.0f, 10.0f, -0.5f, 4.0f},
    {EaseType::EaseInQuad, &EaseCurves::easeInQuad, 2.0f, 10.0f, 1.5f, 20.0f},
    {EaseType::EaseOutCubic, &EaseCurves::easeOutCubic, 2.0f, 10.0f, 1.5f, 11.0f},
    {EaseType::EaseInBack, &EaseCurves::easeInBack, 0.0f, 1.0f, 0.200000003f, -0.0464505628f},
    {EaseType::EaseInBack, &EaseCurves::easeInBack, 0.0f, 1.0f, 0.400000006f, -0.0993516818f},
    {EaseType::EaseOutBack, &EaseCurves::easeOutBack, 0.0f, 1.0f, 0.600000024f, 1.09935164f},
    {EaseType::EaseOutBack, &EaseCurves::easeOutBack, 0.0f, 1.0f, 0.800000012f, 1.04645061f},
    {EaseType::EaseInOutBack, &EaseCurves::easeInOutBack, 0.0f, 1.0f, 0.100000001f, -0.0375185534f},
    {EaseType::EaseInOutBack, &EaseCurves::easeInOutBack, 0.0f, 1.0f, 0.899999976f, 1.03751862f},
    {EaseType::EaseOutBack, &EaseCurves::easeOutBack, 2.0f, 10.0f, 0.600000024f, 10.7948132f},
    {EaseType::EaseInElastic, &EaseCurves::easeInElastic, 0.0f, 1.0f, 0.100000001f, 0.001953125f},
    {EaseType::EaseInElastic, &EaseCurves::easeInElastic, 0.0f, 1.0f, 0.850000024f, -0.353553444f},
    {EaseType::EaseInElastic, &EaseCurves::easeInElastic, 0.0f, 1.0f, 0.949999988f, 0.353553087f},
    {EaseType::EaseOutElastic, &EaseCurves::easeOutElastic, 0.0f, 1.0f, 0.0500000007f, 0.646446586f},
    {EaseType::EaseOutElastic, &EaseCurves::easeOutElastic, 0.0f, 1.0f, 0.100000001f, 1.25f},
    {EaseType::EaseOutElastic, &EaseCurves::easeOutElastic, 0.0f, 1.0f, 0.899999976f, 0.998046875f},
    {EaseType::EaseInOutElastic, &EaseCurves::easeInOutElastic, 0.0f, 1.0f, 0.100000001f, -0.000976560637f},
    {EaseType::EaseInOutElastic, &EaseCurves::easeInOutElastic, 0.0f, 1.0f, 0.449999988f, -0.125000075f},
    {EaseType::EaseInOutElastic, &EaseCurves::easeInOutElastic, 0.0f, 1.0f, 0.550000012f, 1.125f},
    {EaseType::EaseInOutElastic, &EaseCurves::easeInOutElastic, 0.0f, 1.0f, 0.899999976f, 1.00097656f},
    {EaseType::EaseOutElastic, &EaseCurves::easeOutElastic, 10.0f, 2.0f, 0.100000001f, 1.1920929e-07f},
    {EaseType::EaseOutElastic, &EaseCurves::easeOutElastic, 10.0f, 2.0f, 0.300000012f, 3.0f},
    {EaseType::EaseOutBounce, &EaseCurves::easeOutBounce, 0.0f, 1.0f, 0.300000012f, 0.680625021f},
    {EaseType::EaseOutBounce, &EaseCurves::easeOutBounce, 0.0f, 1.0f, 0.600000024f, 0.772499979f},
    {EaseType::EaseOutBounce, &EaseCurves::easeOutBounce, 0.0f, 1.0f, 0.850000024f, 0.945156276f},
    {EaseType::EaseOutBounce, &EaseCurves::easeOutBounce, 0.0f, 1.0f, 0.949999988f, 0.984531224f},
    {EaseType::EaseInBounce, &EaseCurves::easeInBounce, 0.0f, 1.0f, 0.0500000007f, 0.0154687762f},
    {EaseType::EaseInBounce, &EaseCurves::easeInBounce, 0.0f, 1.0f, 0.600000024f, 0.0899999142f},
    {EaseType::EaseInOutBounce, &EaseCurves::easeInOutBounce, 0.0f, 1.0f, 0.100000001f, 0.0300000012f},
    {EaseType::EaseInOutBounce, &EaseCurves::easeInOutBounce, 0.0f, 1.0f, 0.400000006f, 0.348749995f},
    {EaseType::EaseInOutBounce, &EaseCurves::easeInOutBounce, 0.0f, 1.0f, 0.600000024f, 0.651250064f},
    {EaseType::EaseInOutBounce, &EaseCurves::easeInOutBounce, 0.0f, 1.0f, 0.899999976f, 0.970000029f},
    {EaseType::EaseInExpo, &EaseCurves::easeInExpo, 0.0f, 1024.0f, 0.0f, 1.0f},
    {EaseType::EaseOutExpo, &EaseCurves::easeOutExpo, 0.0f, 1024.0f, 1.0f, 1023.0f},
    {EaseType::EaseInOutExpo, &EaseCurves::easeInOutExpo, 0.0f, 2048.0f, 0.0f, 1.0f},
    {EaseType::EaseInOutExpo, &EaseCurves::easeInOutExpo, 0.0f, 2048.0f, 1.0f, 2047.0f},
    {EaseType::EaseInOutSine, &EaseCurves::easeInOutSine, 10.0f, 2.0f, 0.25f, 8.82842731f},
    {EaseType::EaseInOutSine, &EaseCurves::easeInOutSine, 10.0f, 2.0f, 0.75f, 3.17157269f},
    {EaseType::EaseInOutCirc, &EaseCurves::easeInOutCirc, 10.0f, 2.0f, 0.25f, 9.46410179f},
    {EaseType::EaseInOutCirc, &EaseCurves::easeInOutCirc, 10.0f, 2.0f, 0.75f, 2.53589821f},
    {EaseType::EaseInOutQuint, &EaseCurves::easeInOutQuint, 10.0f, 2.0f, 0.300000012f, 9.68896008f},
    {EaseType::EaseInOutQuint, &EaseCurves::easeInOutQuint, 10.0f, 2.0f, 0.699999988f, 2.31103992f},
};
// clang-format on

struct PunchRow {
    float amplitude;
    float value;
    // The rows up to 0.99 fit amplitude times 2^(-10 x value) times sin(2 x pi x value / 0.3).
    // Amplitude 2.5 at 0.05 gives 2.5 x 0.7071 x 0.8660, about 1.5309. The row at value 1 departs
    // from it: it expects 0 where the formula leaves about 0.0021.
    float expected;
};

// kPunchRows
// clang-format off
const PunchRow kPunchRows[] = {
    {2.5f, 0.0f, 0.0f},
    {2.5f, 0.0500000007f, 1.53093112f},
    {2.5f, 0.100000001f, 1.08253169f},
    {2.5f, 0.25f, -0.382732779f},
    {2.5f, 0.5f, -0.0676582307f},
    {2.5f, 0.699999988f, 0.0169145688f},
    {2.5f, 0.99000001f, 0.00248856866f},
    {2.5f, 1.0f, 0.0f},
    {-1.0f, 0.100000001f, -0.433012694f},
    {-1.0f, 0.200000003f, 0.216506362f},
    {-1.0f, 0.400000006f, -0.0541265793f},
};
// clang-format on

// Float32 rounding grows with the size of the numbers involved, so the tolerance scales with
// the largest of start, end and the expected value (never below 1e-5 absolute).
float Tolerance(float start, float end, float expected) {
    // Start and end count because a result near 0 can come from cancelling larger terms:
    // EaseOutElastic from 10 to 2 expects about 1.2e-07 at 0.1, and the 10 sets the tolerance to
    // 1e-4. The expected value counts because it can lie outside the range, as with clerp's 380
    // from 350 to 10, which allows 0.0038.
    return 1e-5f * std::max({1.0f, std::fabs(start), std::fabs(end), std::fabs(expected)});
}

// The checks are EXPECT rather than ASSERT, so one wrong curve does not hide the others. The loop
// calls the row's own pointer and not the looked-up one, so a lookup that returns null is reported
// without being called here.
TEST(EaseCurvesTest, EveryCurveMatchesTheReferenceOnTheQuarterGrid) {
    for (const GridRow& row : kGridRows) {
        SCOPED_TRACE(testing::Message()
                     << "ease " << row.value << " from " << row.start << " to " << row.end);
        // Fixes the numbers behind the names: reordering the enumerators, or inserting one in the
        // middle, fails here even if each name still reaches its own curve.
        EXPECT_EQ(static_cast<int32_t>(row.type), row.value);
        EXPECT_EQ(EaseCurves::GetEaseFunction(row.type), row.curve);
        for (std::size_t i = 0; i < kFractions.size(); ++i) {
            const float v = kFractions[i];
            const float expected = row.expected[i];
            const float tolerance = Tolerance(row.start, row.end, expected);
            SCOPED_TRACE(testing::Message() << "fraction " << v);
            EXPECT_NEAR(row.curve(row.start, row.end, v), expected, tolerance);
            EXPECT_NEAR(EaseCurves::GetEaseTypeValue(row.type, row.start, row.end, v), expected,
                        tolerance);
        }
    }
}

// One point per row, because the telling fractions differ by curve. The standard bounce formula
// changes at 4/11, 8/11 and 10/11, and the EaseOutBounce rows at 0.3, 0.6, 0.85 and 0.95 put one
// sample in each of the four stretches.
TEST(EaseCurvesTest, EdgeCasesMatchTheReference) {
    for (const EdgeRow& row : kEdgeRows) {
        SCOPED_TRACE(testing::Message()
                     << "ease " << static_cast<int32_t>(row.type) << " from " << row.start << " to "
                     << row.end << " at " << row.fraction);
        const float tolerance = Tolerance(row.start, row.end, row.expected);
        EXPECT_NEAR(row.curve(row.start, row.end, row.fraction), row.expected, tolerance);
        // Out-of-range fractions and unfolded angles must come through this call unchanged: clerp
        // from 350 to 10 is still 370 at fraction 1, and EaseInQuad from 2 to 10 is still 20 at
        // 1.5.
        EXPECT_NEAR(EaseCurves::GetEaseTypeValue(row.type, row.start, row.end, row.fraction),
                    row.expected, tolerance);
    }
}

TEST(EaseCurvesTest, ClerpRunsThroughTheWrapWithoutJumping) {
    // A rotation tween samples the curve frame by frame: across 360 (or 0) it must keep
    // moving the same way in small steps, never snap back by a full turn.
    struct Case {
        float start;
        float end;
        float step;  // sign of the expected motion times its size per 1/100 of the run
    };
    // Two mirrored runs of 20 degrees, one up through 360 and one down through 0, so each of the
    // 100 steps moves 0.2. A curve taking the long way round would cover 340 degrees, or 3.4 per
    // step in the opposite direction, and fail at once.
    for (const Case c : {Case{350.0f, 10.0f, 0.2f}, Case{10.0f, 350.0f, -0.2f}}) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        float previous = EaseCurves::clerp(c.start, c.end, 0.0f);
        // Each fraction is worked out from i instead of by adding 0.01 repeatedly, so no error
        // builds up and the last one is exactly 1.
        for (int i = 1; i <= 100; ++i) {
            const float current = EaseCurves::clerp(c.start, c.end, static_cast<float>(i) / 100);
            // Floats just below 360 are about 0.00003 apart, so the difference of two samples need
            // not be exact; 1e-3 absorbs that and is still 200 times smaller than the step.
            EXPECT_NEAR(current - previous, c.step, 1e-3f) << "at step " << i;
            previous = current;
        }
    }
}

// Compares with EXPECT_EQ because the tables' tolerance would let a tiny miss at either end pass.
// Keep it exact: a pinned end means a tween needs no final correction to land on its end value.
TEST(EaseCurvesTest, ElasticCurvesPinBothEndsExactly) {
    // The elastic formulas are not exactly start and end at 0 and 1; the curves return the
    // start and end values themselves there.
    for (const EaseFunction curve :
         {&EaseCurves::easeInElastic, &EaseCurves::easeOutElastic, &EaseCurves::easeInOutElastic}) {
        // One rising range and one falling range that crosses 0, so a pin that works only for a
        // positive change or for positive values is caught.
        for (const auto& [start, end] : {std::pair{2.0f, 10.0f}, std::pair{10.0f, -3.5f}}) {
            EXPECT_EQ(curve(start, end, 0.0f), start);
            EXPECT_EQ(curve(start, end, 1.0f), end);
        }
    }
}

TEST(EaseCurvesTest, UnknownEaseTypeGivesZeroAndNoCurve) {
    // The grid's types are numbered 0 to 32, so -1 and 33 are the nearest values outside on either
    // side; the integer limits catch a lookup that does arithmetic on the number before checking
    // its range.
    for (const int32_t value : {-1, 33, 100, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(testing::Message() << "ease " << value);
        const auto type = static_cast<EaseType>(value);
        // Null is the answer for an unknown type, so code that fetches a curve has to test the
        // pointer before calling it.
        EXPECT_EQ(EaseCurves::GetEaseFunction(type), nullptr);
        // Start and end are both nonzero here, so a result of 0 cannot be mistaken for either. A
        // value animated with an unknown type would therefore drop to 0 instead of holding at its
        // start.
        EXPECT_EQ(EaseCurves::GetEaseTypeValue(type, 2.0f, 10.0f, 0.5f), 0.0f);
        EXPECT_EQ(EaseCurves::GetEaseTypeValue(type, 2.0f, 10.0f, 1.0f), 0.0f);
    }
}

TEST(EaseCurvesTest, PunchMatchesTheReferenceAndRestsAtBothEnds) {
    for (const PunchRow& row : kPunchRows) {
        SCOPED_TRACE(testing::Message() << "amplitude " << row.amplitude << " at " << row.value);
        // The tolerance follows the amplitude alone, giving 2.5e-5 for 2.5. That is about a
        // hundredth of the smallest nonzero size expected, 0.0025 at 0.99, so even the faded tail
        // is really compared.
        EXPECT_NEAR(EaseCurves::punch(row.amplitude, row.value), row.expected,
                    1e-5f * std::max(1.0f, std::fabs(row.amplitude)));
    }
    // Without the special case the wobble would still be off zero at 1.
    EXPECT_EQ(EaseCurves::punch(100.0f, 0.0f), 0.0f);
    // The large amplitude magnifies a missing pin: the formula's leftover at 1 is about 0.00085
    // per unit, so it would show here as roughly 0.085.
    EXPECT_EQ(EaseCurves::punch(100.0f, 1.0f), 0.0f);
}

}  // namespace
