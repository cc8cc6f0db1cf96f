#pragma once
// LoadingWindow: the loading screen, opened by the Loading state. It shows for at least
// limitTime seconds of game time and until the start-up has initialised every manager
// (Launch.init), whichever comes last; then it switches to Main, once.
//
// Its bar shows real progress: the share of the start-up tables loaded (and the managers
// initialised), never ahead of the minimum time, so it fills steadily and reaches the end
// exactly when the screen hands over.

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    void InitCtrl() override;
    // Opening restarts the count.
    void OnPreOpen() override;
    // One frame of `deltaTime` seconds of game time (the frame hook calls it).
    void Tick(float deltaTime);

    // 0..1: what the bar shows now.
    float Progress() const;
    // 0..1: the start-up tables loaded so far (1 once the managers are initialised).
    static float LoadProgress();

    // ---- data
    float curTime = 0.0f;    // seconds shown so far
    float limitTime = 3.0f;  // seconds shown at least
    bool complete = false;   // the switch to Main has been made
    bool outTime = false;    // the minimum time had passed when it switched

    engine::Image* imgFill = nullptr;    // "Root/Bar/Fill"
    engine::Text* txtPercent = nullptr;  // "Root/Bar/Percent"
    engine::Image* imgShine = nullptr;   // "Root/Bar/Fill/Shine": the fill's highlight

protected:
    void Update() override;

private:
    void RefreshBar();
    int shownPercent_ = -1;
};
