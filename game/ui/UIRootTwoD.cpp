/*
 * Finds the layer canvases once, in Awake, and from then on hands windows to the canvas of their
 * type. The static instance_ decides which root is in charge: the first to wake claims it, and it
 * gives the claim up when destroyed. Register supplies the child paths from the authored data, and
 * Awake depends on them, so they must be filled in before it runs.
 */
#include "game/ui/UIRootTwoD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "game/ui/WindowMgr.h"

UIRootTwoD* UIRootTwoD::instance_ = nullptr;

void UIRootTwoD::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        engine::Log::Info(" UIRoot2D Already Awaked !!! ");
        world().Destroy(gameObject());
        // Returning here keeps a duplicate from resetting WindowMgr, which would drop the windows
        // of the root still in use.
        return;
    }
    instance_ = this;
    // A new UI root means a new World: windows and masks of an earlier one are gone.
    WindowMgr::Instance().Reset();
    // Only a root without a parent is marked to survive loads; under a parent, its lifetime
    // follows that parent.
    if (transform().parent() == nullptr) {
        world().DontDestroyOnLoad(gameObject());
    }
    normalCanvas = transform().Find(normalPath);
    modalCanvas = transform().Find(modalPath);
    tipCanvas = transform().Find(tipPath);
    systemCanvas = transform().Find(systemPath);
    for (auto [canvas, path] : {std::pair{normalCanvas, &normalPath},
                                {modalCanvas, &modalPath},
                                {tipCanvas, &tipPath},
                                {systemCanvas, &systemPath}}) {
        // A missing canvas is logged and its pointer stays null. The other layers still work, and
        // SortWindow leaves windows of the missing layer under their current parent.
        if (canvas == nullptr) {
            engine::Log::Error("UIRootTwoD: no canvas \"" + *path + "\"");
        }
    }
}

void UIRootTwoD::OnDestroy() {
    // A duplicate destroyed by Awake also gets here; the test stops it from clearing the pointer
    // to the surviving root.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

engine::Transform* UIRootTwoD::CanvasOf(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal:
            return normalCanvas;
        case WindowType::Modal:
            return modalCanvas;
        case WindowType::Tips:
            return tipCanvas;
        case WindowType::System:
            return systemCanvas;
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform& winTransform, WindowType winType) const {
    if (engine::Transform* canvas = CanvasOf(winType)) {
        winTransform.SetParent(canvas, false);
    }
}

void UIRootTwoD::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIRootTwoD>("UIRootTwoD",
                                  {"normalCanvas", "modalCanvas", "tipCanvas", "systemCanvas"},
                                  [](UIRootTwoD& root, const engine::FieldReader& f) {
                                      // The authored field shares its name with the canvas pointer
                                      // but fills the path string; the pointer itself is set later
                                      // by Awake. An absent field falls back to the default name.
                                      root.normalPath = f.String("normalCanvas", "NormalCanvas");
                                      root.modalPath = f.String("modalCanvas", "ModalCanvas");
                                      root.tipPath = f.String("tipCanvas", "TipCanvas");
                                      root.systemPath = f.String("systemCanvas", "SystemCanvas");
                                  });
}
