/*
 * Presents one floor: platform model, water effect, worker, products and earning pop-ups. Init
 * binds the template's children and must come first, since the other methods work on what it
 * found. Refresh then brings the panel, step visuals and worker speed in line with the floor's
 * level, while ProductMoveProgress passes movement to a ProductView made on first use. A product
 * leaving the floor goes on to FactoryView through RecycleProduct. Missing children are tolerated
 * and only leave their part out.
 */
#include "game/scene/FloorView.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/EnumName.h"
#include "game/framework/GameServices.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/TimeDelayCtrl.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/ProductView.h"
#include "game/scene/RayButtonProxy.h"

using engine::Transform;
using engine::Vector3;

namespace {

// The level step of a floor: 1 at levels 1-4, 2 at 5-9, ... 5 at 25.
int StepOf(const FloorInfo* floor) {
    // A missing floor counts as level 0.
    int pre = 0;
    int next = 0;
    return FactoryMgr::GetStepLv(floor ? floor->Lv() : 0, pre, next);
}

}  // namespace

// Defined here, where ProductView is a complete type, because productDic owns its views through
// unique_ptr and deleting them needs the full type.
FloorView::FloorView() = default;
FloorView::~FloorView() = default;

// With init true the floor appears complete at once. With false it is staged as a new opening: the
// platform grows for half a second and the worker pops in after 0.75 seconds.
void FloorView::Init(FactoryView* view, FloorInfo* info, bool init) {
    floorInfo = info;
    factoryView = view;
    Transform& root = transform();
    if (Transform* panel = root.Find("LevelUp")) {
        floorUI = panel->gameObject().GetComponent<FloorUI>();
        if (!floorUI) {
            floorUI = &panel->gameObject().AddComponent<FloorUI>();
        }
        // Set directly rather than through InitCtrl; the link must exist before RefreshUI, which
        // returns early without it.
        floorUI->floorView = this;
        floorUI->RefreshUI();
    }
    if (Transform* earn = root.Find("coinCount")) {
        animEarn = earn->gameObject().GetComponent<engine::Animator>();
        // Hidden, but kept: GetFxEarn uses its position and scale as the anchor for the pop-ups.
        earn->gameObject().SetActive(false);
    }
    const int id = info && info->refFloor ? info->refFloor->FloorID : 0;
    // Turns the FloorID into a place from 1 to maxFloorCount. If that count is 10, ID 23 gives 3,
    // while ID 20 leaves remainder 0 and becomes 10.
    floorID = id % FactoryMgr::maxFloorCount;
    if (floorID == 0) {
        floorID = FactoryMgr::maxFloorCount;
    }
    if (info && info->refFloor) {
        productName_ =
            EnumText(info->refFloor->ProductType) + "_" + std::to_string(info->refFloor->ProductID);
    }
    itemPoint = root.Find("Character");
    Transform* workFx = root.Find("workFX");
    goWorkEffect = workFx ? &workFx->gameObject() : nullptr;
    Transform* getFish = root.Find("Platform/GetfishFX");
    psGetFish = getFish ? getFish->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    if (itemPoint) {
        // A new floor's worker stays hidden until PopInWorker shows it.
        itemPoint->gameObject().SetActive(init);
    }
    stepModelList.clear();
    if (Transform* levels = root.Find("Platform/PlatformLevel")) {
        for (int i = 0; i < levels->childCount(); ++i) {
            Transform* child = levels->GetChild(i);
            if (child->gameObject().name().find("level") != std::string::npos) {
                stepModelList.push_back(child);
            }
        }
    }
    stepEffectList.clear();
    if (Transform* water = root.Find("Platform/WaterFx")) {
        for (int i = 1; i <= water->childCount(); ++i) {
            // Looked up by number, so the list follows the names "1", "2" and so on, whatever the
            // sibling order.
            if (Transform* child = water->Find(std::to_string(i))) {
                stepEffectList.push_back(child);
            }
        }
    }
    animHuman = nullptr;
    if (itemPoint) {
        if (Transform* looks = itemPoint->Find("char")) {
            const std::string mine = std::to_string(floorID);
            for (int i = 0; i < looks->childCount(); ++i) {
                Transform* look = looks->GetChild(i);
                // Only the look named after this floor's place is shown; place 3 shows the child
                // "3".
                const bool active = look->gameObject().name() == mine;
                look->gameObject().SetActive(active);
                if (active && !animHuman) {
                    animHuman = look->gameObject().GetComponentInChildren<engine::Animator>(true);
                }
            }
        }
        // An animator on the worker root takes precedence over the one found in the active look.
        if (auto* own = itemPoint->gameObject().GetComponent<engine::Animator>()) {
            animHuman = own;
        }
    }
    // Zero stands for "nothing shown yet", so the two calls below apply the floor's step even if
    // Init runs again with the same one.
    curStepLv = 0;
    curEffectLv = 0;
    ShowStepModel(init);
    ShowStepEffect();
    if (!init) {
        // Depends on ShowStepModel having picked curStepModel. The authored scale is read before
        // zeroing, as it is the size the tween must return to.
        if (curStepModel) {
            const Vector3 full = curStepModel->localScale();
            curStepModel->SetLocalScale(Vector3::zero());
            engine::Tweens::Scale(*curStepModel, full, 0.5f).SetEase(engine::Ease::Linear);
        }
        TimeDelayCtrl::Instance().AddDelay(0.75f, [this] { PopInWorker(); });
    }
    producePoint = root.Find("ProducePoint");
    // The storey itself is the speed-up control: a tap on it (not on its panel) is one tap.
    if (Transform* zone = root.Find("TapZone")) {
        if (auto* button = zone->gameObject().GetComponent<RayButtonProxy>()) {
            // The panel is looked up at tap time, so a floor without one ignores the tap.
            button->clickAction = [this] {
                if (floorUI) {
                    floorUI->OnAccClick();
                }
            };
        }
    }
}

