#pragma once
// TestAdCreative: the test ad network's creatives drawn with the engine's own UI, on a canvas
// above every window (sorting order kSortingOrder):
//
//   full screen  a dark backdrop that takes every tap, a card with a large "Test ad" label,
//                the format, a countdown number and bar, and a close button ("X") at the top
//                right once the network shows it; a rewarded ad says when the reward is earned
//   banner       a strip along the bottom of the screen, "Test ad" and the network's name;
//                tapping it is a click
//
// Objects are made once, on first use, kept across scene loads and only shown and hidden.

#include <functional>

#include "engine/core/Object.h"
#include "engine/platform/TestAdView.h"

namespace engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;

class TestAdCreative final : public TestAdView {
public:
    static constexpr int kSortingOrder = 30000;

    explicit TestAdCreative(World& world) : world_(world) {}
    ~TestAdCreative() override;

    void Open(const TestAdScreen& screen, std::function<void()> close) override;
    void Refresh(const TestAdScreen& screen) override;
    void Close() override;
    void ShowBanner(std::function<void()> click) override;
    void HideBanner() override;

    // The parts (tests and the driver find the close button through them).
    Button* closeButton() const { return closeButton_.get(); }
    Text* countdownText() const { return countdown_.get(); }
    Text* hintText() const { return hint_.get(); }
    GameObject* screenObject() const { return screen_.get(); }
    GameObject* bannerObject() const { return banner_.get(); }

private:
    void BuildScreen();
    void BuildBanner();
    GameObject& MakeCanvas(const char* name, int order);

    World& world_;
    ObjectRef<GameObject> screen_;
    ObjectRef<GameObject> banner_;
    ObjectRef<Text> format_;
    ObjectRef<Text> countdown_;
    ObjectRef<Text> hint_;
    ObjectRef<Image> bar_;
    ObjectRef<RectTransform> barRect_;
    ObjectRef<Button> closeButton_;
    ObjectRef<Button> bannerButton_;
    std::function<void()> close_;
    std::function<void()> click_;
    int shownState_ = -1;  // the texts are set only when the countdown or the state changes
};

}  // namespace engine
