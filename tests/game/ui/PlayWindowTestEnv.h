#pragma once
// PlayWindowTestEnv: a window test with the economy behind it: the UI test world plus the
// shipped tables, the windows' own pictures and a fresh model started in the start-up order.
// Rewarded advertisements pay at once (the services' default); design events, interstitial
// requests and fly-coin posts are recorded.

#include <string>
#include <vector>

#include "UiTestEnv.h"
#include "engine/core/GameObject.h"
#include "game/framework/BoxArray.h"
#include "game/framework/SendType.h"
#include "game/model/CurrencyType.h"
#include "game/ui/WindowMgr.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PlayWindowTestEnv : public UiTestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // The component at `path` under the open (or loaded) window `window`; fails when missing.
    template <class T>
    T* Find(const std::string& window, const std::string& path) {
        BaseWindow* win = WindowMgr::Instance().GetWindow(window);
        EXPECT_NE(win, nullptr) << window;
        engine::Transform* node = win ? win->transform().Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << window << "/" << path;
        return node ? node->gameObject().template GetComponent<T>() : nullptr;
    }
    engine::Button* ButtonAt(const std::string& window, const std::string& path);
    std::string TextAt(const std::string& window, const std::string& path);
    // The object at `path` is active in the hierarchy (it and every parent).
    bool Shown(const std::string& window, const std::string& path);
    // A pointer tap on the button at `path` (it must be shown), then a few frames.
    void Press(const std::string& window, const std::string& path);
    bool IsOpen(const std::string& window) const;
    // The message tip's current text when it is open, else "".
    std::string Tip();

    struct FlyCoin {
        CurrencyType currency;
        int count;
    };
    std::vector<FlyCoin> flyCoins;
    std::vector<std::string> designEvents;
    int interstitials = 0;
    int rewardAds = 0;

private:
    void OnFlyCoin(const BoxArray& objs);
};
