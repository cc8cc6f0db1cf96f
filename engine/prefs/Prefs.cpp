#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsBackend.h"

namespace engine {
namespace {

std::unique_ptr<PrefsBackend>& Installed() {
    static std::unique_ptr<PrefsBackend> backend;
    return backend;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Backend().GetInt(key).value_or(defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Backend().GetFloat(key).value_or(defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (auto value = Backend().GetString(key)) {
        return std::move(*value);
    }
    return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Backend().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Backend().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Backend().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Backend().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Backend().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Backend().DeleteAll();
}

std::unique_ptr<PrefsBackend> Prefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    std::unique_ptr<PrefsBackend> previous = std::move(Installed());
    Installed() = std::move(backend);
    return previous;
}

PrefsBackend& Prefs::Backend() {
    auto& backend = Installed();
    if (!backend) {
        backend = std::make_unique<MemoryPrefs>();
    }
    return *backend;
}

}  // namespace engine
