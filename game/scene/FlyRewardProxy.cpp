/*
 * Runs the bonus bubble through entry, wandering and exit. Show or ShowKind chooses the look and
 * Reset starts the entry tween, whose completion calls RepeMove; after that Update repeats the
 * wander moves by timer and starts the exit when the display time is over. Positions are kept in
 * layout units and pass through ToLocal and FromLocal on their way to and from a transform. Init
 * has to run before a bubble is shown, because it finds the button and the look nodes.
 */
#include "game/scene/FlyRewardProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/GameServices.h"
#include "game/model/FactoryMgr.h"

using engine::Vector3;

void FlyRewardProxy::Init() {
    engine::Transform* button = transform().Find("Button");
    btnReward = button ? button->gameObject().GetComponent<engine::Button>() : nullptr;
    // Emptied first, so a repeated Init doesn't list the same look nodes twice.
    rewardModelList.clear();
    if (button) {
        if (engine::Transform* fly = button->Find("fly")) {
            for (int i = 0; i < fly->childCount(); ++i) {
                rewardModelList.push_back(fly->GetChild(i));
            }
        }
    }
    if (button) {
        button->gameObject().SetActive(false);
    }
    shown_ = false;
    if (!initDone_) {
        // The offset is applied once, however often the window calls Init.
        initDone_ = true;
        spawnPos = spawnPos + offsetPos;
        repePos = repePos + offsetPos;
        for (Vector3& p : posList) {
            p = p + offsetPos;
        }
        if (btnReward) {
            btnReward->onClick().AddListener({this, &FlyRewardProxy::OnRewardClick});
        }
    }
}

void FlyRewardProxy::OnDestroy() {
    if (btnReward && initDone_) {
        btnReward->onClick().RemoveListener({this, &FlyRewardProxy::OnRewardClick});
    }
}

void FlyRewardProxy::Show() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    if (factories.secondIncome <= 0.0) {
        return;
    }
    // Coin is a candidate in every draw and the others are packed behind it, so an index below
    // count hits a filled entry. With the boost open and auto-collect off, the draw is between
    // Coin and AutoCollect.
    FlyRewardType candidates[3];
    int count = 0;
    candidates[count++] = FlyRewardType::Coin;
    if (!factories.boostOpen) {
        candidates[count++] = FlyRewardType::Boost;
    }
    if (!factories.autoCollect) {
        candidates[count++] = FlyRewardType::AutoCollect;
    }
    ShowKind(candidates[engine::Random::Range(0, count)]);
}

void FlyRewardProxy::ShowKind(FlyRewardType kind) {
    const FactoryMgr& factories = FactoryMgr::Instance();
    // Checked here as well as in Show, since a caller may ask for a kind directly.
    if (factories.secondIncome <= 0.0) {
        return;
    }
    inFly = true;
    curRewardType = kind;
    const char* look = "Bonus_2";
    if (curRewardType == FlyRewardType::Coin) {
        // An income of 2000 per second makes the bubble worth 600000.
        reward = factories.secondIncome * 300.0;
        look = "Bonus_3";
    } else if (curRewardType == FlyRewardType::AutoCollect) {
        reward = 0.0;
        look = "Bonus_1";
    }
    for (engine::Transform* model : rewardModelList) {
        model->gameObject().SetActive(model->gameObject().name() == look);
    }
    if (btnReward) {
        btnReward->gameObject().SetActive(true);
    }
    shown_ = true;
    Reset();
}

Vector3 FlyRewardProxy::PickOtherPos() const {
    if (posList.size() < 2) {
        return posList.empty() ? repePos : posList.front();
    }
    // Starting from repePos forces at least one draw, and the loop goes on until the point
    // differs, so the bubble doesn't get the same layout point twice in a row.
    Vector3 next = repePos;
    while (next == repePos) {
        next = posList[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(posList.size())))];
    }
    return next;
}

void FlyRewardProxy::Reset() {
    repePos = PickOtherPos();
    isRecycle = false;
    engine::Transform* target = btnReward ? &btnReward->transform() : &transform();
    target->SetLocalPosition(ToLocal(spawnPos));
    // The display time counts from here and so includes the two-second entry.
    startTime = static_cast<float>(world().time().time());
    dir = 1;
    wandering_ = false;
    moveTW = engine::Tweens::LocalMove(*target, ToLocal(repePos), 2.0f)
                 .SetEase(engine::Ease::InOutQuad)
                 .OnComplete([this] { RepeMove(); });
}

void FlyRewardProxy::RepeMove() {
    repePos = PickOtherPos();
    dir = -dir;
    engine::Transform* target = btnReward ? &btnReward->transform() : &transform();
    // Only the target's x takes the sign; repePos stays unmirrored so that PickOtherPos can
    // compare it with posList. Reset sets dir to 1 and it flips before use, so the first wander to
    // {2, -3} ends at x -2.
    const Vector3 end{static_cast<float>(dir) * repePos.x, repePos.y, repePos.z};
    const std::vector<Vector3>& path = LocalMovePath(end);
    repeTW = engine::Tweens::LocalMovePath(*target, path, ANIM_TIME,
                                           {.type = engine::PathType::CatmullRom, .resolution = 10})
                 .SetEase(engine::Ease::InOutQuad);
    // The timer covers move and pause together: Update starts the next wander 7 seconds after this
    // one began, 4 moving and 3 resting.
    wandering_ = true;
    wanderTimer_ = 0.0f;
}

