#pragma once
// CacheLineAllocator<T>: std::allocator with every block starting on a cache line (64 bytes),
// for the small per-frame arrays of the economy: a floor's products in flight then share one
// line instead of straddling two.
//
//   std::vector<ProductInfo, CacheLineAllocator<ProductInfo>> productList;

#include <cstddef>
#include <new>

template <class T>
class CacheLineAllocator {
public:
    using value_type = T;
    static constexpr std::size_t kLine = 64;

    CacheLineAllocator() noexcept = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>& /*other*/) noexcept {}  // NOLINT

    T* allocate(std::size_t count) {
        return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{kLine}));
    }
    void deallocate(T* block, std::size_t /*count*/) noexcept {
        ::operator delete (block, std::align_val_t{kLine});
    }

    template <class U>
    bool operator==(const CacheLineAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};
