#pragma once
// CellParse: number parsing of table cells, independent of the process locale.
//
// Integers: optional sign and decimal digits, nothing else. Decimals: optional sign, digits
// with "." as the separator and an optional exponent. Values outside the type's range and
// non-finite values ("inf", "nan") do not parse. Cells arrive trimmed.

#include <optional>
#include <string_view>

class CellParse {
public:
    static std::optional<int> Int(std::string_view text);
    static std::optional<float> Float(std::string_view text);
    // The text without blanks, tabs, carriage returns, other ASCII white space or no-break
    // spaces (UTF-8) at either end.
    static std::string_view Trim(std::string_view text);
};
