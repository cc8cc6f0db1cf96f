#pragma once
// TextFormat: composite formatting in the style the game's texts are written in:
//     Format("{0} of {1}", 3, 2.5)        -> "3 of 2.5"
//     Format("{0:#0.0}/s", 12.34)         -> "12.3/s"
//     Format("{{{0}}}", "x")              -> "{x}"
// A format item is "{index[,alignment][:pattern]}": alignment pads to that width (on the left,
// or on the right when negative); the pattern is a number pattern of NumberText. "{{" and "}}"
// write a brace. A malformed format (a lone brace, a bad or missing index) logs an error and
// gives the format back unchanged, so a broken text in the data never stops the game.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/framework/FormatArg.h"

class TextFormat {
public:
    static std::string Apply(std::string_view format, std::span<const FormatArg> args);
};

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return TextFormat::Apply(format, list);
}
