#pragma once
// FxEarnProxy: the floating earnings text above a floor ("+1.20K", with a second line "x2"
// while the boost items multiply income). In use for 2 seconds, then free again; each floor
// keeps its own few.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class TextMesh;
}  // namespace engine

class FxEarnProxy : public engine::Component {
public:
    void Init();
    void Use(double gain);
    // Back to the object pool (with its floor's HideAll).
    void Recycle();
    // The text a gain shows: "+" and the rounded amount, and "\nx<mul>" when mul > 1.
    static std::string EarnText(double gain, float totalMul);

    engine::Animator* animEarn = nullptr;
    engine::TextMesh* txtEarn = nullptr;
    bool canUse = true;
    engine::RoutineHandle coDelay;

private:
    engine::Routine HideLater();
};
