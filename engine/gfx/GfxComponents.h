#pragma once
// GfxComponents: makes the 3D view declarable in templates. Registers these component types
// with the fields each reads (defaults as the components have them):
//
//   MeshFilter    primitive ("Box", "RoundedBox", "Sphere", "Cylinder", "Cone", "Capsule",
//                 "Plane"), roundness (RoundedBox edge radius), vertices ([x, y, z, ...]),
//                 triangles ([i, j, k, ...]; own geometry when vertices are given)
//   MeshRenderer  color lit castShadows receiveShadows transparent sortingOrder
//   Camera        fieldOfView near far orthographic orthographicSize depth main cullingMask
//                 (layer names, or "Everything") clearFlags ("Sky", "SolidColor", "Depth",
//                 "Nothing") backgroundColor skyTop skyBottom rect ([x, y, w, h])
//   Light         color intensity ambientSky ambientGround shadows ("None", "Soft")
//                 shadowStrength shadowDistance
//   TextMesh      text font (resource path) fontSize characterSize anchor ("UpperLeft" ...
//                 "LowerRight") color outlineWidth outlineColor billboard
//
// Templates build through ComponentRegistry::Instance(), so register there at start-up.
// Bad values are logged with the node's path and leave the default.

namespace engine {

class ComponentRegistry;

void RegisterGfxComponents(ComponentRegistry& registry);

}  // namespace engine
