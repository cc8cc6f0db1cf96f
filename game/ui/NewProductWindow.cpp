/*
 * Prepares a product model for display and turns it frame by frame. ShowWindow looks in
 * productList first and asks ObjectPool only when the model is not there; it then records the pose
 * of the kind's anchor, from which LateUpdate works out the turning pose. InitCtrl has to run
 * before a model can be made, since it finds animalModelParent and attaches the ModelGraphic that
 * draws below it.
 */
#include "game/ui/NewProductWindow.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/tween/Tweens.h"
#include "game/framework/EnumName.h"
#include "game/framework/GameServices.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Util.h"
#include "game/ui/ModelGraphic.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

namespace {

constexpr float kTurnDegreesPerSecond = 40.0f;  // a slow turn on its stand

// The layer is set object by object, so the walk goes down through the children.
void SetLayerRecursively(engine::Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (int i = 0; i < t.childCount(); ++i) {
        SetLayerRecursively(*t.GetChild(i), layer);
    }
}

// The pooled product template is the scene's finished product (a body that rides the belt):
// in the window it is only looked at, so everything but its meshes is switched off, and a
// move the belt left running on it is stopped.
void DisplayOnly(engine::Transform& t) {
    engine::GameObject& object = t.gameObject();
    engine::Tweens::Kill(object);
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        engine::Component& component = object.componentAt(i);
        // The filter is spared because ModelGraphic reads its mesh; the renderer supplies the tint
        // and is switched off by ModelGraphic::Refresh.
        if (dynamic_cast<engine::MeshRenderer*>(&component) == nullptr &&
            dynamic_cast<engine::MeshFilter*>(&component) == nullptr) {
            component.SetEnabled(false);
        }
    }
    for (int i = 0; i < t.childCount(); ++i) {
        DisplayOnly(*t.GetChild(i));
    }
}

}  // namespace

void NewProductWindow::ShowWindow(ProductType type, int productID, int _floorID) {
    floorID = _floorID;
    switch (type) {
        case ProductType::Cow:
            Util::SetSprite(imgProduct, "product_cow", "Windows", false);
            break;
        case ProductType::Sheep:
            Util::SetSprite(imgProduct, "product_sheep", "Windows", false);
            break;
        default:
            Util::SetSprite(imgProduct, "product_fish", "Windows", false);
            break;
    }
    const std::string name = std::string(EnumName(type)) + "_" + std::to_string(productID);
    // Must match the name a pooled model carries, or the search below misses it and another one is
    // taken. If EnumName gives "Cow", product 3 becomes "Product/Cow_3(Clone)".
    const std::string poolKey = "Product/" + name + "(Clone)";
    current_ = nullptr;
    // Runs to the end even after a match, since it also hides the models of earlier showings.
    for (engine::GameObject* model : productList) {
        const bool match = model->name() == poolKey;
        model->SetActive(match);
        if (match) {
            current_ = model;
        }
    }
    if (current_ == nullptr && animalModelParent != nullptr) {
        engine::GameObject* model =
            ObjectPool::Instance().GetGO("Product", name, animalModelParent, false);
        if (model != nullptr) {
            // The anchor is the child named after the kind; without one the model stands at the
            // parent's origin, unrotated.
            engine::Transform* anchor = animalModelParent->Find(EnumName(type));
            model->transform().SetLocalPosition(anchor ? anchor->localPosition()
                                                       : engine::Vector3::zero());
            model->transform().SetLocalRotation(anchor ? anchor->localRotation()
                                                       : engine::Quaternion::identity());
            model->transform().SetLocalScale(engine::Vector3::one());
            // The scene rolls its products along the belt; here the animal stands upright,
            // facing the player.
            if (engine::Transform* look = model->transform().Find("Model")) {
                look->SetLocalRotation(engine::Quaternion::identity());
            }
            SetLayerRecursively(model->transform(), engine::LayerMask::NameToLayer("UI"));
            DisplayOnly(model->transform());
            productList.push_back(model);
            current_ = model;
            if (modelGraphic_ != nullptr) {
                // Called once the model hangs below the node, so that BuildMesh knows its
                // renderers. A reused model is already in that list.
                modelGraphic_->Refresh();
            }
        }
    }
    // productList is filled only where animalModelParent exists, so a current_ found here means
    // that the parent is set.
    if (current_ != nullptr) {
        engine::Transform* anchor = animalModelParent->Find(EnumName(type));
        baseRotation_ = anchor ? anchor->localRotation() : engine::Quaternion::identity();
        basePosition_ = anchor ? anchor->localPosition() : engine::Vector3::zero();
        // A reused model starts from its anchor's pose again, not from where its last showing
        // ended.
        turn_ = 0.0f;
    }
    // The picture stands in only where no model could be made.
    WindowKit::SetShown(imgProduct, current_ == nullptr);
    WindowMgr::Instance().OpenWindow<NewProductWindow>();
}

void NewProductWindow::InitCtrl() {
    animalModelParent = transform().Find("Root/ProductModel");
    btnOK = Util::GetChildControl<engine::Button>(gameObject(), "Root/btnOK");
    imgProduct = Util::GetChildControl<engine::Image>(gameObject(), "Root/BG/product");
    if (animalModelParent != nullptr) {
        modelGraphic_ = &Util::AddMissingComponent<ModelGraphic>(animalModelParent->gameObject());
    }
}

void NewProductWindow::LateUpdate() {
    if (current_ == nullptr || !current_->activeInHierarchy()) {
        return;
    }
    // The model stands on its anchor and turns slowly, also while the game's time stands still.
    turn_ = std::fmod(turn_ + kTurnDegreesPerSecond * world().time().unscaledDeltaTime(), 360.0f);
    current_->transform().SetLocalPosition(basePosition_);
    // The pose is built anew from the stored base, so no error adds up over the frames. With the
    // base on the left, the turn is about the model's own upright axis, even on a tilted anchor.
    current_->transform().SetLocalRotation(baseRotation_ *
                                           engine::Quaternion::Euler(0.0f, turn_, 0.0f));
}

void NewProductWindow::OnPreOpen() {
    WindowKit::PlaySound("up");
}

void NewProductWindow::InitMsg() {
    WindowKit::Bind(btnOK, {this, &NewProductWindow::OnOKClick});
}

void NewProductWindow::ClearMsg() {
    WindowKit::Unbind(btnOK, {this, &NewProductWindow::OnOKClick});
}

void NewProductWindow::OnOKClick() {
    WindowKit::PlaySound("click");
    // Floor 2 is the first to ask for an advertisement; floorID's initial 0 asks for none.
    if (floorID > 1) {
        GameServices::Get().showInterstitialAD();
    }
    WindowMgr::Instance().CloseWindow<NewProductWindow>();
}
