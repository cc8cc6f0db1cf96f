#pragma once
// JsonText: parses a JSON file's text and, when it is not valid JSON, reports where: one error
// line with the file, line and column of the first fault and what was expected there.
//
//   Prefab/Floor.json:12:5: not valid JSON (syntax error while parsing object - unexpected '}')

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    // The document, or nothing after the one error line.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view file);

    // Line and column (both from 1) of the byte at `offset` (from 0) of `text`; columns count
    // bytes. An offset beyond the text points just past its end.
    struct Location {
        int line = 1;
        int column = 1;
    };
    static Location Locate(std::string_view text, size_t offset);
};

}  // namespace engine