void FloorView::PopInWorker() {
    if (itemPoint) {
        itemPoint->SetLocalScale(Vector3::zero());
        itemPoint->gameObject().SetActive(true);
        engine::Tweens::Scale(*itemPoint, Vector3::one(), 0.25f).SetEase(engine::Ease::Linear);
    }
    // The new-product window opens even when the template has no worker, as long as the floor has
    // reference data.
    if (floorInfo && floorInfo->refFloor) {
        GameServices::Get().openNewProductWindow(static_cast<int>(floorInfo->refFloor->ProductType),
                                                 floorInfo->refFloor->ProductID, floorID);
    }
}

void FloorView::Refresh() {
    if (floorUI) {
        floorUI->RefreshUI();
    }
    ShowStepModel(true);
    ShowStepEffect();
    const int lv = floorInfo ? floorInfo->Lv() : 0;
    // From level 15 the work effect runs and the worker animates at one and a half times normal
    // speed.
    if (goWorkEffect) {
        goWorkEffect->SetActive(lv > 14);
    }
    if (animHuman) {
        animHuman->SetSpeed(lv > 14 ? 1.5f : 1.0f);
    }
}

void FloorView::RefreshUI() {
    if (floorUI) {
        floorUI->RefreshUI();
    }
}

void FloorView::ProductMoveProgress(int index, float progress) {
    // Exactly 0 marks the start of a product's run, which is when the worker and the catch effect
    // play. Later progress values only move the product.
    if (progress == 0.0f) {
        Produce();
    }
    GetProductView(index)->SetProgress(progress);
}

void FloorView::Produce() {
    if (animHuman) {
        animHuman->SetTrigger("Produce");
    }
    if (psGetFish) {
        psGetFish->Play();
    }
}

// Never returns null: an unknown index gets a new view, which productDic owns. The raw pointer
// stays valid after the move because the object itself doesn't move.
ProductView* FloorView::GetProductView(int index) {
    auto found = productDic.find(index);
    if (found != productDic.end()) {
        return found->second.get();
    }
    auto view = std::make_unique<ProductView>(this);
    ProductView* raw = view.get();
    productDic.emplace(index, std::move(view));
    return raw;
}

void FloorView::RecycleProduct(const std::string& templateName, const PointData& pose,
                               Vector3 velocity) {
    if (factoryView) {
        factoryView->RecycleProduct(templateName, pose, velocity);
    }
}

void FloorView::HideAll() {
    for (FxEarnProxy* fx : fxEarnPool) {
        fx->Recycle();
    }
    // The effects have been handed back, so their pointers must not be offered again by GetFxEarn.
    // Product views are only hidden and stay in productDic for reuse.
    fxEarnPool.clear();
    for (auto& [index, product] : productDic) {
        product->HideAll();
    }
}

void FloorView::ShowEarn(double gain) {
    if (FxEarnProxy* fx = GetFxEarn()) {
        fx->Use(gain);
    }
}

// Reuses the first effect marked canUse and takes another from the object pool only when all are
// busy, so fxEarnPool grows to the number shown at once. Returns null if the pool has no object to
// give.
FxEarnProxy* FloorView::GetFxEarn() {
    FxEarnProxy* fx = nullptr;
    for (FxEarnProxy* candidate : fxEarnPool) {
        if (candidate->canUse) {
            fx = candidate;
            break;
        }
    }
    if (!fx) {
        engine::GameObject* go =
            ObjectPool::Instance().Get("Particle", "coinCount", nullptr, false);
        if (!go) {
            return nullptr;
        }
        fx = go->GetComponent<FxEarnProxy>();
        if (!fx) {
            fx = &go->AddComponent<FxEarnProxy>();
        }
        fx->Init();
        fxEarnPool.push_back(fx);
    }
    if (animEarn) {
        const Transform& anchor = animEarn->transform();
        // Up to a quarter unit of sideways scatter keeps amounts shown close together from lying
        // exactly on top of each other.
        const float r = engine::Random::Range(-0.25f, 0.25f);
        fx->transform().SetPosition(anchor.position() + Vector3{r, 0.0f, 0.0f});
        fx->transform().SetLocalScale(anchor.localScale());
    }
    return fx;
}

void FloorView::ShowStepModel(bool) {
    const int step = StepOf(floorInfo);
    // An unchanged step returns early, so Refresh can call this freely without toggling models.
    if (step == curStepLv) {
        return;
    }
    curStepLv = step;
    // Stays null when the template has no model for this step; Init checks for that before
    // scaling.
    curStepModel = nullptr;
    for (size_t j = 0; j < stepModelList.size(); ++j) {
        // Steps count from 1 and the list from 0, so step 3 shows index 2 and hides the others.
        const bool show = static_cast<int>(j) == step - 1;
        stepModelList[j]->gameObject().SetActive(show);
        if (show) {
            curStepModel = stepModelList[j];
        }
    }
}

// Works like ShowStepModel but remembers its own step, so neither call can make the other skip its
// update.
void FloorView::ShowStepEffect() {
    const int step = StepOf(floorInfo);
    if (step == curEffectLv) {
        return;
    }
    curEffectLv = step;
    curEffect = nullptr;
    for (size_t j = 0; j < stepEffectList.size(); ++j) {
        const bool show = static_cast<int>(j) == step - 1;
        stepEffectList[j]->gameObject().SetActive(show);
        if (show) {
            curEffect = stepEffectList[j];
        }
    }
}
