#include "game/ui/NewProductWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "game/framework/EnumName.h"
#include "game/framework/GameServices.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Util.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

namespace {

void SetLayerRecursively(engine::Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (int i = 0; i < t.childCount(); ++i) {
        SetLayerRecursively(*t.GetChild(i), layer);
    }
}

// The pooled product template is the scene's finished product (a body that rides the belt):
// in the window it is only looked at, so everything but its meshes is switched off.
void DisplayOnly(engine::Transform& t) {
    engine::GameObject& object = t.gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        engine::Component& component = object.componentAt(i);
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
    const std::string poolKey = "Product/" + name + "(Clone)";
    bool found = false;
    for (engine::GameObject* model : productList) {
        const bool match = model->name() == poolKey;
        model->SetActive(match);
        found = found || match;
    }
    if (!found && animalModelParent != nullptr) {
        engine::GameObject* model =
            ObjectPool::Instance().GetGO("Product", name, animalModelParent, false);
        if (model != nullptr) {
            engine::Transform* anchor = animalModelParent->Find(EnumName(type));
            model->transform().SetLocalPosition(anchor ? anchor->localPosition()
                                                       : engine::Vector3::zero());
            model->transform().SetLocalRotation(anchor ? anchor->localRotation()
                                                       : engine::Quaternion::identity());
            model->transform().SetLocalScale(engine::Vector3::one());
            SetLayerRecursively(model->transform(), engine::LayerMask::NameToLayer("UI"));
            DisplayOnly(model->transform());
            productList.push_back(model);
        }
    }
    WindowMgr::Instance().OpenWindow<NewProductWindow>();
}

void NewProductWindow::InitCtrl() {
    animalModelParent = transform().Find("Root/ProductModel");
    btnOK = Util::GetChildControl<engine::Button>(gameObject(), "Root/btnOK");
    imgProduct = Util::GetChildControl<engine::Image>(gameObject(), "Root/BG/product");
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
    if (floorID > 1) {
        GameServices::Get().showInterstitialAD();
    }
    WindowMgr::Instance().CloseWindow<NewProductWindow>();
}
