/*
 * Turns the held value into text by visiting the variant: numbers go to NumberText with the
 * pattern, while bools and texts ignore it.
 */
#include "game/framework/FormatArg.h"

#include <charconv>
#include <limits>

#include "game/framework/NumberText.h"

std::string FormatArg::ToText(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::int64_t v) const { return NumberText::Format(v, format); }
        std::string operator()(std::uint64_t v) const {
            // Values that fit take the signed path; a larger one would turn negative in the cast.
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return NumberText::Format(static_cast<std::int64_t>(v), format);
            }
            if (!format.empty()) {
                // A pattern on such a large value goes through double, so its last digits may be
                // rounded. Without a pattern, to_chars below writes every digit.
                return NumberText::Format(static_cast<double>(v), format);
            }
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, res.ptr);
        }
        std::string operator()(double v) const { return NumberText::Format(v, format); }
        std::string operator()(float v) const { return NumberText::Format(v, format); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::string_view v) const { return std::string(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{format}, value_);
}
