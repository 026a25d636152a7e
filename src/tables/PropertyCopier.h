#pragma once
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

#include "tables/DataRow.h"

namespace Moru {

// Copies every property of a source that the destination has, by name, as a writable
// property. The name pairs are worked out once per pair of classes and kept.
class PropertyCopier {
public:
    using Pairs = std::vector<std::pair<const PropertyInfo*, const PropertyInfo*>>;

    template <class TSrc, class TDst> static void CopyProperties(const TSrc* source, TDst& destination) {
        if (!source) throw std::invalid_argument("PropertyCopier.CopyProperties: source is null");
        const Pairs& pairs = PairsFor(typeid(TSrc), TSrc::Schema(), typeid(TDst), TDst::Schema());
        for (const auto& [from, to] : pairs)
            to->set(&destination, from->get(source));
    }

    // The cached name pairs of a source and destination class (built on first use).
    static const Pairs& PairsFor(std::type_index srcType, const RowSchema& src, std::type_index dstType,
                                 const RowSchema& dst);
};

} // namespace Moru
