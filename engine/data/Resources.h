#pragma once
// Resources: loads game resources by path from the assets/ folder, with caching.
//
// Paths are resource paths as the game names them, without file extension ("refdata/floor"
// is assets/refdata/floor.txt). Every path passes ResourcePath::IsValid first: a refused path
// logs an error and yields null; a missing file yields null quietly, since callers log their
// own message for it. A file outside the assets folder is never opened.
//
// Typed loads (templates, sprites, clips, fonts) plug in through RegisterLoader: each type
// names the extensions it reads and how to turn bytes into an object. Loaded objects are
// cached by (type, path) for the whole run.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    // The assets folder. Set by the application at start-up (tests point it at the repo's).
    static void SetRoot(const std::filesystem::path& assetsDir);
    static const std::filesystem::path& Root();

    // The text of a resource (tables: ".txt", also ".json"), or null when refused or missing.
    static std::shared_ptr<const std::string> LoadText(std::string_view path);

    // A typed resource, through the loader registered for T; null when none is registered,
    // the path is refused, no file exists, or the loader fails.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadTyped(typeid(T), path));
    }

    // Turns a file's bytes into a T; returns null (after logging) when the bytes are bad.
    using LoaderFn = std::function<std::shared_ptr<const void>(const std::string& bytes,
                                                               const std::string& path)>;
    template <class T>
    static void RegisterLoader(
        std::vector<std::string> extensions,
        std::function<std::shared_ptr<const T>(const std::string& bytes, const std::string& path)>
            loader) {
        RegisterTyped(
            typeid(T), std::move(extensions),
            [loader = std::move(loader)](const std::string& bytes, const std::string& path) {
                return std::static_pointer_cast<const void>(loader(bytes, path));
            });
    }

    // The file a resource path maps to with the first of `extensions` that exists, or nothing.
    // Logs when the path is refused.
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions);

    // Forgets every cached resource (tests; a later issue may hot-reload).
    static void ClearCache();

private:
    static std::shared_ptr<const void> LoadTyped(std::type_index type, std::string_view path);
    static void RegisterTyped(std::type_index type, std::vector<std::string> extensions,
                              LoaderFn loader);
};

}  // namespace engine
