/*
 * Matches two schemas' properties by exact name and caches the result per ordered class pair, so
 * the nested search is not repeated on later copies.
 */
#include "tables/PropertyCopier.h"

#include <map>

namespace Moru {

const PropertyCopier::Pairs& PropertyCopier::PairsFor(std::type_index srcType, const RowSchema& src,
                                                      std::type_index dstType, const RowSchema& dst) {
    static std::map<std::pair<std::type_index, std::type_index>, Pairs> cache;
    auto key = std::make_pair(srcType, dstType);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    Pairs pairs;
    for (const auto& from : src.Properties()) {
        for (const auto& to : dst.Properties()) {
            if (to.name != from.name || !to.set) continue;
            // Same name, different kind: the merged class no longer matches its tables.
            if (to.type != from.type)
                throw std::logic_error("PropertyCopier: " + src.ClassName() + "." + from.name + " and " +
                                       dst.ClassName() + "." + to.name + " differ in kind");
            // Only addresses are kept, so both property lists must stay in place as long as the
            // static cache.
            pairs.emplace_back(&from, &to);
        }
    }
    // Map entries never move, so references returned earlier survive later insertions.
    return cache.emplace(key, std::move(pairs)).first->second;
}

} // namespace Moru
