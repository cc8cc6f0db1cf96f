/*
 * Joins a fixed folder and a name into a path, asks engine::Resources for it, and logs an error
 * with that path when nothing comes back. The template loaders share one helper and differ only in
 * folder and log text, while clips and sprites follow the same steps with their own types. Text is
 * handed over through a callback instead of a return value. The loaders join the name as given, so
 * checking it with IsSafeName is a separate, earlier step for the caller.
 */
#include "game/framework/LocalAssetMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/ResourcePath.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/gfx/Sprite.h"

void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const TextAsset*)>& callback) {
    const std::string path = std::string(basic_refdata) + std::string(name);
    auto text = engine::Resources::LoadText(path);
    if (text == nullptr) {
        engine::Log::Error("Failed Load_RefData from " + path);
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // Keeps what follows the last slash: "refdata/floor" gives the name "floor".
    const size_t slash = path.rfind('/');
    const TextAsset asset{path.substr(slash == std::string::npos ? 0 : slash + 1), std::move(text)};
    if (callback) {
        // The asset lives on this stack frame, so the pointer is valid only during the callback;
        // code that needs the text later copies the shared_ptr.
        callback(&asset);
    }
}

bool LocalAssetMgr::IsSafeName(std::string_view name, std::string_view source) {
    std::string reason;
    if (engine::ResourcePath::IsValidName(name, &reason)) {
        return true;
    }
    engine::Log::Error("Refused resource name \"" + std::string(name) + "\" from " +
                       std::string(source) + " (" + reason + ")");
    return false;
}

namespace {
// `failure` is the whole log prefix, trailing space included, because the path is appended
// directly.
std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path, const char* failure) {
    auto loaded = engine::Resources::Load<engine::Template>(path);
    if (!loaded) {
        engine::Log::Error(std::string(failure) + path);
    }
    return loaded;
}
}  // namespace

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(std::string_view name) {
    return LoadTemplate(std::string(basic_ui) + "Win_" + std::string(name),
                        "Failed UIPrb_Local from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(std::string_view name) {
    return LoadTemplate(std::string(basic_ui) + "Prefab/" + std::string(name),
                        "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(std::string_view name) {
    return LoadTemplate("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(std::string_view name) {
    const std::string path = std::string(basic_music) + std::string(name);
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) {
        engine::Log::Error("Failed Load_Music from " + path);
    }
    return clip;
}

std::shared_ptr<const engine::Sprite> LocalAssetMgr::Load_UISprite(std::string_view pack,
                                                                   std::string_view name) {
    const std::string path = "Atlas/" + std::string(pack) + "/" + std::string(name);
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) {
        engine::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    }
    return sprite;
}
