#pragma once
// RefMap: the scene template of a factory (table map).

#include <string>
#include <string_view>

#include "game/refdata/RefRow.h"

class RefMap : public RefRow<RefMap> {
public:
    static constexpr std::string_view kClassName = "RefMap";

    int Index = 0;        // factory id
    std::string MapName;  // name of the factory's scene template; use GetTemplateName()

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int line) override;

    // MapName when it is a safe template name; otherwise "" after an error line (the caller
    // then builds the default factory template).
    std::string_view GetTemplateName() const;
};
