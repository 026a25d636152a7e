#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Storage a pass over callbacks keeps between frames, one per nesting depth: a callback
// that starts another pass of the same kind gets storage of its own, and a pass whose
// owner ends during a callback still has its storage. Main thread only.
template <class T> class NestedScratch {
public:
    NestedScratch() : m_Depth(Depth()++) {
        while (Pool().size() <= m_Depth)
            Pool().push_back(std::make_unique<T>());
    }
    ~NestedScratch() { --Depth(); }
    NestedScratch(const NestedScratch&) = delete;
    NestedScratch& operator=(const NestedScratch&) = delete;
    T& Get() const { return *Pool()[m_Depth]; }

private:
    static std::vector<std::unique_ptr<T>>& Pool() {
        static std::vector<std::unique_ptr<T>> pool;
        return pool;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    size_t m_Depth;
};

} // namespace engine
