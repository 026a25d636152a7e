#pragma once
#include <memory>
#include <optional>
#include <string>

#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// One bag entry: an integer count, or a big amount for big-number items.
class SaveItemInfo : public SaveBaseArchiveData {
public:
    int Id = 0;
    int Num = 0;
    bool isNew = false;
    IdleNum bigNum;
    std::optional<std::string> bigNum_S;

    void OnEncoded(const void*, framework::GameEventArgs&) override { BigNumToText(bigNum, bigNum_S); }
    void OnDecoded(const void*, framework::GameEventArgs&) override { bigNum = BigNumFromText(bigNum_S); }
    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("Num", Num);
        v("isNew", isNew);
        v("bigNum", bigNum, NonSerialized);
        v("bigNum_S", bigNum_S);
        SaveBaseArchiveData::FieldList(v);
    }
};

// Every item ever put into the bag, by item id.
class SaveBagData : public SaveBaseArchiveData {
public:
    OrderedDict<int, std::shared_ptr<SaveItemInfo>> AllItemDic;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("AllItemDic", AllItemDic);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
