#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/Rng.h"

namespace Moru {

// Draws of distinct random integers, list shuffling and splitting, on the engine's
// random source.
class ArrayUtils {
public:
    // count distinct integers from min .. min + max - 1 (max is the number of
    // candidates), in draw order; requires count <= max.
    static std::vector<int> GetRandom(int min, int max, int count);
    // length distinct integers from minValue .. maxValue - 1, or none (with console lines)
    // when the range holds fewer than length values.
    static std::optional<std::vector<int>> UseDoubleArrayToNonRepeatedRandom(int length, int minValue,
                                                                             int maxValue);

    // Shuffles the list in place and returns it.
    template <class T> static std::vector<T>& getListRandom(std::vector<T>& myList) {
        for (size_t i = myList.size(); i > 1; --i) {
            const size_t j = size_t(engine::Rng::Int(0, int(i)));
            std::swap(myList[i - 1], myList[j]);
        }
        return myList;
    }

    // num sub-lists of count / num items in order; the items left over at the end go one
    // each to sub-lists 0, 1, 2, ...
    template <class T> static std::vector<std::vector<T>> SpiltList(const std::vector<T>& Lists, int num) {
        std::vector<std::vector<T>> out;
        if (num <= 0) return out;
        const size_t per = Lists.size() / size_t(num);
        out.resize(size_t(num));
        for (size_t i = 0; i < size_t(num); ++i)
            out[i].assign(Lists.begin() + std::ptrdiff_t(i * per),
                          Lists.begin() + std::ptrdiff_t((i + 1) * per));
        for (size_t k = per * size_t(num), i = 0; k < Lists.size(); ++k, ++i)
            out[i].push_back(Lists[k]);
        return out;
    }
};

} // namespace Moru
