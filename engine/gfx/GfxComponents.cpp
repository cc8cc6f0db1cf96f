/*
 * Turns the data fields of five graphics components into setter calls. RegisterGfxComponents hands
 * the registry, for each component type, a name, a list of field names and a reader function. Each
 * reader takes a component and a FieldReader, and mostly passes the component's current value as
 * the default, so a field left out leaves that setting as it was. Bad values are reported through
 * Fail with the field's name, and the code after each report carries on with a fallback, an empty
 * list or the value already set.
 */
#include "engine/gfx/GfxComponents.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/LayerMask.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/TextMesh.h"

namespace engine {
namespace {

// Maps a name to an enum by its position in `names`, so each array must list the names in the
// order of the enumerators, counting from 0. For the camera's clearFlags, "Depth" is at index 2
// and becomes the enumerator with value 2. The match is exact, including case.
template <class E, size_t N>
E Named(const FieldReader& f, std::string_view field, const std::array<std::string_view, N>& names,
        E fallback) {
    if (!f.Has(field)) {
        return fallback;
    }
    const std::string value = f.String(field);
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == value) {
            return static_cast<E>(i);
        }
    }
    f.Fail(field, "unknown value \"" + value + "\"");
    return fallback;
}

// Explicit geometry wins over a named shape: when "vertices" is present the function returns
// before it looks at "primitive" or "roundness".
void ReadMeshFilter(MeshFilter& m, const FieldReader& f) {
    if (f.Has("vertices")) {
        std::vector<float> xyz = f.FloatList("vertices");
        std::vector<float> tri = f.FloatList("triangles");
        if (xyz.size() % 3 != 0) {
            f.Fail("vertices", "expected x, y, z triples");
        }
        std::vector<Vector3> positions;
        // The bound leaves out an incomplete last triple: 7 numbers give two positions (i = 0 and
        // 3), and i = 6 stops because 8 is not below 7.
        for (size_t i = 0; i + 2 < xyz.size(); i += 3) {
            positions.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
        }
        std::vector<std::uint32_t> indices;
        for (float v : tri) {
            // Indices arrive as floats, so signs and fractions are ruled out before the cast; NaN
            // fails too, as it never equals its own floor. One bad number empties the whole list,
            // since skipping just that one would regroup all later triangles.
            if (v < 0 || v != std::floor(v)) {
                f.Fail("triangles", "expected whole vertex numbers");
                indices.clear();
                break;
            }
            indices.push_back(static_cast<std::uint32_t>(v));
        }
        std::vector<Color> colors;
        if (f.Has("palette")) {
            // Colours by number: "palette" lists them, "colors" gives one number per vertex.
            std::vector<Color> palette;
            for (const std::string& text : f.StringList("palette")) {
                Color c;
                if (!Color::TryParseHtml(text, c)) {
                    f.Fail("palette", "expected \"#RRGGBB\" colours");
                    // An empty palette makes the lookup below be skipped, so the mesh gets no
                    // vertex colours rather than wrong ones.
                    palette.clear();
                    break;
                }
                palette.push_back(c);
            }
            const std::vector<float> index = f.FloatList("colors");
            if (index.size() != positions.size()) {
                f.Fail("colors", "expected a palette number for each vertex");
            } else if (!palette.empty()) {
                for (float i : index) {
                    // With three palette entries 0, 1 and 2 pass, while 3 or 1.5 fails. The check
                    // must come before the cast that indexes the palette.
                    if (i < 0 || i != std::floor(i) || i >= static_cast<float>(palette.size())) {
                        f.Fail("colors", "a palette number is out of range");
                        // Drops the colours gathered so far, so the list ends up with one colour
                        // per vertex or none.
                        colors.clear();
                        break;
                    }
                    colors.push_back(palette[static_cast<size_t>(i)]);
                }
            }
        } else if (f.Has("colors")) {
            // Without a palette the same field holds plain r, g, b values, so 4 vertices need 12
            // numbers. Alpha is fixed at 1.
            const std::vector<float> rgb = f.FloatList("colors");
            if (rgb.size() != positions.size() * 3) {
                f.Fail("colors", "expected r, g, b for each vertex");
            } else {
                for (size_t i = 0; i < rgb.size(); i += 3) {
                    colors.push_back({rgb[i], rgb[i + 1], rgb[i + 2], 1.0f});
                }
            }
        }
        std::vector<Vector3> normals;
        if (f.Has("normals")) {
            const std::vector<float> n = f.FloatList("normals");
            // The exact count keeps n[i + 2] in range and gives each position its own normal.
            // Normals may be written at any length, as they are normalized here.
            if (n.size() != positions.size() * 3) {
                f.Fail("normals", "expected x, y, z for each vertex");
            } else {
                for (size_t i = 0; i < n.size(); i += 3) {
                    normals.push_back(Vector3{n[i], n[i + 1], n[i + 2]}.normalized());
                }
            }
        }
        // Colours and normals are passed empty when they were absent or rejected.
        m.SetVertices(std::move(positions), std::move(indices), std::move(colors),
                      std::move(normals));
        return;
    }
    if (f.Has("primitive")) {
        const std::string name = f.String("primitive");
        if (auto type = Primitives::Parse(name)) {
            m.SetPrimitive(*type);
            // "roundness" counts only for a RoundedBox; with other primitives it is ignored.
            if (*type == PrimitiveType::RoundedBox && f.Has("roundness")) {
                m.SetRoundedBox(f.Float("roundness", 0.1f));
            }
        } else {
            f.Fail("primitive", "unknown primitive \"" + name + "\"");
        }
    }
}

