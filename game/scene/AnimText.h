#pragma once
// AnimText: a text label that counts to a new whole value over animTime seconds when the
// change is larger than skipNumLimit; small changes, and the first value after the label is
// switched on, show at once.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class AnimText : public engine::Component {
public:
    void SetHeadStr(std::string head) { headStr = std::move(head); }
    void SetAnimTime(float seconds) { animTime = seconds; }
    void SetTarget(int value);

    std::string headStr;
    float animTime = 0.5f;
    float curAnimTime = 0.0f;
    int targetValue = 0;
    int curValue = 0;
    int lastValue = 0;
    bool skipAnim = true;
    int skipNumLimit = 3;

protected:
    void OnDisable() override { skipAnim = true; }
    void Update() override;

private:
    void Write();
};
