/*
 * Judges a path by its text alone, without touching the file system. Whole-path rules run first,
 * then a scan of the bytes, then a walk over the slash-separated segments. The first broken rule
 * sets the reason; on success the caller's reason string is left unchanged.
 */
#include "engine/data/ResourcePath.h"

namespace engine {
namespace {

bool Refuse(std::string* reason, const char* why) {
    if (reason) {
        *reason = why;
    }
    return false;
}

}  // namespace

bool ResourcePath::IsValid(std::string_view path, std::string* reason) {
    if (path.empty()) {
        return Refuse(reason, "empty path");
    }
    if (path.front() == '/') {
        return Refuse(reason, "absolute path");
    }
    if (path.size() >= 2 && path[1] == ':') {
        return Refuse(reason, "drive letter");
    }
    for (char c : path) {
        if (c == '\\') {
            return Refuse(reason, "backslash");
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // names would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return Refuse(reason, "control character");
        }
    }
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second pass
    // starts at 2 and sees an empty segment.
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string_view segment = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty()) {
            return Refuse(reason, "empty segment");
        }
        if (segment == "..") {
            return Refuse(reason, "parent segment");
        }
        if (segment == ".") {
            return Refuse(reason, "dot segment");
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

bool ResourcePath::IsValidName(std::string_view name, std::string* reason) {
    if (name.find('/') != std::string_view::npos) {
        return Refuse(reason, "separator in name");
    }
    // An empty name or ".." holds no slash, so the full check must still run.
    return IsValid(name, reason);
}

}  // namespace engine
