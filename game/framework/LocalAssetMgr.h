#pragma once
// LocalAssetMgr: the game's access to its own resources under fixed folders.
//
// Tables and templates are loaded here, synchronously; a missing resource logs the game's own
// line and yields null. Sprites ("Atlas/{0}/{1}") and audio clips ("Sound/") join this class
// with the engine types they return.
//
// Resource names that come from table cells (template names, sprite names) are single path
// segments: IsSafeName refuses anything else before such a name is joined into a path.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/framework/Singleton.h"

namespace engine {
class AudioClip;
class Sprite;
class Template;
}  // namespace engine

// A text resource: its name (the last path segment, "floor") and its text.
struct TextAsset {
    std::string name;
    std::shared_ptr<const std::string> text;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_music = "Sound/";

    // Loads the text resource "refdata/" + name now and always calls `callback`, with null
    // when it is missing (after the error "Failed Load_RefData from " + path).
    void Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callback);

    // Window template "ui/Win_" + name; null after "Failed UIPrb_Local from " + path.
    std::shared_ptr<const engine::Template> Load_UI(std::string_view name);
    // UI template "ui/Prefab/" + name; null after "Failed Load_UIPrefab from " + path.
    std::shared_ptr<const engine::Template> Load_UIPrefab(std::string_view name);
    // Scene-object template "Prefab/" + name; null after "Failed Load_UIPrefab from " + path.
    std::shared_ptr<const engine::Template> Load_Prefab(std::string_view name);

    // Sprite "Atlas/{pack}/{name}"; null after "Load_UISprite: sprite = " + path + ", failed!".
    std::shared_ptr<const engine::Sprite> Load_UISprite(std::string_view pack,
                                                        std::string_view name);
    // Audio clip "Sound/" + name; null after "Failed Load_Music from " + path.
    std::shared_ptr<const engine::AudioClip> Load_Music(std::string_view name);

    // True when `name` (read from `source`, e.g. "RefMap 3 MapName") is a single safe path
    // segment: no separator, no "..", not empty. Otherwise logs an error and returns false.
    static bool IsSafeName(std::string_view name, std::string_view source);
};
