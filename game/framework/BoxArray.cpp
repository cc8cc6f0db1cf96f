/*
 * Keeps a message's values in order across two stores: the first four in inline_, the rest in
 * more_. The shared count_ picks the slot for the next value and bounds every read through
 * operator[].
 */
#include "game/framework/BoxArray.h"

#include <utility>

BoxArray::BoxArray(std::initializer_list<Boxed> values) {
    // Copied straight into place: the payload of a per-frame message is built often.
    for (const Boxed& value : values) {
        if (count_ < kInlineCount) {
            inline_[count_] = value;
        } else {
            more_.push_back(value);
        }
        ++count_;
    }
}

const BoxArray& BoxArray::Empty() {
    static const BoxArray empty{};
    return empty;
}

const Boxed& BoxArray::operator[](std::size_t index) const {
    if (index >= count_) {
        ThrowOutOfRange(index);
    }
    // Index 5 reads more_[1], the sixth value.
    return index < kInlineCount ? inline_[index] : more_[index - kInlineCount];
}

void BoxArray::Add(Boxed value) {
    if (count_ < kInlineCount) {
        inline_[count_] = std::move(value);
    } else {
        more_.push_back(std::move(value));
    }
    // Raised last, so a push_back that throws leaves the count matching the stored values.
    ++count_;
}

void BoxArray::Clear() noexcept {
    // The inline boxes outlive the call, so each is reset to free a heap-held value such as a
    // string.
    for (Boxed& box : inline_) {
        box.Reset();
    }
    more_.clear();
    count_ = 0;
}

std::string BoxArray::Describe() const {
    std::string text = "(";
    for (std::size_t i = 0; i < count_; ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += (*this)[i].TypeName();
    }
    text += ")";
    return text;
}

void BoxArray::ThrowOutOfRange(std::size_t index) const {
    // Reading index 2 of an int and a double reports "(int, double) has 2 values".
    throw BoxTypeError("payload value " + std::to_string(index) + " asked for, but the payload " +
                       Describe() + " has " + std::to_string(count_) + " values");
}

void BoxArray::ThrowWrongType(std::size_t index, std::string_view wanted) const {
    std::string text = "payload value " + std::to_string(index) + " is ";
    text += (*this)[index].TypeName();
    text += ", not ";
    text += wanted;
    throw BoxTypeError(text);
}
