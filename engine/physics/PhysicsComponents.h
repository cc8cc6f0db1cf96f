#pragma once
// RegisterPhysicsComponents: makes Rigidbody and the colliders declarable in templates.
//
//   {"type": "Rigidbody", "mass": 1, "isKinematic": true, "useGravity": false,
//    "freezeRotation": true, "drag": 0.1, "angularDrag": 0.05}
//   {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1], "isTrigger": true}
//   {"type": "SphereCollider", "radius": 0.5}
//   {"type": "CapsuleCollider", "radius": 0.25, "height": 1, "direction": "Y"}

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
