#pragma once

#include <atomic>

namespace lumeral
{

/** A value written by one thread and read by another where only the value itself matters:
    every load and store is relaxed, so it costs what a plain access costs on the platforms we
    run on, while a reader can never see a torn value. Two such values read together may come
    from two different writes. */
template <typename T>
class RelaxedAtomic
{
public:
    constexpr RelaxedAtomic (T initial = T {}) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.load()) {}

    RelaxedAtomic& operator= (T newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept
    {
        store (other.load());
        return *this;
    }

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }
    operator T() const noexcept { return load(); }

private:
    std::atomic<T> value;
    static_assert (std::atomic<T>::is_always_lock_free, "a relaxed value must never take a lock");
};

} // namespace lumeral
