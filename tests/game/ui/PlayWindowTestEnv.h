#pragma once
// PlayWindowTestEnv: a window test with the economy behind it: the UI test world plus the
// shipped tables, the windows' own pictures and a fresh model started in the start-up order.
// Rewarded advertisements pay at once (the services' default); design events, interstitial
// requests and fly-coin posts are recorded.

#include <initializer_list>
#include <memory>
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

// Every message of some types while it lives, in order, with copies of their payloads.
class BusRecorder {
public:
    BusRecorder(std::initializer_list<SendType> types);
    ~BusRecorder();
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    struct Entry {
        SendType type;
        BoxArray objs;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<BoxArray> Of(SendType type) const;
    std::size_t Count(SendType type) const { return Of(type).size(); }
    std::vector<SendType> Types() const;

private:
    struct Listener {
        BusRecorder* log;
        SendType type;
        void On(const BoxArray& objs) { log->entries_.push_back({type, objs}); }
    };
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<Entry> entries_;
};

class PlayWindowTestEnv : public UiTestEnv {
protected:
    PlayWindowTestEnv();
    ~PlayWindowTestEnv() override;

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
