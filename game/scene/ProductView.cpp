/*
 * Carries one pooled product along an arc from the floor's produce point. SetBezier fixes the arc
 * relative to the floor, and SetProgress places the product on it, fetching the object on first
 * use. At full progress the product's pose and velocity go to FloorView::RecycleProduct and
 * HideAll gives the object back to the pool.
 */
#include "game/scene/ProductView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ObjectPool.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FloorView.h"
#include "game/scene/MyBezier.h"

using engine::Vector3;

ProductView::ProductView(FloorView* view) : floorView(view) {
    refFloor = view && view->floorInfo ? view->floorInfo->refFloor : nullptr;
    // Reads producePoint now, so the floor must have bound it already; otherwise the arc starts at
    // zero.
    SetBezier();
}

void ProductView::SetBezier() {
    const Vector3 p0 = floorView && floorView->producePoint
                           ? floorView->producePoint->localPosition()
                           : Vector3::zero();
    const Vector3 p2 = p0 + Vector3{0.0f, 6.0f, 7.0f};
    const float d = (p2 - p0).magnitude() * 0.5f;
    // The midpoint of the two ends raised by 8. From p0 at the origin, p2 is (0, 6, 7) and p1 is
    // (0, 11, 3.5).
    const Vector3 p1 = p0 + (p2 - p0).normalized() * d + Vector3{0.0f, 8.0f, 0.0f};
    const Vector3 points[3] = {p0, p1, p2};
    const std::vector<Vector3> track = MyBezier::GetTrackPoint(points);
    for (size_t i = 0; i < bezier.size() && i < track.size(); ++i) {
        bezier[i] = track[i];
    }
}

void ProductView::SetProgress(float progress) {
    if (!floorView) {
        return;
    }
    isNewGo = false;
    // The floor's position is added on each call, so the arc follows a floor that has moved.
    curPos = floorView->transform().position() + MyBezier::Interp(bezier, progress);
    if (!isShow) {
        go = ObjectPool::Instance().Get("Product", floorView->ProductTemplateName(),
                                        &floorView->transform(), false);
        // isShow is still false here, so the next call tries the pool again.
        if (!go) {
            return;
        }
        isNewGo = true;
        m_rig = go->GetComponent<engine::Rigidbody>();
        const Vector3 euler =
            floorView->producePoint ? floorView->producePoint->eulerAngles() : Vector3::zero();
        if (m_rig) {
            // The arc drives the body, so physics forces must not move it, and speed left from
            // earlier use is cleared.
            m_rig->SetIsKinematic(true);
            m_rig->SetVelocity(Vector3::zero());
            m_rig->SetAngularVelocity(Vector3::zero());
        }
        go->transform().SetPosition(curPos);
        go->transform().SetEulerAngles(euler);
        if (auto* finished = go->GetComponent<FinishedProductView>()) {
            finished->SetEnabled(false);
        }
        isShow = true;
        // Ends any tween the reused object still has before the new spin starts.
        engine::Tweens::Kill(go->transform());
        engine::Tweens::Rotate(go->transform(), {120.0f, 0.0f, 90.0f}, 0.5f,
                               engine::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::Linear);
    }
    if (m_rig) {
        m_rig->MovePosition(curPos);
    } else {
        go->transform().SetPosition(curPos);
    }
    // An object fetched in this same call isn't handed over yet: if the first call already has
    // progress 1, the handover waits for the next one.
    if (progress >= 1.0f && !isNewGo) {
        // Pose and velocity are read before HideAll returns the object and clears the pointers.
        const PointData pose(go->transform(), false);
        const Vector3 velocity = m_rig ? m_rig->velocity() : Vector3::zero();
        floorView->RecycleProduct(floorView->ProductTemplateName(), pose, velocity);
        HideAll();
    }
}

void ProductView::HideAll() {
    if (isShow && go) {
        engine::Tweens::Kill(go->transform());
        ObjectPool::Instance().Recycle(go, true);
    }
    // Cleared even when nothing was shown, so repeated calls are harmless and the next SetProgress
    // fetches a new object.
    go = nullptr;
    m_rig = nullptr;
    isShow = false;
}
