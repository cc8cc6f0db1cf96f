/*
 * Connects declared component data to live objects: for a rigid body and three collider shapes it
 * registers a type name, the field names and a reader function. A reader asks for a field by name,
 * with a fallback value, and passes the result to the component's setter. The colliders share one
 * helper for their common fields, then read their own dimensions. Mode and axis words must match
 * exactly; any other word is reported as a failure on that field.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

void ReadCollider(Collider& collider, const FieldReader& f) {
    collider.SetCenter(f.Vec3("center", Vector3::zero()));
    collider.SetIsTrigger(f.Bool("isTrigger", false));
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>(
        "Rigidbody",
        {"mass", "isKinematic", "useGravity", "freezeRotation", "drag", "angularDrag",
         "interpolation"},
        [](Rigidbody& body, const FieldReader& f) {
            // The fallback is the body's own current value, so the defaults live in Rigidbody
            // alone. The interpolation field below differs: left out, it reads as "None".
            body.SetMass(f.Float("mass", body.mass()));
            body.SetIsKinematic(f.Bool("isKinematic", body.isKinematic()));
            body.SetUseGravity(f.Bool("useGravity", body.useGravity()));
            body.SetFreezeRotation(f.Bool("freezeRotation", body.freezeRotation()));
            body.SetDrag(f.Float("drag", body.drag()));
            body.SetAngularDrag(f.Float("angularDrag", body.angularDrag()));
            const std::string mode = f.String("interpolation", "None");
            if (mode == "Interpolate") {
                body.SetInterpolation(RigidbodyInterpolation::Interpolate);
            } else if (mode == "None") {
                body.SetInterpolation(RigidbodyInterpolation::None);
            } else {
                // The match is case-sensitive, so "interpolate" ends up here, with no mode set by
                // this reader.
                f.Fail("interpolation", "expected \"None\" or \"Interpolate\"");
            }
        });
    registry.Register<BoxCollider>("BoxCollider", {"center", "isTrigger", "size"},
                                   [](BoxCollider& box, const FieldReader& f) {
                                       ReadCollider(box, f);
                                       // Colliders fall back to fixed values, not to what the
                                       // component holds: with no size given, the box is set to 1
                                       // x 1 x 1.
                                       box.SetSize(f.Vec3("size", Vector3::one()));
                                   });
    registry.Register<SphereCollider>("SphereCollider", {"center", "isTrigger", "radius"},
                                      [](SphereCollider& sphere, const FieldReader& f) {
                                          ReadCollider(sphere, f);
                                          sphere.SetRadius(f.Float("radius", 0.5f));
                                      });
    registry.Register<CapsuleCollider>(
        "CapsuleCollider", {"center", "isTrigger", "radius", "height", "direction"},
        [](CapsuleCollider& capsule, const FieldReader& f) {
            ReadCollider(capsule, f);
            capsule.SetRadius(f.Float("radius", 0.5f));
            capsule.SetHeight(f.Float("height", 2.0f));
            const std::string axis = f.String("direction", "Y");
            if (axis == "X") {
                capsule.SetDirection(CapsuleCollider::Axis::X);
            } else if (axis == "Z") {
                capsule.SetDirection(CapsuleCollider::Axis::Z);
            } else if (axis == "Y") {
                capsule.SetDirection(CapsuleCollider::Axis::Y);
            } else {
                // Reached after centre, trigger flag, radius and height have already been applied;
                // only the direction is left as it was.
                f.Fail("direction", "expected \"X\", \"Y\" or \"Z\"");
            }
        });
}

}  // namespace engine
