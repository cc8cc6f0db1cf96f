#pragma once
// FloorView: the 3-D platform of one open floor: the worker (a look per floor number), the
// level model and water effect of the floor's level step, the catch particles, the floating
// earnings texts, the floor panel (FloorUI) and one ProductView per product slot.
//
// Template children it binds: LevelUp (panel), coinCount (earnings text anchor), ProducePoint,
// Character (worker; looks Character/char/1..10), workFX, Platform/GetfishFX,
// Platform/PlatformLevel/level* (level models), Platform/WaterFx/1.. (water effects).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/PointData.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class FactoryView;
class FloorInfo;
class FloorUI;
class FxEarnProxy;
class ProductView;

class FloorView : public engine::Component {
public:
    FloorView();
    ~FloorView() override;

    virtual void Init(FactoryView* view, FloorInfo* info, bool init);
    virtual void Refresh();
    void RefreshUI();
    virtual void ProduceProgress(float) {}
    virtual void ProductMoveProgress(int index, float progress);
    virtual void Produce();
    virtual void HideAll();
    virtual void ShowStepModel(bool init);
    virtual void ShowStepEffect();
    ProductView* GetProductView(int index);
    void RecycleProduct(const std::string& templateName, const PointData& pose,
                        engine::Vector3 velocity);
    void ShowEarn(double gain);
    FxEarnProxy* GetFxEarn();
    // The product template name: "Fish_2" for fish product 2.
    const std::string& ProductTemplateName() const { return productName_; }

    // ---- Data
    FactoryView* factoryView = nullptr;
    int floorID = 0;  // place in the factory, 1..10
    FloorInfo* floorInfo = nullptr;
    FloorUI* floorUI = nullptr;
    std::map<int, std::unique_ptr<ProductView>> productDic;
    int curStepLv = 0;
    engine::Transform* curStepModel = nullptr;
    std::vector<engine::Transform*> stepModelList;
    engine::Animator* animEarn = nullptr;
    engine::Transform* producePoint = nullptr;
    std::vector<FxEarnProxy*> fxEarnPool;
    engine::Transform* itemPoint = nullptr;
    engine::Animator* animHuman = nullptr;
    engine::GameObject* goWorkEffect = nullptr;
    engine::ParticleSystem* psGetFish = nullptr;
    int curEffectLv = 0;
    engine::Transform* curEffect = nullptr;
    std::vector<engine::Transform*> stepEffectList;

private:
    void PopInWorker();
    std::string productName_;
};
