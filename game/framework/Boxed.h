#pragma once
// Boxed: one value of a message payload, kept with its exact C++ type: a boxed int is never
// read back as a 64-bit integer, a float never as a double. Small trivially copyable values
// (numbers, bools, enumerations, vectors) live inline, so boxing them allocates nothing;
// anything else (strings) is held on the heap.
//
//   Boxed box = 42;                    // an int
//   int value = Unbox<int>(box);       // 42
//   Unbox<std::int64_t>(box);          // throws BoxTypeError "cannot unbox int as long int"
//
// Text boxes as std::string, whether it comes as a literal, a view or a string.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/framework/TypeName.h"

// How one boxed type is stored and named. One constant per type, so the address identifies it.
struct BoxType {
    std::string_view name;       // "int", "double", "MissionType"
    std::string_view shortName;  // the name without namespaces
    bool isEnum;
    bool onHeap;
    void* (*clone)(const void* object);  // heap-held types only
    void (*destroy)(void* object);       // heap-held types only
};

// Reading a box as another type than the one it holds (or reading past a payload's end).
class BoxTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace box_detail {

inline constexpr std::size_t kInlineBytes = 16;

template <class T>
inline constexpr bool kInline = std::is_trivially_copyable_v<T> && sizeof(T) <= kInlineBytes &&
                                alignof(T) <= alignof(std::max_align_t) && alignof(T) <= 8;

template <class T>
void* Clone(const void* object) {
    return new T(*static_cast<const T*>(object));
}
template <class T>
void Destroy(void* object) {
    delete static_cast<T*>(object);
}

// What boxing a V stores.
template <class V>
struct Stored {
    using type = std::decay_t<V>;
};
template <>
struct Stored<const char*> {
    using type = std::string;
};
template <>
struct Stored<char*> {
    using type = std::string;
};
template <>
struct Stored<std::string_view> {
    using type = std::string;
};

}  // namespace box_detail

template <class T>
inline constexpr BoxType kBoxType{TypeNameOf<T>(),
                                  ShortTypeName<T>(),
                                  std::is_enum_v<T>,
                                  !box_detail::kInline<T>,
                                  box_detail::kInline<T> ? nullptr : &box_detail::Clone<T>,
                                  box_detail::kInline<T> ? nullptr : &box_detail::Destroy<T>};

// The type a value of type V is boxed as.
template <class V>
using BoxedTypeOf = typename box_detail::Stored<std::decay_t<V>>::type;

class Boxed {
public:
    // An empty box (holds nothing; unboxing it is an error).
    Boxed() noexcept {}  // NOLINT(modernize-use-equals-default): usable for const objects
    // Boxing is implicit, so a payload reads as a list of values: {floorId, gain}.
    template <class V>
    requires(!std::same_as<std::remove_cvref_t<V>, Boxed>)
        Boxed(V&& value);  // NOLINT(google-explicit-constructor)

    Boxed(const Boxed& other);
    Boxed(Boxed&& other) noexcept;
    Boxed& operator=(const Boxed& other);
    Boxed& operator=(Boxed&& other) noexcept;
    ~Boxed() { Reset(); }

    bool HasValue() const { return type_ != nullptr; }
    // The held type; null when empty.
    const BoxType* type() const { return type_; }
    // True when the box holds exactly a T.
    template <class T>
    bool Is() const {
        return type_ == &kBoxType<T>;
    }
    // The held type's name, "null" when empty (for log lines).
    std::string_view TypeName() const { return type_ ? type_->name : "null"; }

    // The held T, or null when the box holds anything else.
    template <class T>
    const T* Peek() const noexcept;

    void Reset() noexcept;

private:
    const BoxType* type_ = nullptr;
    // Inline values, or the pointer to a heap-held one.
    alignas(8) unsigned char storage_[box_detail::kInlineBytes];
};

// The boxed T. A box holding another type (or nothing) is an error in the reader: throws
// BoxTypeError naming both types.
template <class T>
const T& Unbox(const Boxed& box);

[[noreturn]] void ThrowBoxTypeError(const Boxed& box, std::string_view wanted);

// ---------------------------------------------------------------------------------------------

template <class V>
requires(!std::same_as<std::remove_cvref_t<V>, Boxed>) Boxed::Boxed(V&& value) {
    using T = BoxedTypeOf<V>;
    if constexpr (box_detail::kInline<T>) {
        ::new (static_cast<void*>(storage_)) T(std::forward<V>(value));
    } else {
        T* held = new T(std::forward<V>(value));
        std::memcpy(storage_, &held, sizeof held);
    }
    type_ = &kBoxType<T>;
}

inline Boxed::Boxed(const Boxed& other) : type_(other.type_) {
    if (type_ && type_->onHeap) {
        void* held = nullptr;
        std::memcpy(&held, other.storage_, sizeof held);
        held = type_->clone(held);
        std::memcpy(storage_, &held, sizeof held);
    } else if (type_) {
        std::memcpy(storage_, other.storage_, sizeof storage_);
    }
}

inline Boxed::Boxed(Boxed&& other) noexcept : type_(other.type_) {
    if (type_) {
        std::memcpy(storage_, other.storage_, sizeof storage_);
        other.type_ = nullptr;  // a heap value now belongs to this box
    }
}

inline Boxed& Boxed::operator=(const Boxed& other) {
    if (this != &other) {
        if ((!type_ || !type_->onHeap) && (!other.type_ || !other.type_->onHeap)) {
            // Inline values on both sides (the usual payload): a plain copy of the bytes.
            type_ = other.type_;
            std::memcpy(storage_, other.storage_, sizeof storage_);
            return *this;
        }
        Boxed copy(other);
        *this = std::move(copy);
    }
    return *this;
}

inline Boxed& Boxed::operator=(Boxed&& other) noexcept {
    if (this != &other) {
        Reset();
        type_ = other.type_;
        if (type_) {
            std::memcpy(storage_, other.storage_, sizeof storage_);
            other.type_ = nullptr;
        }
    }
    return *this;
}

inline void Boxed::Reset() noexcept {
    if (type_ && type_->onHeap) {
        void* held = nullptr;
        std::memcpy(&held, storage_, sizeof held);
        type_->destroy(held);
    }
    type_ = nullptr;
}

template <class T>
const T* Boxed::Peek() const noexcept {
    if (type_ != &kBoxType<T>) {
        return nullptr;
    }
    if constexpr (box_detail::kInline<T>) {
        return std::launder(reinterpret_cast<const T*>(storage_));
    } else {
        void* held = nullptr;
        std::memcpy(&held, storage_, sizeof held);
        return static_cast<const T*>(held);
    }
}

template <class T>
const T& Unbox(const Boxed& box) {
    if (const T* value = box.Peek<T>()) {
        return *value;
    }
    ThrowBoxTypeError(box, TypeNameOf<T>());
}
