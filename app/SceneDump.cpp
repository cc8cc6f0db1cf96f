/*
 * Writes a snapshot of the running scene as one JSON object: camera, HUD edges, factories with
 * their floors and ship, particles, floating texts, open windows, guidance and action feedback.
 * SceneDump::Write runs the layout pass, picks one camera, then passes the same JsonWriter from
 * helper to helper, so the order of calls is the order of the keys. The section helpers write into
 * an object the caller has already opened, and close whatever they open themselves. Scene points
 * are projected through the chosen camera, while the corners of HUD and guide controls are taken
 * as pixels directly. The helpers keep nothing between calls.
 */
#include "app/SceneDump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/JsonWriter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/TextMesh.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/GuideMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/ProductView.h"
#include "game/ui/ActionFeedback.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/GuideOverlay.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/WindowType.h"

namespace app {
namespace {

using engine::Transform;
using engine::Vector3;

// `v` to 1 / `scale`, printing as short decimals (866.4, not 866.4000000000001).
double Round(double v, double scale) {
    // The sum is done in double, so the result is the double nearest to the short decimal: 866.44
    // at scale 10 becomes 8664.4, then 8664, then 866.4.
    return std::round(v * scale) / scale;
}
// Pixels keep one decimal. The float 866.4 widens to about 866.400024, and the rounding removes
// that tail.
double Px(float v) {
    return Round(v, 10.0);
}
// World units, scales and fill amounts keep three decimals, so a scale of 1.0004 prints as 1.
double Units(float v) {
    return Round(v, 1000.0);
}

// Writes a key with its value, so the caller must be inside an open object.
void Point(JsonWriter& w, std::string_view key, Vector3 p) {
    w.Key(key);
    w.BeginArray();
    w.Value(Units(p.x));
    w.Value(Units(p.y));
    w.Value(Units(p.z));
    w.EndArray();
}

// What the dump projects through: the factory camera while it is on, else the main camera.
const engine::Camera* SceneCamera(engine::World& world) {
    // HasInstance is asked first so that Instance() is not called before the controller exists.
    if (CameraCtrl::HasInstance()) {
        const engine::Camera* camera = CameraCtrl::Instance().m_camera;
        if (camera && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    // The helpers accept a null camera: Rect and ScreenPoint then write no key, and ScreenLength
    // gives 0.
    return engine::Camera::main(world);
}

// Bounds of a projected rect in screen pixels. The defaults, all zero with inFront false, are what
// Project returns without a camera.
struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool inFront = false;  // every corner in front of the camera
};

ScreenBox Project(const engine::Camera* camera, const engine::Transform& node) {
    ScreenBox box;
    if (!camera) {
        return box;
    }
    // The cast is unchecked, so the node passed in must really carry a RectTransform.
    const auto corners = static_cast<const engine::RectTransform&>(node).GetWorldCorners();
    // The box starts inside out, so the first corner replaces all four bounds whatever its
    // coordinates are.
    box = {1e9f, 1e9f, -1e9f, -1e9f, true};
    for (const Vector3& corner : corners) {
        const Vector3 s = camera->WorldToScreenPoint(corner);
        // One corner at or behind the camera plane is enough to clear the flag. Its x and y still
        // enter the bounds, so read them together with inFront.
        box.inFront = box.inFront && s.z > 0.0f;
        box.x0 = std::min(box.x0, s.x);
        box.y0 = std::min(box.y0, s.y);
        box.x1 = std::max(box.x1, s.x);
        box.y1 = std::max(box.y1, s.y);
    }
    return box;
}

// "rect": [x, y, width, height] on screen, and whether the whole rect is on screen in front
// of the camera.
void Rect(JsonWriter& w, engine::World& world, const engine::Camera* camera,
          const engine::Transform* node) {
    // Neither "rect" nor "onScreen" is written here, so a reader must treat both keys as optional.
    if (!node || !camera) {
        return;
    }
    const ScreenBox box = Project(camera, *node);
    w.Key("rect");
    w.BeginArray();
    w.Value(Px(box.x0));
    w.Value(Px(box.y0));
    // Width and height come from the unrounded bounds: corners from x 100 to 340 give x 100 and
    // width 240.
    w.Value(Px(box.x1 - box.x0));
    w.Value(Px(box.y1 - box.y0));
    w.EndArray();
    const float width = static_cast<float>(world.screen().width());
    const float height = static_cast<float>(world.screen().height());
    w.Key("onScreen");
    // Edges count as inside, and the test uses unrounded values: on a screen 1080 wide, x1 = 1080
    // passes but 1080.02 fails, though both print as 1080.
    w.Value(box.inFront && box.x0 >= 0.0f && box.y0 >= 0.0f && box.x1 <= width && box.y1 <= height);
}

void ScreenPoint(JsonWriter& w, std::string_view key, const engine::Camera* camera, Vector3 p) {
    // The check comes before the key, because a key without a value would break the JSON.
    if (!camera) {
        return;
    }
    const Vector3 s = camera->WorldToScreenPoint(p);
    w.Key(key);
    w.BeginArray();
    w.Value(Px(s.x));
    w.Value(Px(s.y));
    w.EndArray();
}

// The on-screen length of `size` world units standing at `p`, across the camera's view.
float ScreenLength(const engine::Camera* camera, Vector3 p, float size) {
    if (!camera) {
        return 0.0f;
    }
    const Vector3 a = camera->WorldToScreenPoint(p);
    // The second point is offset along the camera's own up axis, which keeps the segment parallel
    // to the view plane, so the length is not foreshortened by the camera's tilt.
    const Vector3 b = camera->WorldToScreenPoint(p + camera->transform().up() * size);
    // A point at or behind the camera has no usable projection, so such a size counts as 0 and
    // adds nothing to the sums in Particles.
    if (a.z <= 0.0f || b.z <= 0.0f) {
        return 0.0f;
    }
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Null counts as hidden, and so does a node that is active itself but sits under an inactive
// parent.
bool Shown(const Transform* node) {
    return node && node->gameObject().activeInHierarchy();
}

// A missing label reads as an empty string, the same as a label with no text.
std::string TextOf(const engine::Text* text) {
    return text ? text->text() : std::string();
}

std::string Hex(engine::Color c) {
    auto byte = [](float v) {
        // Clamping keeps the result in 0..255, so both digit lookups below stay within the table.
        // For example 0.5 gives 127.5, which rounds to 128, or "80".
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    static const char* digits = "0123456789ABCDEF";
    std::string out = "#";
    for (int b : {byte(c.r), byte(c.g), byte(c.b)}) {
        // High digit first: 200 is 12 * 16 + 8, giving "C8". Alpha is not written.
        out += digits[b / 16];
        out += digits[b % 16];
    }
    return out;
}

// Walks up to the root and puts each parent's name in front, so the path reads from root to
// object.
std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

int Place(int floorId) {
    // Turns a floor id into its place within a factory, 1..maxFloorCount, for ids from 1 up. If
    // the maximum were 5, id 7 would give 2, and id 10 would leave 0 and so give 5.
    const int place = floorId % FactoryMgr::maxFloorCount;
    return place == 0 ? FactoryMgr::maxFloorCount : place;
}

// ---- The lock panel and the ship's collect button

const char* LockState(const FactoryUI& ui) {
    // Lock is tested first, so it wins if both panels are shown. Within TimeLock the pending
    // sub-panel decides between "Building" and "Permit".
    if (Shown(ui.Lock)) {
        return "Lock";
    }
    if (Shown(ui.TimeLock)) {
        if (Shown(ui.BuildingPermitPending)) {
            return "Building";
        }
        return "Permit";
    }
    return "None";
}

void LockPanel(JsonWriter& w, engine::World& world, const engine::Camera* camera,
               const FactoryUI& ui) {
    // Adds two keys to the factory's object, "lockPanel" and "collectButton". Both are always
    // written, but their details appear only while the thing is shown.
    w.Key("lockPanel");
    w.BeginObject();
    const std::string state = LockState(ui);
    w.Key("state");
    w.Value(state);
    w.Key("place");
    // 0 means no locked floor is known; real places start at 1.
    w.Value(ui.lockFloor && ui.lockFloor->refFloor ? Place(ui.lockFloor->refFloor->FloorID) : 0);
    // State "None" maps to null, which leaves the object with just its state and place.
    const Transform* shown = state == "Lock" ? ui.Lock : state == "None" ? nullptr : ui.TimeLock;
    if (shown) {
        w.Key("x");
        w.Value(Units(shown->localPosition().x));
        if (state == "Lock") {
            w.Key("cost");
            w.Value(TextOf(ui.txtCost));
        } else if (state == "Permit") {
            w.Key("cost");
            w.Value(TextOf(ui.txtBuildingCost));
        } else {
            w.Key("time");
            w.Value(TextOf(ui.txtTime));
            w.Key("skipCost");
            w.Value(TextOf(ui.txtSkipCost));
        }
        // The panel's own frame (the sub-panel that is shown, for the build-time panel).
        const Transform* frame = shown;
        // If the sub-panel is missing, the frame stays the whole TimeLock panel, so a rect can
        // still be written.
        if (state == "Permit" && ui.BuildingPermit) {
            frame = ui.BuildingPermit;
        } else if (state == "Building" && ui.BuildingPermitPending) {
            frame = ui.BuildingPermitPending;
        }
        Rect(w, world, camera, frame);
    }
    w.EndObject();

    w.Key("collectButton");
    w.BeginObject();
    const bool collect = ui.btnCollect && ui.btnCollect->gameObject().activeInHierarchy();
    w.Key("shown");
    w.Value(collect);
    if (collect) {
        w.Key("text");
        w.Value(TextOf(ui.txtCollect));
        Rect(w, world, camera, &ui.btnCollect->transform());
    }
    w.EndObject();
}

// ---- Floors

void Floor(JsonWriter& w, engine::World& world, const engine::Camera* camera, int id,
           const FloorView& floor) {
    // One element of the "floors" array. "id" is the key in floorViews, while "place" is the
    // view's own floorID. Parts that are missing read as 0, false or an empty string, and the
    // "panel" object is left out when the floor has no UI.
    w.BeginObject();
    w.Key("id");
    w.Value(id);
    w.Key("place");
    w.Value(floor.floorID);
    w.Key("lv");
    w.Value(floor.floorInfo ? floor.floorInfo->Lv() : 0);
    w.Key("shown");
    w.Value(floor.gameObject().activeInHierarchy());
    w.Key("step");
    w.Value(floor.curStepLv);
    w.Key("effect");
    w.Value(floor.curEffectLv);
    w.Key("platformScale");
    w.Value(floor.curStepModel ? Units(floor.curStepModel->localScale().x) : 0.0);
    w.Key("worker");
    w.Value(Shown(floor.itemPoint));
    w.Key("workerScale");
    w.Value(floor.itemPoint ? Units(floor.itemPoint->localScale().x) : 0.0);
    w.Key("workFx");
    w.Value(floor.goWorkEffect && floor.goWorkEffect->activeInHierarchy());
    int onArc = 0;
    for (const auto& [index, product] : floor.productDic) {
        onArc += product->isShow ? 1 : 0;
    }
    w.Key("onArc");
    w.Value(onArc);
    int earning = 0;
    for (const FxEarnProxy* fx : floor.fxEarnPool) {
        // A pool entry that cannot be reused yet is counted as an earning text still in play.
        earning += fx->canUse ? 0 : 1;
    }
    w.Key("earnTexts");
    w.Value(earning);
    if (const FloorUI* ui = floor.floorUI) {
        w.Key("panel");
        w.BeginObject();
        w.Key("level");
        w.Value(TextOf(ui->txtLv));
        w.Key("income");
        w.Value(TextOf(ui->txtIncome));
        w.Key("cost");
        w.Value(TextOf(ui->txtCost));
        int stars = 0;
        for (const Transform* star : ui->starList) {
            // activeSelf counts the stars switched on even while the panel around them is hidden.
            stars += star->gameObject().activeSelf() ? 1 : 0;
        }
        w.Key("stars");
        w.Value(stars);
        w.Key("fill");
        w.Value(ui->imgFill ? Units(ui->imgFill->fillAmount()) : 0.0);
        w.Key("button");
        w.Value(ui->imgBtn ? Hex(ui->imgBtn->color()) : std::string());
        // The rect is that of the whole floor panel, not of its button.
        Rect(w, world, camera, &ui->transform());
        w.EndObject();
    }
    w.EndObject();
}

// ---- The ship

void Ship(JsonWriter& w, const engine::Camera* camera, const FactoryView& view) {
    // Adds "boxes", "conveyor", "hatch" and "carrier" to the factory's open object.
    w.Key("boxes");
    w.BeginObject();
    w.Key("count");
    w.Value(view.curBoxCount);
    w.Key("productCount");
    w.Value(view.productCount);
    w.Key("shown");
    w.BeginArray();
    for (size_t i = 0; i < view.boxList.size(); ++i) {
        const Transform* box = view.boxList[i];
        // activeSelf is used, so boxes that are switched on are listed even when the whole factory
        // is hidden.
        if (!box->gameObject().activeSelf()) {
            continue;
        }
        w.BeginObject();
        w.Key("index");
        // The slot in boxList, with inactive boxes counted: if only slots 0 and 3 are active, the
        // indexes are 0 and 3.
        w.Value(static_cast<int>(i));
        // On the deck: at its resting point (a box moving there or to the carrier is not).
        const bool atRest =
            i < view.boxPointsList.size() &&
            (box->localPosition() - view.boxPointsList[i]->localPosition()).magnitude() < 0.05f;
        // Box and resting point are paired by index. The size check runs before the lookup, so a
        // box beyond the end of boxPointsList reads as not at rest. Otherwise it must lie within
        // 0.05 local units of its point.
        w.Key("atRest");
        w.Value(atRest);
        ScreenPoint(w, "screen", camera, box->position());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();

    w.Key("conveyor");
    w.Value(static_cast<int>(view.finishList.size()));
    w.Key("hatch");
    w.Value(view.trRecycle != nullptr);

    w.Key("carrier");
    w.BeginObject();
    // Stays "none" when there is no carrier model; "offset" is then left out as well.
    const char* state = "none";
    if (view.carModel) {
        const Vector3 at = view.carModel->localPosition();
        // Local positions are compared with a small tolerance instead of for equality. This test
        // comes first, so "waiting" wins should offsetCarPos be close to zero.
        if ((at - (view.defaultCarPos + view.offsetCarPos)).magnitude() < 0.01f) {
            state = "waiting";  // out of view
        } else if ((at - view.defaultCarPos).magnitude() < 0.01f) {
            state = "hovering";  // over the deck
        } else {
            state = "flying";
        }
    }
    w.Key("state");
    w.Value(state);
    w.Key("collecting");
    w.Value(view.collectAnim);
    w.Key("showCar");
    w.Value(view.showCar);
    int items = 0;
    for (const Transform* item : view.carBoxItems) {
        items += item->gameObject().activeSelf() ? 1 : 0;
    }
    w.Key("items");
    w.Value(items);
    if (view.carModel) {
        // Measured from the hovering position: near 0, 0, 0 while hovering and near offsetCarPos
        // while waiting.
        Point(w, "offset", view.carModel->localPosition() - view.defaultCarPos);
    }
    w.EndObject();
}

void Factory(JsonWriter& w, engine::World& world, const engine::Camera* camera, int id,
             const FactoryView& view) {
    w.BeginObject();
    w.Key("id");
    w.Value(id);
    w.Key("current");
    w.Value(id == FactoryMgr::Instance().CurFactoryID());
    w.Key("shown");
    w.Value(view.gameObject().activeInHierarchy());
    Point(w, "position", view.transform().position());
    // Stays 0 unless the lock site is switched on and the UI knows which floor is locked. Each
    // pointer is tested before the next is followed.
    int lockSite = 0;
    if (view.lockSite && view.lockSite->gameObject().activeSelf() && view.factoryUI &&
        view.factoryUI->lockFloor && view.factoryUI->lockFloor->refFloor) {
        lockSite = Place(view.factoryUI->lockFloor->refFloor->FloorID);
    }
    w.Key("lockSite");
    w.Value(lockSite);
    if (view.factoryUI) {
        LockPanel(w, world, camera, *view.factoryUI);
    }
    w.Key("floors");
    w.BeginArray();
    for (const auto& [floorId, floor] : view.floorViews) {
        Floor(w, world, camera, floorId, *floor);
    }
    w.EndArray();
    Ship(w, camera, view);
    w.EndObject();
}

// ---- What floats over the scene

void Particles(JsonWriter& w, engine::World& world, const engine::Camera* camera) {
    // In square pixels, the divisor for "cover" below.
    const float screenArea =
        static_cast<float>(world.screen().width()) * static_cast<float>(world.screen().height());
    w.Key("particles");
    w.BeginArray();
    for (const engine::ParticleSystem* ps : engine::ParticleSystem::All()) {
        // All() can hold systems of other worlds, so they are filtered out here. Skipping empty
        // systems also keeps the division by particleCount below from dividing by zero.
        if (&ps->world() != &world || ps->particleCount() == 0 ||
            !ps->gameObject().activeInHierarchy()) {
            continue;
        }
        // As the renderer draws them: a local emitter's sizes are in its own units.
        float scale = 1.0f;
        if (ps->settings().space == engine::SimulationSpace::Local) {
            const engine::Transform& t = ps->transform();
            // The largest stretch of the three axes is taken, so an emitter scaled 1, 2, 1 doubles
            // the particle size.
            scale = std::max({t.TransformVector({1, 0, 0}).magnitude(),
                              t.TransformVector({0, 1, 0}).magnitude(),
                              t.TransformVector({0, 0, 1}).magnitude()});
        }
        float largest = 0.0f;
        float covered = 0.0f;
        Vector3 middle;
        for (const engine::ParticleSystem::Particle& p : ps->particles()) {
            const float side = ScreenLength(camera, p.position, p.size * scale);
            largest = std::max(largest, side);
            // One particle 20 pixels wide adds 400; on a 1000 by 2000 screen that alone gives a
            // cover of 0.0002, about the smallest step the four decimals can show.
            covered += side * side;
            middle += p.position;
        }
        middle = middle / static_cast<float>(ps->particleCount());
        w.BeginObject();
        w.Key("path");
        w.Value(PathOf(ps->gameObject()));
        w.Key("count");
        w.Value(ps->particleCount());
        w.Key("size");  // the largest particle's side, pixels
        w.Value(Px(largest));
        w.Key("cover");  // the particles' squares against the screen, 0..1 (overlaps counted)
        w.Value(Round(covered / screenArea, 10000.0));
        ScreenPoint(w, "screen", camera, middle);  // the particles' middle
        w.EndObject();
    }
    w.EndArray();
}

void Texts(JsonWriter& w, engine::World& world, const engine::Camera* camera) {
    w.Key("texts");
    w.BeginArray();
    for (const engine::TextMesh* mesh : engine::TextMesh::All()) {
        // As with particles, the list is not limited to this world; disabled or hidden texts are
        // dropped too.
        if (&mesh->world() != &world || !mesh->isActiveAndEnabled()) {
            continue;
        }
        const Transform& t = mesh->transform();
        // The em in world units: font size 40 at 0.01 units per pixel and a y scale of 0.5 gives
        // 0.2. ScreenLength then turns it into pixels.
        const float em = mesh->fontSize() * mesh->unitsPerPixel() * t.lossyScale().y;
        w.BeginObject();
        w.Key("text");
        w.Value(mesh->text());
        w.Key("path");
        w.Value(PathOf(mesh->gameObject()));
        w.Key("height");  // one line's em, pixels
        w.Value(Px(ScreenLength(camera, t.position(), em)));
        ScreenPoint(w, "screen", camera, t.position());
        w.EndObject();
    }
    w.EndArray();
}

// ---- Camera, windows and the HUD's bars

void Camera(JsonWriter& w, const engine::Camera* camera) {
    w.Key("camera");
    w.BeginObject();
    // These values come from the factory camera's controller even while that camera is off; "fov"
    // and "drawing" below describe the camera the dump projects through.
    if (CameraCtrl::HasInstance()) {
        const CameraCtrl& ctrl = CameraCtrl::Instance();
        w.Key("x");
        w.Value(Units(ctrl.transform().localPosition().x));
        w.Key("target");
        w.Value(Units(ctrl.targetPos.x));
        w.Key("default");
        w.Value(Units(ctrl.defaultPos.x));
        w.Key("highest");
        w.Value(Units(ctrl.highest));
        w.Key("frozen");
        // The flag is inverted: "frozen" is true when CanCtrl() refuses control.
        w.Value(!ctrl.CanCtrl());
        w.Key("enabled");
        w.Value(ctrl.m_camera && ctrl.m_camera->enabled());
    }
    if (camera) {
        w.Key("fov");
        w.Value(Units(camera->fieldOfView()));
        w.Key("drawing");
        w.Value(PathOf(camera->gameObject()));
    }
    w.EndObject();
}

// The bottom edge of the top bar and the top edge of the bottom buttons, on screen.
void Hud(JsonWriter& w) {
    // Finds a node inside a loaded window and returns one of its horizontal edges, or -1 when the
    // window is not loaded, is hidden, or has no node at that path.
    auto edge = [](std::string_view window, std::string_view path, bool top) -> double {
        BaseWindow* win = WindowMgr::Instance().FindLoaded(window);
        const Transform* node =
            win && win->gameObject().activeInHierarchy() ? win->transform().Find(path) : nullptr;
        if (!node) {
            return -1.0;
        }
        const auto c = static_cast<const engine::RectTransform&>(*node).GetWorldCorners();
        // Corners 0 and 2 are diagonal, so they span an unrotated rect. With y growing upwards,
        // the smaller y is the bottom edge of the top bar and the larger is the top edge of the
        // buttons.
        return Px(top ? std::min(c[0].y, c[2].y) : std::max(c[0].y, c[2].y));
    };
    w.Key("hud");
    w.BeginObject();
    w.Key("topBar");  // -1 when the top bar is not shown
    w.Value(edge("TopDataWindow", "Root/up", true));
    w.Key("bottomButtons");
    w.Value(edge("MainWindow", "Root/BG", false));
    // The main window's new-floor shortcut, while it is offered.
    BaseWindow* main = WindowMgr::Instance().FindLoaded("MainWindow");
    const Transform* tip = main ? main->transform().Find("Root/btnNewFloor") : nullptr;
    w.Key("newFloorTip");
    // Checking the whole hierarchy means a hidden main window hides the shortcut as well.
    if (tip && tip->gameObject().activeInHierarchy()) {
        const auto c = static_cast<const engine::RectTransform&>(*tip).GetWorldCorners();
        w.BeginArray();
        w.Value(Px(std::min(c[0].x, c[2].x)));
        w.Value(Px(std::min(c[0].y, c[2].y)));
        w.Value(Px(std::fabs(c[2].x - c[0].x)));
        w.Value(Px(std::fabs(c[2].y - c[0].y)));
        w.EndArray();
    } else {
        // The value is an array of x, y, width and height or plain false, so readers must check
        // its type first.
        w.Value(false);
    }
    w.EndObject();
}

void Windows(JsonWriter& w) {
    w.Key("windows");
    w.BeginArray();
    for (const std::string& name : WindowMgr::Instance().openList()) {
        w.BeginObject();
        w.Key("name");
        w.Value(name);
        // A name in the open list may have no loaded window; it is still listed, with an empty
        // layer and shown false.
        BaseWindow* win = WindowMgr::Instance().FindLoaded(name);
        w.Key("layer");
        w.Value(win ? EnumName(win->windowInfo().windowType) : std::string());
        w.Key("shown");
        w.Value(win && win->gameObject().activeInHierarchy());
        w.EndObject();
    }
    w.EndArray();
}

// The first-time guidance: the step, whether the overlay shows, its line, the control it
// points at and where, the fingertip and the skip button.
void Guide(JsonWriter& w) {
    const GuideMgr& guide = GuideMgr::Instance();
    const GuideOverlay* overlay = GuideOverlay::Find();
    w.Key("guide");
    w.BeginObject();
    w.Key("step");
    // While the overlay shows, its own step is reported here. "current" below is GuideMgr's step,
    // so the two can differ.
    w.Value(std::string(GuideMgr::Name(
        overlay != nullptr && overlay->shown ? overlay->step : guide.CurrentStep())));
    w.Key("current");
    w.Value(std::string(GuideMgr::Name(guide.CurrentStep())));
    w.Key("done");
    w.Value(guide.doneMask());
    w.Key("skipped");
    w.Value(guide.skipped());
    const bool shown = overlay != nullptr && overlay->shown;
    w.Key("shown");
    w.Value(shown);
    if (shown) {
        // Writes just the array, so w.Key must be called before each use.
        auto box = [&w](float x, float y, float width, float height) {
            w.BeginArray();
            for (float v : {x, y, width, height}) {
                w.Value(Px(v));
            }
            w.EndArray();
        };
        w.Key("text");
        w.Value(overlay->text);
        w.Key("target");
        w.Value(overlay->targetName);
        w.Key("rect");
        box(overlay->target.x, overlay->target.y, overlay->target.w, overlay->target.h);
        w.Key("hand");
        w.BeginArray();
        w.Value(Px(overlay->handAt.x));
        w.Value(Px(overlay->handAt.y));
        w.EndArray();
        if (overlay->btnSkip != nullptr) {
            // Corner 0 gives the position, and its difference from the diagonal corner 2 gives the
            // width and height.
            const auto c = static_cast<const engine::RectTransform&>(overlay->btnSkip->transform())
                               .GetWorldCorners();
            w.Key("skip");
            box(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
        }
    }
    w.EndObject();
}

// What the screen says back to the player's actions (ActionFeedback).
void Feedback(JsonWriter& w) {
    const ActionFeedback* feedback = ActionFeedback::Find();
    w.Key("feedback");
    w.BeginObject();
    // Without an ActionFeedback object, "feedback" is written as an empty object.
    if (feedback != nullptr) {
        int rings = 0;
        for (const auto& ring : feedback->rings) {
            // A negative age marks a ring that is not running.
            rings += ring.age >= 0.0f ? 1 : 0;
        }
        w.Key("tapRings");  // rings widening now
        w.Value(rings);
        auto texts = [&w](const char* key, const std::map<int, engine::Text*>& byFloor) {
            w.Key(key);
            w.BeginObject();
            for (const auto& [id, text] : byFloor) {
                // Floors whose label is missing, hidden or empty get no entry, so an absent id
                // means nothing is shown there.
                if (text != nullptr && text->gameObject().activeInHierarchy() &&
                    !text->text().empty()) {
                    // JSON keys must be strings, hence the conversion of the floor id.
                    w.Key(std::to_string(id));
                    w.Value(text->text());
                }
            }
            w.EndObject();
        };
        texts("speedBadges", feedback->speedBadges);
        texts("nextGoals", feedback->nextGoals);
        w.Key("pulses");
        w.Value(feedback->pulses);
        w.Key("celebrations");
        w.Value(feedback->celebrations);
        auto shown = [](const engine::Transform* badge) {
            return badge != nullptr && badge->gameObject().activeInHierarchy();
        };
        w.Key("ceoBadge");
        w.Value(shown(feedback->ceoBadge));
        w.Key("shopBadge");
        w.Value(shown(feedback->shopBadge));
        w.Key("hint");
        w.Value(feedback->hintTarget);
    }
    w.EndObject();
}

}  // namespace

std::string SceneDump::Write(engine::World& world) {
    // Layout runs before anything is measured, so that the corners read below match the current
    // state of the UI.
    engine::UILayoutPass::Run(world);
    const engine::Camera* camera = SceneCamera(world);
    JsonWriter w;
    w.BeginObject();
    w.Key("screen");
    w.BeginArray();
    w.Value(world.screen().width());
    w.Value(world.screen().height());
    w.EndArray();
    Camera(w, camera);
    Hud(w);
    w.Key("inPortal");
    // inPortal is static, so it can be written even when no FactoryCtrl exists; the keys in the
    // block below need the instance.
    w.Value(FactoryCtrl::inPortal);
    if (FactoryCtrl::HasInstance()) {
        FactoryCtrl& ctrl = FactoryCtrl::Instance();
        w.Key("inChange");
        w.Value(ctrl.inChange);
        w.Key("portal");
        std::string portal;
        // The "portal" key is already written, so exactly one value must follow. If several
        // portals are active the last one visited wins, and with none active the string is empty.
        for (const auto& [name, go] : ctrl.portalDic) {
            if (go->activeInHierarchy()) {
                portal = name;
            }
        }
        w.Value(portal);
        w.Key("factories");
        w.BeginArray();
        // Each view in the dictionary is dumped, not just the current factory; its "current" and
        // "shown" keys tell them apart.
        for (const auto& [id, view] : ctrl.viewDic) {
            Factory(w, world, camera, id, *view);
        }
        w.EndArray();
    }
    // From here on the sections do not depend on FactoryCtrl and are written in either case.
    Particles(w, world, camera);
    Texts(w, world, camera);
    Windows(w);
    Guide(w);
    Feedback(w);
    w.EndObject();
    return w.str();
}

}  // namespace app
