// Finished products and the object pool: a conveyor full of products at the speed boost all end
// in the "Recycle" trigger and the pool gets every one back; long play, paging between
// factories and worlds, never grows the pools beyond what one factory on screen needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/EngineSystems.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Send.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/ProductView.h"
#include "game/scene/RecycleProxy.h"
#include "tests/game/scene/FactorySceneFixture.h"

namespace {

class ProductPoolTest : public scene_test::FactorySceneTest {
protected:
    // Every floor of the current factory open at `lv`.
    void OpenAll(int lv) {
        const FactoryInfo* factory =
            FactoryMgr::Instance().GetInfo(FactoryMgr::Instance().CurFactoryID());
        for (const auto& [floorId, floor] : factory->floorDic) {
            Open(floorId, lv);
        }
    }
};

// The pooled copies the factory on screen holds, by pool key: products on their arcs, rolling
// to the ship and in the hatch, and the floors' earnings texts.
std::map<std::string, int> InUse(const FactoryView& view) {
    std::map<std::string, int> used;
    for (const FinishedProductView* p : view.finishList) {
        used[p->gameObject().name()] += 1;
    }
    if (view.trRecycle) {
        used[view.trRecycle->name()] += 1;
    }
    for (const auto& [id, floor] : view.floorViews) {
        for (const auto& [slot, product] : floor->productDic) {
            if (product->isShow && product->go) {
                used[product->go->name()] += 1;
            }
        }
        for (const FxEarnProxy* fx : floor->fxEarnPool) {
            used[fx->gameObject().name()] += 1;
        }
    }
    return used;
}

TEST_F(ProductPoolTest, AnHourOfPagingThroughTwoWorldsKeepsThePoolsTheSizeOfOneFactory) {
    // One-second frames with 100 ms physics steps: ten steps a frame, none dropped, and a
    // product moves at most 1.5 m a step, less than the hatch's trigger is thick.
    EngineSystems* systems = world->FindObjectOfType<EngineSystems>();
    ASSERT_NE(systems, nullptr);
    systems->physics()->SetFixedDeltaTime(0.1f);
    systems->physics()->SetMaxSubSteps(10);
    constexpr float kFrame = 1.0f;
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryCtrl& ctrl = FactoryCtrl::Instance();
    std::map<std::string, int> peak;  // the most copies of a kind the factory held at once
    float played = 0.0f;
    auto play = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world->Tick(kFrame);
            factories.m_Update(kFrame);
            played += kFrame;
            if (FactoryView* view = ctrl.CurrentView()) {
                for (const auto& [key, n] : InUse(*view)) {
                    peak[key] = std::max(peak[key], n);
                }
            }
        }
    };
    auto page = [&](bool right) {
        ctrl.NextFactor(right);
        play(1.0f);
    };
    // Half an hour in each of two worlds: every factory opened, then paged through both ways,
    // a few minutes at each, the speed boost now and then.
    for (int w = 0; w < 2; ++w) {
        const int first = factories.CurFactoryID();
        std::vector<int> ids{first};
        for (;;) {
            OpenAll(5);
            Send::SendMsg(SendType::OpenBoost, {});
            play(60.0f);
            const int next = factories.GetNextID(factories.CurFactoryID(), true);
            if (next == 0) {
                break;
            }
            page(true);
            ids.push_back(factories.CurFactoryID());
        }
        const size_t objects = world->objectCount();  // every view built, the pools warm
        const float until = played + 1800.0f;
        bool right = false;
        int stay = 0;
        while (played < until) {
            if (++stay % 3 == 0) {
                Send::SendMsg(SendType::OpenBoost, {});
            }
            play(90.0f);
            const int cur = factories.CurFactoryID();
            if (cur == ids.front() || cur == ids.back()) {
                right = cur == ids.front();
            }
            page(right);
        }
        EXPECT_LE(world->objectCount(), objects + 200)
            << "world " << factories.CurWorldID() << ": paging made no more than one factory's";
        ctrl.ShowPortal();
        play(1.0f);
        factories.NextWorld();
        FactoryCtrl::inPortal = false;
        play(1.0f);
    }
    EXPECT_GE(played, 3600.0f) << "an hour of play";
    // A copy is made only while every earlier one is in use: no kind may have more copies than
    // the factory on screen ever held at once (hand-overs within a frame, the arc's model still
    // out while its finished twin is taken, allow one per floor).
    ASSERT_FALSE(peak.empty());
    for (const auto& [key, list] : ObjectPool::Instance().poolDic) {
        if (key.rfind("Product/", 0) == 0 || key == "Particle/coinCount(Clone)") {
            const int inUse = ctrl.CurrentView() ? InUse(*ctrl.CurrentView())[key] : 0;
            EXPECT_LE(static_cast<int>(list.size()) + inUse, peak[key] + FactoryMgr::maxFloorCount)
                << key;
        }
    }
}

TEST_F(ProductPoolTest, AFullConveyorAtTheBoostEndsInTheTriggerAndThePoolGetsAllBack) {
    OpenAll(25);
    FactoryView& view = View();
    ASSERT_NE(view.recycle, nullptr);
    std::set<engine::GameObject*> reported;
    view.recycle->recycleAction.push_back(
        [&reported](engine::GameObject* go) { reported.insert(go); });
    Send::SendMsg(SendType::OpenBoost, {});
    ASSERT_TRUE(FactoryMgr::Instance().boostOpen);

    // Watch every product that leaves the conveyor: the trigger must have reported it.
    std::set<FinishedProductView*> rolling;
    int spawned = 0;
    int lost = 0;
    std::string where;
    int arrived = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        reported.clear();
        Frames(1);
        const std::set<FinishedProductView*> now(view.finishList.begin(), view.finishList.end());
        for (FinishedProductView* p : rolling) {
            if (reported.count(&p->gameObject())) {
                ++arrived;
            } else if (!now.count(p)) {
                ++lost;
                const engine::Vector3 at = p->transform().position();
                where += " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                         std::to_string(at.z) + ")";
            }
        }
        for (FinishedProductView* p : now) {
            spawned += rolling.count(p) && !reported.count(&p->gameObject()) ? 0 : 1;
        }
        rolling = now;
    }
    EXPECT_GT(spawned, 1000) << "products in flight from ten floors at the boost";
    EXPECT_EQ(lost, 0) << "left the conveyor at" << where;
    EXPECT_EQ(arrived + static_cast<int>(rolling.size()), spawned);

    // The floors stop; what rolls reaches the hatch and every product is back in the pool.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        world->Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(view.finishList.empty());
    EXPECT_EQ(view.trRecycle, nullptr);
    int free = 0;
    for (const auto& [key, list] : ObjectPool::Instance().poolDic) {
        free += key.rfind("Product/", 0) == 0 ? static_cast<int>(list.size()) : 0;
    }
    EXPECT_GE(free, 10) << "the pool has them back";
}

}  // namespace
