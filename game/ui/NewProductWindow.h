#pragma once
// NewProductWindow: presents the product a newly opened floor makes, as its 3D model standing
// in the window and turning slowly (drawn by a ModelGraphic in the window's own draw order). Each
// product kind's model is taken from the object pool on its first showing and reused afterwards;
// only the current one shows. Confirming may be followed by an interstitial advertisement, never
// for the first floor.

#include <vector>

#include "engine/core/math/Quaternion.h"
#include "game/refdata/RefEnums.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine
class ModelGraphic;

class NewProductWindow : public BaseWindowWrapper<NewProductWindow> {
public:
    // Shows the model of product `productID` of kind `type` and opens the window.
    void ShowWindow(ProductType type, int productID, int _floorID);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOKClick();

    // ---- data
    engine::Transform* animalModelParent = nullptr;  // "Root/ProductModel"
    engine::Button* btnOK = nullptr;                 // "Root/btnOK"
    engine::Image* imgProduct = nullptr;             // "Root/BG/product": the kind's picture
    std::vector<engine::GameObject*> productList;    // models made so far, kept for reuse
    int floorID = 0;

protected:
    void LateUpdate() override;

private:
    ModelGraphic* modelGraphic_ = nullptr;   // draws the models on "Root/ProductModel"
    engine::GameObject* current_ = nullptr;  // the model shown now
    engine::Quaternion baseRotation_ = engine::Quaternion::identity();
    engine::Vector3 basePosition_;
    float turn_ = 0.0f;  // degrees about the model's upright axis
};