void ReadMeshRenderer(MeshRenderer& r, const FieldReader& f) {
    r.SetColor(f.ColorValue("color", r.color()));
    r.SetLit(f.Bool("lit", r.lit()));
    r.SetCastShadows(f.Bool("castShadows", r.castShadows()));
    r.SetReceiveShadows(f.Bool("receiveShadows", r.receiveShadows()));
    // The default here is a fixed false, not the renderer's current value as in the lines around
    // it.
    r.SetTransparent(f.Bool("transparent", false));
    r.SetSortingOrder(f.Int("sortingOrder", r.sortingOrder()));
}

void ReadCamera(Camera& c, const FieldReader& f) {
    c.SetFieldOfView(f.Float("fieldOfView", c.fieldOfView()));
    c.SetNearClipPlane(f.Float("near", c.nearClipPlane()));
    c.SetFarClipPlane(f.Float("far", c.farClipPlane()));
    c.SetOrthographic(f.Bool("orthographic", c.orthographic()));
    c.SetOrthographicSize(f.Float("orthographicSize", c.orthographicSize()));
    c.SetDepth(f.Float("depth", c.depth()));
    c.SetIsMain(f.Bool("main", c.isMain()));
    if (f.Has("cullingMask")) {
        // Starts from zero, so the listed layers replace the camera's mask instead of adding to
        // it, and an empty list selects no layer. Layer 3 adds bit 1u << 3 = 8; an unknown name is
        // reported and adds nothing.
        std::uint32_t mask = 0;
        for (const std::string& name : f.StringList("cullingMask")) {
            if (name == "Everything") {
                mask = LayerMask::Everything;
            } else if (int layer = LayerMask::NameToLayer(name); layer >= 0) {
                mask |= 1u << layer;
            } else {
                f.Fail("cullingMask", "unknown layer \"" + name + "\"");
            }
        }
        c.SetCullingMask(mask);
    }
    c.SetClearFlags(Named(f, "clearFlags",
                          std::array<std::string_view, 4>{"Sky", "SolidColor", "Depth", "Nothing"},
                          c.clearFlags()));
    c.SetBackgroundColor(f.ColorValue("backgroundColor", c.backgroundColor()));
    // Both colours go in through one call, so whichever is missing is filled in from the camera's
    // current one.
    c.SetSkyColors(f.ColorValue("skyTop", c.skyTopColor()),
                   f.ColorValue("skyBottom", c.skyBottomColor()));
    if (f.Has("rect")) {
        std::vector<float> r = f.FloatList("rect");
        // A list of another length is reported and the camera keeps its rectangle.
        if (r.size() == 4) {
            c.SetRect({r[0], r[1], r[2], r[3]});
        } else {
            f.Fail("rect", "expected [x, y, width, height]");
        }
    }
}

