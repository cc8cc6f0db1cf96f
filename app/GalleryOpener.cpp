#include "app/GalleryOpener.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformApp.h"
#include "game/framework/GameServices.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/TimeMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/QuietOpener.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowMgr.h"

namespace app {
namespace {
constexpr int kHudFrames = 30;    // the HUD's fade-in after the loading screen
constexpr int kOpenFrames = 45;   // a window's open animation (pop-ins included)
constexpr int kCloseFrames = 30;  // its close animation
constexpr int kBootFrames = 200;  // the loading screen's 3 s and the hand-over
}  // namespace

// Saves the frame once it has been drawn (end of frame, before the swap).
class GalleryOpener::Shooter final : public engine::WorldSystem {
public:
    std::string pendingPath;
    engine::Renderer* renderer = nullptr;
    void OnFrame(engine::World&, engine::FramePhase phase) override {
        if (phase != engine::FramePhase::EndOfFrame || pendingPath.empty() || renderer == nullptr) {
            return;
        }
        engine::TakeScreenshot(*renderer, pendingPath);
        pendingPath.clear();
    }
};

GalleryOpener::GalleryOpener() = default;
GalleryOpener::~GalleryOpener() = default;

int GalleryOpener::FramesFor(int count) {
    return kBootFrames + kHudFrames + count * (kOpenFrames + kCloseFrames + 2) + 20;
}

void GalleryOpener::Awake() {
    shooter_ = std::make_unique<Shooter>();
    world().AddSystem(engine::FramePhase::EndOfFrame, shooter_.get());
}

void GalleryOpener::OnDestroy() {
    world().RemoveSystem(shooter_.get());
}

void GalleryOpener::OpenForGallery(const std::string& name) {
    GameServices& services = GameServices::Get();
    if (name == "OfflineWindow") {
        // An hour away, as on a return: the factories are paid the capped time, then the
        // window shows what they were paid.
        OfflineMgr& offline = OfflineMgr::Instance();
        offline.SetOfflineDate(TimeMgr::GetTimeStamp(true) - 3600);
        offline.OnPause(false);
    } else if (name == "FlyRewardWindow") {
        services.openFlyRewardWindow(0, FactoryMgr::Instance().secondIncome * 300.0 + 5000.0);
    } else if (name == "NewProductWindow") {
        services.openNewProductWindow(1, 1, 1);  // the first fish
    } else if (name == "CEOUpgradeWindow" && WindowHooks::openCEOUpgrade &&
               !CEOMgr::Instance().infoList.empty()) {
        WindowHooks::openCEOUpgrade(CEOMgr::Instance().infoList.front().get());
    } else if (name == "MsgTipWindow") {
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) {
            tip->ShowTip("Not much diamonds");
        }
    } else {
        WindowMgr::Instance().OpenWindow(name);
    }
}

void GalleryOpener::Next() {
    WindowMgr& mgr = WindowMgr::Instance();
    if (current_ < 0) {
        // The gallery shows its own windows: what the launch asked for by itself (the daily
        // calendar of a new day) is closed or never opens.
        QuietOpener::CancelAll();
        const std::vector<std::string> open = mgr.openList();
        for (const std::string& name : open) {
            if (name != "MainWindow" && name != "TopDataWindow") {
                mgr.CloseWindow(name);
            }
        }
    }
    if (current_ >= 0) {
        // Close what the shot opened; the HUD stays.
        const std::vector<std::string> open = mgr.openList();
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (std::find(before_.begin(), before_.end(), *it) == before_.end()) {
                mgr.CloseWindow(*it);
            }
        }
    }
    ++current_;
    if (current_ >= static_cast<int>(windows.size())) {
        return;
    }
    // The HUD stays open through the whole gallery; anything else a shot opened closes after it.
    before_ = mgr.openList();
    const std::string& name = windows[static_cast<std::size_t>(current_)];
    if (name != "MainWindow" && name != "TopDataWindow") {
        std::erase(before_, name);
    }
    OpenForGallery(windows[static_cast<std::size_t>(current_)]);
    wait_ = kOpenFrames;
}

void GalleryOpener::Update() {
    if (GameStateMgr::Instance().curState != GameState::Main) {
        return;
    }
    if (framesInMain_ < kHudFrames) {
        ++framesInMain_;
        return;
    }
    if (current_ < 0) {
        Next();
        return;
    }
    if (current_ >= static_cast<int>(windows.size()) || --wait_ > 0) {
        return;
    }
    if (wait_ == 0 && !folder.empty()) {
        const engine::Screen& screen = world().screen();
        shooter_->renderer = renderer;
        shooter_->pendingPath = folder + "/" + windows[static_cast<std::size_t>(current_)] + "_" +
                                std::to_string(screen.width()) + "x" +
                                std::to_string(screen.height()) + ".png";
        return;
    }
    if (wait_ == -1) {
        Next();  // the shot of the last frame is saved: close it, open the next
        wait_ = kOpenFrames + kCloseFrames;
    }
}

}  // namespace app
