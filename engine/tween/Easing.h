#pragma once
// Easing: the curves that shape a tween's progress. Every curve maps 0 to 0 and 1 to 1; the
// In form starts slowly, the Out form ends slowly, and InOut does both around the middle.
//
// Tweens use OutQuad unless told otherwise (Easing::kDefault), as common tween libraries do: a
// quick start that settles gently reads well for moves, pops and fades.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,   // pulls back a little before leaving (goes below 0)
    OutBack,  // overshoots a little before settling (goes above 1)
    InOutBack,
    InElastic,
    OutElastic,  // springs past the end a few times
    InOutElastic,
};

class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;

    // The eased progress for linear progress t; t is clamped to [0, 1] and the ends are exact.
    static float Evaluate(Ease ease, float t);
    // The curve's name as written in data ("OutQuad"); "Linear" for unknown values.
    static const char* Name(Ease ease);
    // Reads a name written by Name; false (and `out` untouched) when there is no such curve.
    static bool Parse(const char* name, Ease& out);
};

}  // namespace engine