std::vector<Vector3> FlyRewardProxy::GetMovePath(Vector3 start, Vector3 end, int n) {
    std::vector<Vector3> points;
    MovePathInto(start, end, n, points);
    return points;
}

void FlyRewardProxy::MovePathInto(Vector3 start, Vector3 end, int n, std::vector<Vector3>& points) {
    points.assign(static_cast<size_t>(std::max(n, 1)), Vector3{});
    points[0] = {start.x, 1.2f * start.y, start.z};
    // The inner points advance by a fifth of the distance when n is 5 and swing above and below
    // 1.2 times the start height. From x 2, y 3 to x -2 they lie at x 1.2, 0.4 and -0.4, with y
    // near 3.6; the last computed point is then replaced by the exact end.
    for (int i = 1; i < n; ++i) {
        const float w = (i % 2 == 1) ? engine::Random::Range(0.05f, 0.15f)
                                     : engine::Random::Range(-0.15f, -0.05f);
        points[static_cast<size_t>(i)] = {
            points[static_cast<size_t>(i - 1)].x + (end.x - start.x) / static_cast<float>(n),
            1.2f * start.y + w, 100.0f};
    }
    points[static_cast<size_t>(n - 1)] = end;
}

// Takes the bubble's current position back to layout units, builds five points there and converts
// them to local units. The result refers to path_, which the next call overwrites, so it must be
// used before then.
const std::vector<Vector3>& FlyRewardProxy::LocalMovePath(Vector3 end) {
    const engine::Transform* target = btnReward ? &btnReward->transform() : &transform();
    MovePathInto(FromLocal(target->localPosition()), end, 5, path_);
    for (Vector3& p : path_) {
        p = ToLocal(p);
    }
    return path_;
}

Vector3 FlyRewardProxy::Unit() const {
    // The bubble's layout is ten units from the bottom to the top of a 9:16 screen, centred:
    // (+-2, 3) lies well inside it and x 4 just off its side. On a UI node the units follow
    // the node's rect (canvas units), so the path keeps its place on every screen shape.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
    if (rect == nullptr || rect->rect().height <= 0.0f || rect->rect().width <= 0.0f) {
        return {1.0f, 1.0f, 1.0f};  // a scene node: the units are the scene's
    }
    // 5.625 is the width of a 9:16 screen ten units high. On a 1080 x 1920 rect both units are
    // 192, so x 4 becomes 768, beyond the half width of 540.
    return {rect->rect().width / 5.625f, rect->rect().height / 10.0f, 0.0f};
}

Vector3 FlyRewardProxy::ToLocal(Vector3 p) const {
    const Vector3 u = Unit();
    return {p.x * u.x, p.y * u.y, p.z * u.z};
}

Vector3 FlyRewardProxy::FromLocal(Vector3 local) const {
    const Vector3 u = Unit();
    // The depth of a UI node is flat: the layout's depth comes back as the path's 100.
    return {local.x / u.x, local.y / u.y, u.z != 0.0f ? local.z / u.z : 100.0f};
}

void FlyRewardProxy::OnRewardClick() {
    inFly = false;
    StopAnim();
    if (btnReward) {
        btnReward->gameObject().SetActive(false);
    }
    shown_ = false;
    GameServices::Get().openFlyRewardWindow(static_cast<int>(curRewardType), reward);
}

void FlyRewardProxy::StopAnim() {
    moveTW.Kill();
    repeTW.Kill();
    wandering_ = false;
}

void FlyRewardProxy::Recycle() {
    StopAnim();
    RecycleMove();
}

void FlyRewardProxy::RecycleMove() {
    engine::Transform* target = btnReward ? &btnReward->transform() : &transform();
    // The exit is on the side of the last move: with dir at -1 the bubble leaves towards x -4.
    const Vector3 end{static_cast<float>(dir) * spawnPos.x, spawnPos.y, spawnPos.z};
    const std::vector<Vector3>& path = LocalMovePath(end);
    repeTW = engine::Tweens::LocalMovePath(*target, path, 2.0f,
                                           {.type = engine::PathType::CatmullRom, .resolution = 10})
                 .SetEase(engine::Ease::InOutQuad)
                 .OnComplete([this] {
                     if (btnReward) {
                         btnReward->gameObject().SetActive(false);
                     }
                     shown_ = false;
                 });
}

void FlyRewardProxy::Update() {
    if (!shown_) {
        return;
    }
    if (wandering_) {
        wanderTimer_ += world().time().deltaTime();
        if (wanderTimer_ >= ANIM_TIME + WAIT_TIME) {
            RepeMove();
        }
    }
    // Comes after the wander check, so a wander started in this same frame is stopped before the
    // exit takes over repeTW. isRecycle lets this run once per showing, while shown_ stays true
    // until the exit tween completes.
    if (!isRecycle && world().time().time() - startTime >= REWARD_DISAPPEAR_TIME) {
        isRecycle = true;
        inFly = false;
        StopAnim();
        RecycleMove();
    }
}
