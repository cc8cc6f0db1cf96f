#include "engine/prefs/web/WebPrefs.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// clang-format off
// The stored text, or null when the key is absent; -1 in *status when there is no storage.
EM_JS(char*, hw_storage_get, (const char* key, int* status), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
        HEAP32[status >> 2] = 0;
    } catch (e) {
        HEAP32[status >> 2] = -1;
        return 0;
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// 0 when written; otherwise the browser refused (storage full or disabled).
EM_JS(int, hw_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        return 1;
    }
});
// clang-format on

constexpr int kFormatVersion = 1;

std::optional<std::string> ReadStorage(const std::string& key, bool& available) {
    int status = 0;
    char* text = hw_storage_get(key.c_str(), &status);
    available = status == 0;
    if (!text) {
        return std::nullopt;
    }
    std::string value(text);
    std::free(text);
    return value;
}

// Floats keep their exact value through the text (nine digits); NaN and infinities, which
// JSON has no number for, are written as text.
nlohmann::json FloatToJson(float f) {
    if (std::isfinite(f)) {
        return static_cast<double>(f);
    }
    return std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf");
}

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
    const std::optional<std::string> text = ReadStorage(storageKey_, available);
    if (!available) {
        throw PrefsError("the browser offers no localStorage");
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
        hw_storage_set(aside.c_str(), text->c_str());
        return;
    }
    for (const auto& [key, item] : doc["values"].items()) {
        Entry entry;
        bool ok = item.is_array() && item.size() == 2 && item[0].is_number_integer();
        if (ok) {
            const nlohmann::json& v = item[1];
            switch (item[0].get<int>()) {
                case static_cast<int>(PrefKind::Int):
                    ok = v.is_number_integer();
                    entry.kind = PrefKind::Int;
                    entry.i = ok ? v.get<int>() : 0;
                    break;
                case static_cast<int>(PrefKind::Float): {
                    const std::optional<float> f = FloatFromJson(v);
                    ok = f.has_value();
                    entry.kind = PrefKind::Float;
                    entry.f = f.value_or(0.0f);
                    break;
                }
                case static_cast<int>(PrefKind::String):
                    ok = v.is_string();
                    entry.kind = PrefKind::String;
                    entry.s = ok ? v.get<std::string>() : std::string();
                    break;
                default:
                    ok = false;
                    break;
            }
        }
        if (!ok) {
            Log::Warning("Saved game in browser storage: key \"" + key +
                         "\" holds no readable value; skipped");
            continue;
        }
        values_.emplace(key, std::move(entry));
    }
}

std::string WebPrefs::Serialize() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, e] : values_) {
        switch (e.kind) {
            case PrefKind::Int:
                values[key] = {static_cast<int>(e.kind), e.i};
                break;
            case PrefKind::Float:
                values[key] = {static_cast<int>(e.kind), FloatToJson(e.f)};
                break;
            case PrefKind::String:
                values[key] = {static_cast<int>(e.kind), e.s};
                break;
        }
    }
    const nlohmann::json doc = {{"version", kFormatVersion}, {"values", std::move(values)}};
    // Text that is not UTF-8 cannot go into the browser's storage as it is: such bytes are
    // replaced rather than failing the whole save.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebPrefs::Commit() const {
    const std::string text = Serialize();
    if (hw_storage_set(storageKey_.c_str(), text.c_str()) != 0) {
        throw PrefsError("the browser refused to store the saved game (storage full or off)");
    }
}

void WebPrefs::Put(std::string_view key, Entry entry) {
    auto it = values_.find(key);
    std::optional<Entry> before;
    if (it != values_.end()) {
        before = std::move(it->second);
        it->second = std::move(entry);
    } else {
        it = values_.emplace(std::string(key), std::move(entry)).first;
    }
    try {
        Commit();
    } catch (const PrefsError&) {
        if (before) {
            it->second = std::move(*before);
        } else {
            values_.erase(it);
        }
        throw;
    }
}

std::optional<int> WebPrefs::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PrefKind::Int) {
        return std::nullopt;
    }
    return it->second.i;
}

std::optional<float> WebPrefs::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PrefKind::Float) {
        return std::nullopt;
    }
    return it->second.f;
}

std::optional<std::string> WebPrefs::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PrefKind::String) {
        return std::nullopt;
    }
    return it->second.s;
}

void WebPrefs::SetInt(std::string_view key, int value) {
    Entry e;
    e.kind = PrefKind::Int;
    e.i = value;
    Put(key, std::move(e));
}

void WebPrefs::SetFloat(std::string_view key, float value) {
    Entry e;
    e.kind = PrefKind::Float;
    e.f = value;
    Put(key, std::move(e));
}

void WebPrefs::SetString(std::string_view key, std::string_view value) {
    Entry e;
    e.kind = PrefKind::String;
    e.s = std::string(value);
    Put(key, std::move(e));
}

bool WebPrefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void WebPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    Entry before = std::move(it->second);
    values_.erase(it);
    try {
        Commit();
    } catch (const PrefsError&) {
        values_.emplace(std::string(key), std::move(before));
        throw;
    }
}

void WebPrefs::DeleteAll() {
    auto before = std::move(values_);
    values_.clear();
    try {
        Commit();
    } catch (const PrefsError&) {
        values_ = std::move(before);
        throw;
    }
}

}  // namespace engine
