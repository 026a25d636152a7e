#pragma once
#include <string>

#include "core/EnumInfo.h"

namespace Moru {

// Product numbers; the member name is the store product id.
// clang-format off
#define MORU_IAP_ID_(X)                                                                                      \
    X(antzuanshi1, 0) X(antzuanshi2, 1) X(antzuanshi3, 2) X(antzuanshi4, 3) X(antzuanshi5, 4)                \
    X(antzuanshi6, 5) X(antzuanshi7, 6) X(antlibao1, 7) X(antlibao2, 8) X(antlibao4, 9) X(antlibao5, 10)     \
    X(shouconglibao, 11) X(dadanglibao, 12) X(yiluanlibao, 13) X(antlibao7, 14) X(antlibao8, 15)             \
    X(antlibao10, 16) X(wujinbaozang1, 17)
// clang-format on
MORU_DEFINE_ENUM(IapID, MORU_IAP_ID_)

#define MORU_IAP_RESULT_TYPE_(X) X(success, 0) X(failed, 1)
MORU_DEFINE_ENUM(IapResultType, MORU_IAP_RESULT_TYPE_)

// What a purchase's callback is told.
struct PurchaseInfo {
    IapID IapId = IapID::antzuanshi1; // the number, for purchases by number; 0 otherwise
    std::string IapIdStr;             // the product id text
    std::string transactionID;
    std::string receipt;
    std::string priceString;
};

} // namespace Moru
