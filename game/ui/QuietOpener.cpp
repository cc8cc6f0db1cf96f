/*
 * Holds window names in a first-in, first-out list and opens them one at a time. Request finds or
 * creates the component that owns the list, while Waiting and CancelAll look for it without
 * creating it. Update counts the touch-free time, checks the open windows and then hands the
 * oldest name to openWindow.
 */
#include "game/ui/QuietOpener.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/framework/GameServices.h"
#include "game/ui/WindowMgr.h"

namespace {
constexpr const char* kObjectName = "QuietOpener";
}  // namespace

QuietOpener* QuietOpener::Find(bool create) {
    engine::World& world = engine::World::Current();
    if (engine::GameObject* found = world.Find(kObjectName)) {
        if (auto* opener = found->GetComponent<QuietOpener>()) {
            return opener;
        }
    }
    if (!create) {
        return nullptr;
    }
    engine::GameObject& object = world.CreateGameObject(kObjectName);
    world.DontDestroyOnLoad(object);
    return &object.AddComponent<QuietOpener>();
}

void QuietOpener::Request(const std::string& windowName) {
    QuietOpener* opener = Find(true);
    if (std::find(opener->waiting.begin(), opener->waiting.end(), windowName) ==
        opener->waiting.end()) {
        opener->waiting.push_back(windowName);
    }
}

std::vector<std::string> QuietOpener::Waiting() {
    const QuietOpener* opener = Find(false);
    return opener != nullptr ? opener->waiting : std::vector<std::string>{};
}

void QuietOpener::CancelAll() {
    if (QuietOpener* opener = Find(false)) {
        opener->waiting.clear();
    }
}

void QuietOpener::Update() {
    const engine::Input& input = world().input();
    // The release frame counts as a touch too, so the quiet time starts after the finger has left
    // the screen.
    if (input.GetMouseButtonDown(0) || input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
        quietSeconds = 0.0f;
        return;
    }
    quietSeconds += world().time().unscaledDeltaTime();
    if (quietSeconds < kQuietSeconds || waiting.empty()) {
        return;
    }
    for (const std::string& open : WindowMgr::Instance().openList()) {
        if (open != "MainWindow" && open != "TopDataWindow" && open != "MsgTipWindow") {
            // The name stays queued and quietSeconds keeps its value, so the window can open on
            // the first update after the other one has closed, unless a touch restarts the count.
            return;  // another window first (the offline window at a launch)
        }
    }
    // front() refers into the vector, so the name is copied before the erase.
    const std::string name = waiting.front();
    waiting.erase(waiting.begin());
    GameServices::Get().openWindow(name);
}
