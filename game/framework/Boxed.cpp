/*
 * Builds the message for a failed unboxing; an empty box appears as "null".
 */
#include "game/framework/Boxed.h"

void ThrowBoxTypeError(const Boxed& box, std::string_view wanted) {
    std::string text = "cannot unbox ";
    text += box.TypeName();
    text += " as ";
    text += wanted;
    throw BoxTypeError(text);
}
