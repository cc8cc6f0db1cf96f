/*
 * Turns the settings resource into a typed object, going from resource text through JSON to
 * fields. Load fetches the text and hands it to Parse, which starts from a default-constructed
 * object and overwrites only the fields whose key is present with the right type. The result is
 * null when there is no text or the root is not a JSON object; a bad field costs one error line
 * and the rest still load. The nested test network block goes its own way: each entry becomes text
 * for the config to interpret.
 */
#include "game/sdk/SDKBundleSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace VornGames::Bundles::Internal {
namespace {

using Json = nlohmann::json;

// Holds a reference and a view, not copies, so the JSON root and the name in where_ must outlive
// it; Parse keeps both for the whole call.
class Reader {
public:
    Reader(const Json& root, std::string_view where) : root_(root), where_(where) {}

    void Text(const char* key, std::string& out) const {
        // An absent key leaves out untouched without a message. Bad returns void, so the
        // assignment is cast to void to give both arms one type.
        if (const Json* value = Find(key)) {
            value->is_string() ? void(out = value->get<std::string>()) : Bad(key, "text");
        }
    }
    void Flag(const char* key, bool& out) const {
        if (const Json* value = Find(key)) {
            value->is_boolean() ? void(out = value->get<bool>()) : Bad(key, "true or false");
        }
    }
    void Number(const char* key, float& out) const {
        if (const Json* value = Find(key)) {
            // Whole numbers pass too: 20 gives 20.0f, while the text "20" is refused and
            // interstitialIntervalTime stays at 15.
            value->is_number() ? void(out = value->get<float>()) : Bad(key, "a number");
        }
    }

private:
    const Json* Find(const char* key) const {
        auto it = root_.find(key);
        return it == root_.end() ? nullptr : &*it;
    }
    // The value itself is never quoted: some of these fields are secrets.
    void Bad(const char* key, const char* expected) const {
        engine::Log::Error(std::string(where_) + ": \"" + key + "\" must be " + expected +
                           "; the default is used");
    }

    const Json& root_;
    std::string_view where_;
};

void ReadTestNetwork(const Json& node, std::string_view where, engine::TestAdConfig& config) {
    if (!node.is_object()) {
        engine::Log::Error(std::string(where) + ": \"testNetwork\" must be an object");
        return;
    }
    // The JSON library keeps object keys sorted, so entries reach Set in key order, not file
    // order. A refused entry does not stop the next.
    for (const auto& [key, value] : node.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // Set takes text: true becomes "1" and 2.5 becomes "2.5". Null, arrays and objects
            // leave the text empty and still go to Set.
            text = value.is_boolean() ? (value.get<bool>() ? "1" : "0") : value.dump();
        }
        std::string error;
        if (!config.Set(key, text, error)) {
            engine::Log::Error(std::string(where) + ": testNetwork: " + error);
        }
    }
}

}  // namespace

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Load(std::string_view path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        return nullptr;
    }
    return Parse(*text, path);
}

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Parse(std::string_view text,
                                                            std::string_view where) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, and
    // the check below turns that into null.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string(where) + ": the settings are not a JSON object");
        return nullptr;
    }
    auto settings = std::make_shared<SDKBundleSettings>();
    const Reader read(root, where);
    read.Text("analyticsAndroidGameKey", settings->analyticsAndroidGameKey);
    read.Text("analyticsAndroidSecretKey", settings->analyticsAndroidSecretKey);
    read.Text("analyticsIosGameKey", settings->analyticsIosGameKey);
    read.Text("analyticsIosSecretKey", settings->analyticsIosSecretKey);
    read.Text("socialAppId", settings->socialAppId);
    read.Flag("enableAds", settings->enableAds);
    read.Flag("enableTestmode", settings->enableTestmode);
    read.Number("interstitialIntervalTime", settings->interstitialIntervalTime);
    read.Text("androidAdAppID", settings->androidAdAppID);
    read.Text("androidRewardAdUnitID", settings->androidRewardAdUnitID);
    read.Text("androidInterstitialAdUnitID", settings->androidInterstitialAdUnitID);
    read.Text("androidBannerAdUnitID", settings->androidBannerAdUnitID);
    read.Text("iOSAdAppID", settings->iOSAdAppID);
    read.Text("iOSRewardAdUnitID", settings->iOSRewardAdUnitID);
    read.Text("iOSInterstitialAdUnitID", settings->iOSInterstitialAdUnitID);
    read.Text("iOSBannerAdUnitID", settings->iOSBannerAdUnitID);
    read.Text("EditorIdfa", settings->EditorIdfa);
    if (auto it = root.find("testNetwork"); it != root.end()) {
        ReadTestNetwork(*it, where, settings->testNetwork);
    }
    return settings;
}

}  // namespace VornGames::Bundles::Internal
