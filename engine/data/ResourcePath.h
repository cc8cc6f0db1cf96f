#pragma once
// ResourcePath: the one gate every resource path passes before a file is opened.
//
// Resource paths are relative, slash-separated names under assets/ ("refdata/floor",
// "Atlas/UI/coin_34"). Anything that could reach outside assets/ is refused: absolute paths,
// "..", "." and empty segments, backslashes, drive letters and control characters.

#include <string>
#include <string_view>

namespace engine {

class ResourcePath {
public:
    // True when `path` is a safe relative resource path. On refusal, `reason` (when given)
    // says why in a few words.
    static bool IsValid(std::string_view path, std::string* reason = nullptr);

    // True when `name` is a safe single path segment (no separators at all), as required of
    // names taken from data tables before they are joined into a path.
    static bool IsValidName(std::string_view name, std::string* reason = nullptr);
};

}  // namespace engine
