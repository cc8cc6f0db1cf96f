/*
 * Finds asset files under one root, reads them whole and shares the results. A load looks in its
 * cache first, then goes through ReadResource, which uses Locate to check and resolve the path and
 * ReadFile to get the bytes. Typed loads pass those bytes to the loader registered for the type,
 * which must therefore be registered before the first load that needs it. The root, the loaders
 * and both caches sit in one state object.
 */
#include "engine/data/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/ResourcePath.h"

namespace engine {
namespace {

struct TypedLoader {
    std::vector<std::string> extensions;
    Resources::LoaderFn load;
};

struct State {
    std::filesystem::path root = "assets";
    std::map<std::type_index, TypedLoader> loaders;
    // Cache key: type, then path.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> texts;
};

// Built on first use, so a loader can be registered from another file's static initialiser
// whatever the initialisation order.
State& S() {
    static State state;
    return state;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file inserts nothing here but still gives an empty string, so it counts as read and
    // not as a failure.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The bytes of the first file of `path` with one of `extensions`; nothing when the path is
// refused (logged by Locate), there is no such file (quiet) or it cannot be read (logged).
std::optional<std::string> ReadResource(std::string_view path,
                                        const std::vector<std::string>& extensions) {
    auto file = Resources::Locate(path, extensions);
    if (!file) {
        return std::nullopt;
    }
    auto bytes = ReadFile(*file);
    if (!bytes) {
        Log::Error("Resources: cannot read \"" + file->string() + "\"");
    }
    return bytes;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& assetsDir) {
    S().root = assetsDir;
    // Cache keys hold no root, so old entries would otherwise answer for files under the new one.
    ClearCache();
}

const std::filesystem::path& Resources::Root() {
    return S().root;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) {
    std::string reason;
    if (!ResourcePath::IsValid(path, &reason)) {
        Log::Error("Resources: refused path \"" + std::string(path) + "\" (" + reason + ")");
        return std::nullopt;
    }
    for (const auto& extension : extensions) {
        // The order of extensions is the priority: LoadText("refdata/floor") tries floor.txt, then
        // floor.json, then plain floor. Appending text, not replacing an extension, keeps dots
        // that are part of the name.
        std::filesystem::path file = S().root / (std::string(path) + extension);
        std::error_code ec;
        // The error_code overload does not throw on a file system error; such a candidate just
        // counts as absent.
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    auto& texts = S().texts;
    if (auto it = texts.find(path); it != texts.end()) {
        return it->second;
    }
    auto bytes = ReadResource(path, {".txt", ".json", ""});
    if (!bytes) {
        return nullptr;
    }
    auto text = std::make_shared<const std::string>(std::move(*bytes));
    // Only successes are stored, so a missing file is looked for again on the next call.
    texts.emplace(std::string(path), text);
    return text;
}

std::shared_ptr<const void> Resources::LoadTyped(std::type_index type, std::string_view path) {
    auto& state = S();
    const auto key = std::make_pair(type, std::string(path));
    if (auto it = state.cache.find(key); it != state.cache.end()) {
        return it->second;
    }
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        Log::Error("Resources: no loader for the type of \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto bytes = ReadResource(path, loader->second.extensions);
    if (!bytes) {
        return nullptr;
    }
    auto object = loader->second.load(*bytes, std::string(path));
    // A null result from the loader is not cached, so the next request reads the file and runs the
    // loader again.
    if (object) {
        state.cache.emplace(key, object);
    }
    return object;
}

// A second registration for a type replaces the first, but objects already cached stay in use
// until ClearCache.
void Resources::RegisterTyped(std::type_index type, std::vector<std::string> extensions,
                              LoaderFn loader) {
    S().loaders[type] = TypedLoader{std::move(extensions), std::move(loader)};
}

// Drops only the cache's own references: objects still held elsewhere live on, and a later load
// makes a separate new one.
void Resources::ClearCache() {
    S().cache.clear();
    S().texts.clear();
}

}  // namespace engine
