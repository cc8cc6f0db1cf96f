#include "engine/platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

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

// 1 while the page lets this tab write (see page.js: one tab keeps the game).
EM_JS(int, hw_storage_may_write, (), {
    return typeof Module.hwMayWrite === 'function' ? Module.hwMayWrite() : 1;
});

EM_JS(void, hw_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

}  // namespace

std::optional<std::string> LocalStorage::Get(const std::string& key, bool* available) {
    int status = 0;
    char* text = hw_storage_get(key.c_str(), &status);
    if (available) {
        *available = status == 0;
    }
    if (!text) {
        return std::nullopt;
    }
    std::string value(text);
    std::free(text);
    return value;
}

bool LocalStorage::MayWrite() {
    return hw_storage_may_write() != 0;
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
    if (!MayWrite()) {
        return false;
    }
    return hw_storage_set(key.c_str(), value.c_str()) == 0;
}

void LocalStorage::Remove(const std::string& key) {
    hw_storage_remove(key.c_str());
}

}  // namespace engine
