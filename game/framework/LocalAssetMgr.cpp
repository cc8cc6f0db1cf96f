#include "game/refdata/LocalAssetMgr.h"

#include "engine/core/Log.h"
#include "engine/data/ResourcePath.h"
#include "engine/data/Resources.h"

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
    const size_t slash = path.rfind('/');
    const TextAsset asset{path.substr(slash == std::string::npos ? 0 : slash + 1), std::move(text)};
    if (callback) {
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
