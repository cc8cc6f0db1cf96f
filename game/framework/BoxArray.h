#pragma once
// BoxArray: the payload of one message, an array of boxed values in a fixed order
// ({factory id, floor id}). Up to four values live inline, so building and posting a small
// payload allocates nothing; longer payloads spill the rest to the heap.
//
// A message without data carries the one shared empty array, BoxArray::Empty().
// Listeners read values with exact types: objs.Get<int>(0) throws BoxTypeError when value 0 is
// not an int or when the array is shorter.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/framework/Boxed.h"

class BoxArray {
public:
    static constexpr std::size_t kInlineCount = 4;

    BoxArray() noexcept = default;
    BoxArray(std::initializer_list<Boxed> values);

    // The shared empty payload.
    static const BoxArray& Empty();

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Value `index`; past the end throws BoxTypeError.
    const Boxed& operator[](std::size_t index) const;
    // Value `index` unboxed as exactly a T (see Unbox).
    template <class T>
    const T& Get(std::size_t index) const;

    void Add(Boxed value);
    void Clear() noexcept;

    // "(int, double)", for log lines.
    std::string Describe() const;

private:
    [[noreturn]] void ThrowOutOfRange(std::size_t index) const;
    [[noreturn]] void ThrowWrongType(std::size_t index, std::string_view wanted) const;

    std::array<Boxed, kInlineCount> inline_;
    std::vector<Boxed> more_;
    std::size_t count_ = 0;
};

template <class T>
const T& BoxArray::Get(std::size_t index) const {
    const Boxed& box = (*this)[index];
    if (const T* value = box.Peek<T>()) {
        return *value;
    }
    ThrowWrongType(index, TypeNameOf<T>());
}
