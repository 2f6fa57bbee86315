#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

/// What all handles of one object share. The count is plain: the program has one thread.
struct CountedBlock {
    int count = 1;

    virtual ~CountedBlock() = default;
};

/// A counted handle, through which channels, overlay shapes and rulers are shared.
template <class T>
class CountedPtr {
public:
    CountedPtr() = default;
    CountedPtr(std::nullptr_t) {}

    /// Takes ownership of a newly created object.
    explicit CountedPtr(T* object) : m_object(object) {
        if (object) m_block = new Owner(std::unique_ptr<T>(object));
    }

    CountedPtr(const CountedPtr& other) : CountedPtr(other.m_object, other.m_block) {}

    template <std::derived_from<T> Derived>
    CountedPtr(const CountedPtr<Derived>& other) : CountedPtr(other.m_object, other.m_block) {}

    CountedPtr& operator=(CountedPtr other) {
        std::swap(m_object, other.m_object);
        std::swap(m_block, other.m_block);
        return *this;
    }

    ~CountedPtr() { ReleaseCount(m_block); }

    void Reset() { *this = nullptr; }

    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const CountedPtr& other) const { return m_object == other.m_object; }

private:
    template <class>
    friend class CountedPtr;

    struct Owner final : CountedBlock {
        explicit Owner(std::unique_ptr<T> owned) : object(std::move(owned)) {}
        std::unique_ptr<T> object;
    };

    CountedPtr(T* object, CountedBlock* block) : m_object(object), m_block(block) {
        if (block) ++block->count;
    }

    // Inlined twice into one function, this draws a false use-after-free warning from GCC 12.
    [[gnu::noinline]] static void ReleaseCount(CountedBlock* block) {
        if (block && --block->count == 0) delete block;
    }

    T* m_object = nullptr;
    CountedBlock* m_block = nullptr;
};

template <class T, class... Arguments>
CountedPtr<T> MakeCounted(Arguments&&... arguments) {
    return CountedPtr<T>(new T(std::forward<Arguments>(arguments)...));
}
