#pragma once
// TypeName: the compile-time name of a C++ type, for log lines and object names
// (TypeNameOf<engine::Vector3>() == "engine::Vector3", ShortTypeName<engine::Vector3>() ==
// "Vector3"). Read from the compiler's function signature, so it costs nothing at run time.

#include <cstddef>
#include <string_view>

namespace type_name_detail {

// "…[with T = Foo; …]" (g++) or "…[T = Foo]" (clang): the text after "T = ".
constexpr std::string_view Extract(std::string_view signature) {
    const std::size_t start = signature.find("T = ");
    if (start == std::string_view::npos) {
        return signature;
    }
    const std::size_t from = start + 4;
    const std::size_t end = signature.find_first_of(";]", from);
    return signature.substr(from, end == std::string_view::npos ? end : end - from);
}

// The name without namespaces or enclosing classes: "a::b::C<d::E>" -> "C<d::E>".
constexpr std::string_view StripScopes(std::string_view name) {
    int depth = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            last = i + 2;
            ++i;
        }
    }
    return name.substr(last);
}

}  // namespace type_name_detail

template <class T>
constexpr std::string_view TypeNameOf() {
    return type_name_detail::Extract(__PRETTY_FUNCTION__);
}

// The type's short name, as a class calls itself: "CoDelegator", "Vector3".
template <class T>
constexpr std::string_view ShortTypeName() {
    return type_name_detail::StripScopes(TypeNameOf<T>());
}
