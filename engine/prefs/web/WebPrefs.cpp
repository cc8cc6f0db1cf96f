#include "engine/prefs/web/WebPrefs.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/web/LocalStorage.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

constexpr int kFormatVersion = 1;

// Floats keep their exact value through the text (nine digits); NaN and infinities, which
// JSON has no number for, are written as text.
nlohmann::json FloatToJson(float f) {
    if (std::isfinite(f)) {
        return static_cast<double>(f);
    }
    // NaN has to be tested first: it also fails f > 0, so it would otherwise be written as "-inf".
    return std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf");
}

// Accepts plain numbers and the three words FloatToJson writes; other text gives nullopt. Widening
// a float to double is exact, so narrowing it again here returns the same float.
std::optional<float> FloatFromJson(const nlohmann::json& j) {
    if (j.is_number()) {
        return static_cast<float>(j.get<double>());
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "nan")
            return std::nanf("");
        if (s == "inf")
            return HUGE_VALF;
        if (s == "-inf")
            return -HUGE_VALF;
    }
    return std::nullopt;
}

}  // namespace

WebPrefs::WebPrefs(std::string storageKey) : storageKey_(std::move(storageKey)) {
    Load();
}

void WebPrefs::Load() {
    bool available = false;
    const std::optional<std::string> text = LocalStorage::Get(storageKey_, &available);
    if (!available) {
        // Storage refused altogether (a privacy setting): the game plays on the values in
        // memory, and every commit fails, so the player is told progress cannot be saved.
        refused_ = true;
        Log::Error(
            "Saved game: the browser refuses this site any storage; progress cannot be kept");
        return;
    }
    if (!text) {
        return;  // a first visit
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") ||
        !doc["values"].is_object()) {
        const std::string aside = storageKey_ + ".unreadable";
        Log::Error("Saved game in browser storage is unreadable; kept aside as \"" + aside +
                   "\", starting a new game");
        LocalStorage::Set(aside, *text);
        return;
    }
    for (const auto& [key, item] : doc["values"].items()) {
        std::optional<PrefValue> value;
        if (item.is_array() && item.size() == 2 && item[0].is_number_integer()) {
            const nlohmann::json& v = item[1];
            switch (item[0].get<int>()) {
                case static_cast<int>(PrefKind::Int):
                    if (v.is_number_integer()) {
                        value = v.get<int>();
                    }
                    break;
                case static_cast<int>(PrefKind::Float):
                    if (const std::optional<float> f = FloatFromJson(v)) {
                        value = *f;
                    }
                    break;
                case static_cast<int>(PrefKind::String):
                    if (v.is_string()) {
                        value = v.get<std::string>();
                    }
                    break;
                default:
                    break;
            }
        }
        if (!value) {
            Log::Warning("Saved game in browser storage: key \"" + key +
                         "\" holds no readable value; skipped");
            continue;
        }
        values_.emplace(key, std::move(*value));
    }
}

std::string WebPrefs::Serialize(const std::map<std::string, PrefValue, std::less<>>& values) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            // PrefKind's numbers are part of the saved format: renumbering the enum would make
            // existing entries load as another kind or be skipped. The braces build a two-element
            // JSON array, so 5 is kept as [kind, 5].
            out[key] = {static_cast<int>(PrefKind::Int), *i};
        } else if (const float* f = std::get_if<float>(&value)) {
            out[key] = {static_cast<int>(PrefKind::Float), FloatToJson(*f)};
        } else {
            out[key] = {static_cast<int>(PrefKind::String), std::get<std::string>(value)};
        }
    }
    const nlohmann::json doc = {{"version", kFormatVersion}, {"values", std::move(out)}};
    // Text that is not UTF-8 cannot go into the browser's storage as it is: such bytes are
    // replaced rather than failing the whole save.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebPrefs::Commit(const PrefsBatch& batch) {
    if (batch.empty() || handedOver_) {
        return;
    }
    if (refused_) {
        throw PrefsError("the browser refuses this site any storage");
    }
    if (!LocalStorage::MayWrite()) {
        // Another tab keeps the game now, or the player cleared the site's data: this tab's
        // copy must not overwrite theirs (the page says so and stops the game).
        handedOver_ = true;
        Log::Warning(
            "Saved game: this tab no longer keeps the game (it is open in another tab, "
            "or the site's data was cleared); nothing more is written");
        return;
    }
    // The batch goes onto a copy (a few hundred small values): memory changes only once the
    // browser has stored the whole of it.
    std::map<std::string, PrefValue, std::less<>> next;
    if (!batch.deleteAll) {
        next = values_;
    }
    for (const auto& [key, value] : batch.writes) {
        if (value) {
            next.insert_or_assign(key, *value);
        } else if (auto it = next.find(key); it != next.end()) {
            next.erase(it);
        }
    }
    const std::string text = Serialize(next);
    if (!LocalStorage::Set(storageKey_, text)) {
        throw PrefsError("the browser refused to store the saved game (storage full or off)");
    }
    values_ = std::move(next);
}

template <class T>
std::optional<T> Read(const std::map<std::string, PrefValue, std::less<>>& values,
                      std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) {
        return std::nullopt;
    }
    // Kinds are not converted: GetInt on a key holding a float gives nullopt, although HasKey
    // returns true for it.
    if (const T* v = std::get_if<T>(&it->second)) {
        return *v;
    }
    return std::nullopt;
}

std::optional<int> WebPrefs::GetInt(std::string_view key) const {
    return Read<int>(values_, key);
}

std::optional<float> WebPrefs::GetFloat(std::string_view key) const {
    return Read<float>(values_, key);
}

std::optional<std::string> WebPrefs::GetString(std::string_view key) const {
    return Read<std::string>(values_, key);
}

bool WebPrefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

}  // namespace engine
