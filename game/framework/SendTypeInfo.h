#pragma once
// SendTypeInfo: the message table as data — each SendType's name and the exact payload its
// senders box. Debug builds check every post against it (Send::SendMsg), so a sender boxing a
// long where listeners read an int is named in the log before any listener fails.
//
// Enumerations of higher layers (MissionType, BoostType...) are matched by their short name,
// so this table needs none of their headers.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/framework/BoxArray.h"
#include "game/framework/SendType.h"

// One payload value as the table lists it: an exact type, or an enumeration by name.
struct SendPayloadValue {
    const BoxType* type = nullptr;  // null: an enumeration named `enumName`
    std::string_view enumName;

    bool Matches(const Boxed& box) const;
    std::string_view Name() const { return type ? type->name : enumName; }
};

struct SendTypeInfo {
    static constexpr std::size_t kMaxValues = 3;

    SendType type;
    std::string_view name;
    std::array<SendPayloadValue, kMaxValues> values;
    std::size_t count;  // number of payload values; 0 for empty

    // The row of `type`; null for a value outside the enumeration.
    static const SendTypeInfo* Find(SendType type);
    // "" when `objs` is what `type` carries; otherwise what is wrong, e.g.
    // "FloorEarn: value 1 is float, expected double (payload (int, float))".
    static std::string CheckPayload(SendType type, const BoxArray& objs);
};
