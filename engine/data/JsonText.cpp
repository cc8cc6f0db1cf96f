/*
 * Wraps the JSON parser so that bad text becomes one log line and an empty result instead of an
 * exception. Parse turns the parser's byte position into a line and column through Locate, then
 * trims the library's message to its reason. Other library errors are caught separately because
 * they carry no byte position.
 */
#include "engine/data/JsonText.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

JsonText::Location JsonText::Locate(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    Location where;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++where.line;
            where.column = 1;
        } else {
            ++where.column;
        }
    }
    return where;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string_view file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // error.byte counts from 1 and names the byte the parser stopped at.
        const Location where = Locate(text, error.byte > 0 ? error.byte - 1 : 0);
        // The library's text repeats its own position first: keep only what went wrong.
        std::string reason = error.what();
        // Searching from "column " skips any colon before the position, and the cut is at the
        // first ": " after it, so colons inside the reason stay.
        if (const size_t column = reason.find("column "); column != std::string::npos) {
            if (const size_t colon = reason.find(": ", column); colon != std::string::npos) {
                reason.erase(0, colon + 2);
            }
        } else if (const size_t colon = reason.find(": "); colon != std::string::npos) {
            reason.erase(0, colon + 2);
        }
        std::string line(file);
        line += ':';
        line += std::to_string(where.line);
        line += ':';
        line += std::to_string(where.column);
        line += ": not valid JSON (";
        line += reason;
        line += ')';
        Log::Error(line);
        return std::nullopt;
    } catch (const nlohmann::json::exception& error) {
        Log::Error(std::string(file) + ": not valid JSON (" + error.what() + ")");
        return std::nullopt;
    }
}

}  // namespace engine