void ReadLight(Light& l, const FieldReader& f) {
    l.SetColor(f.ColorValue("color", l.color()));
    l.SetIntensity(f.Float("intensity", l.intensity()));
    l.SetAmbient(f.ColorValue("ambientSky", l.ambientSkyColor()),
                 f.ColorValue("ambientGround", l.ambientGroundColor()));
    // The position in the array gives the enum value: "None" is 0 and "Soft" is 1.
    l.SetShadows(Named(f, "shadows", std::array<std::string_view, 2>{"None", "Soft"}, l.shadows()));
    l.SetShadowStrength(f.Float("shadowStrength", l.shadowStrength()));
    l.SetShadowDistance(f.Float("shadowDistance", l.shadowDistance()));
}

void ReadTextMesh(TextMesh& t, const FieldReader& f) {
    t.SetText(f.String("text", t.text()));
    // SetFont is called only when the field is present, so text without one keeps the font it has.
    if (f.Has("font")) {
        const std::string path = f.String("font");
        auto font = Resources::Load<Font>(path);
        if (!font) {
            f.Fail("font", "no font \"" + path + "\"");
        }
        t.SetFont(font);
    }
    t.SetFontSize(f.Float("fontSize", t.fontSize()));
    t.SetCharacterSize(f.Float("characterSize", t.characterSize()));
    // Names run row by row from the top, three to a row, so the value is row * 3 + column:
    // "MiddleRight" is 1 * 3 + 2 = 5.
    t.SetAnchor(Named(f, "anchor",
                      std::array<std::string_view, 9>{"UpperLeft", "UpperCenter", "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft", "LowerCenter", "LowerRight"},
                      t.anchor()));
    t.SetColor(f.ColorValue("color", t.color()));
    t.SetOutline(f.Float("outlineWidth", t.outlineWidth()),
                 f.ColorValue("outlineColor", t.outlineColor()));
    t.SetBillboard(f.Bool("billboard", t.billboard()));
}

}  // namespace

// Each field list names exactly what its reader asks for; a field added to a reader belongs in its
// list here as well.
void RegisterGfxComponents(ComponentRegistry& registry) {
    registry.Register<MeshFilter>(
        "MeshFilter",
        {"primitive", "roundness", "vertices", "triangles", "colors", "palette", "normals"},
        ReadMeshFilter);
    registry.Register<MeshRenderer>(
        "MeshRenderer",
        {"color", "lit", "castShadows", "receiveShadows", "transparent", "sortingOrder"},
        ReadMeshRenderer);
    registry.Register<Camera>(
        "Camera",
        {"fieldOfView", "near", "far", "orthographic", "orthographicSize", "depth", "main",
         "cullingMask", "clearFlags", "backgroundColor", "skyTop", "skyBottom", "rect"},
        ReadCamera);
    registry.Register<Light>("Light",
                             {"color", "intensity", "ambientSky", "ambientGround", "shadows",
                              "shadowStrength", "shadowDistance"},
                             ReadLight);
    registry.Register<TextMesh>("TextMesh",
                                {"text", "font", "fontSize", "characterSize", "anchor", "color",
                                 "outlineWidth", "outlineColor", "billboard"},
                                ReadTextMesh);
}

}  // namespace engine
