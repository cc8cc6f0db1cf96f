/*
 * Expands composite format strings in one left-to-right pass. Plain characters are copied, doubled
 * braces become single ones, and each item is parsed, converted by its argument and padded. The
 * first syntax error ends the pass with a reason, which Apply logs before handing back the
 * original text, so partly expanded output never reaches the caller.
 */
#include "game/framework/TextFormat.h"

#include <optional>

#include "engine/core/Log.h"

namespace {

constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The formatted text, or the reason the format is malformed.
struct Outcome {
    // Holds only a partial result when error is set, so error must be checked first.
    std::string text;
    const char* error = nullptr;
};

Outcome Expand(std::string_view format, std::span<const FormatArg> args) {
    Outcome out;
    std::string& text = out.text;
    text.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    auto fail = [&out](const char* why) {
        out.error = why;
        return out;
    };
    while (i < n) {
        const char c = format[i];
        // Reached only outside an item, since the item parser below consumes its own closing
        // brace. In "{{{0}}}" the item takes the first '}' and the remaining pair is written as
        // one brace.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                text.push_back('}');
                i += 2;
                continue;
            }
            return fail("a '}' without its '{'");
        }
        if (c != '{') {
            text.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            text.push_back('{');
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:pattern]}
        ++i;
        if (i >= n || !IsDigit(format[i])) {
            return fail("a '{' not followed by an argument index");
        }
        int index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + (format[i] - '0');
            // Checked after every digit, which also prevents overflow: the index is at most
            // 999,999 before a step, so the next value is at most 9,999,999 and fits an int. The
            // alignment loop relies on the same bound.
            if (index >= kMaxIndex) {
                return fail("an argument index too large");
            }
            ++i;
        }
        // Spaces are accepted after the index and around the alignment, as in "{0 , -5 }", but not
        // before the index or between '-' and its digits.
        while (i < n && format[i] == ' ') {
            ++i;
        }
        int width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') {
                ++i;
            }
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) {
                return fail("an alignment without digits");
            }
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i] - '0');
                if (width >= kMaxWidth) {
                    return fail("an alignment too large");
                }
                ++i;
            }
            while (i < n && format[i] == ' ') {
                ++i;
            }
        }
        std::string pattern;
        if (i < n && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= n) {
                    return fail("a format item without its '}'");
                }
                if (format[i] == '}') {
                    // Inside a pattern a doubled brace is read as a literal before a single one
                    // can close the item: "{0:0}}}" yields the pattern "0}" and then closes.
                    if (i + 1 < n && format[i + 1] == '}') {
                        pattern.push_back('}');
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (format[i] == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        pattern.push_back('{');
                        i += 2;
                        continue;
                    }
                    return fail("a '{' inside a format item");
                }
                pattern.push_back(format[i]);
                ++i;
            }
        }
        // Catches both a text that ends inside the item and a stray character after the index or
        // alignment, such as "{0x}".
        if (i >= n || format[i] != '}') {
            return fail("a format item without its '}'");
        }
        ++i;
        // Indexes start at 0, so "{2}" with two arguments fails here.
        if (index >= static_cast<int>(args.size())) {
            return fail("an argument index beyond the arguments given");
        }
        // The pattern is empty both for "{0}" and for "{0:}", so the two convert alike.
        std::string value = args[static_cast<size_t>(index)].ToText(pattern);
        // Comparing before subtracting keeps the unsigned result from wrapping when the value is
        // wider than the field; such a value is written whole. For 42, "{0,5}" puts three spaces
        // before it and "{0,-5}" three after.
        const size_t pad = static_cast<size_t>(width) > value.size()
                               ? static_cast<size_t>(width) - value.size()
                               : 0;
        if (!leftAlign) {
            text.append(pad, ' ');
        }
        text.append(value);
        if (leftAlign) {
            text.append(pad, ' ');
        }
    }
    return out;
}

}  // namespace

std::string TextFormat::Apply(std::string_view format, std::span<const FormatArg> args) {
    Outcome out = Expand(format, args);
    if (out.error) {
        engine::Log::Error("Format: malformed text \"" + std::string(format) + "\" (" + out.error +
                           ", " + std::to_string(args.size()) + " arguments given)");
        return std::string(format);
    }
    return std::move(out.text);
}
