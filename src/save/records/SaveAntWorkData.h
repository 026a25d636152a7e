#pragma once
#include <optional>
#include <string>
#include <vector>

#include "save/records/SaveInsectBaseData.h"

namespace Moru {

// The speed rates every work ant of a world shares.
class SaveAntWorkData : public SaveInsectBaseData {
public:
    float antWorkMoveSpeedRate = 0.f;
    float antWorkDigSpeedRate = 0.f;
    float antWorkCollectSpeedRate = 0.f;
    IdleNum loadCapacity;
    std::optional<std::string> loadCapacity_S;

    void OnEncoded(const void* sender, framework::GameEventArgs& e) override {
        SaveInsectBaseData::OnEncoded(sender, e);
        BigNumToText(loadCapacity, loadCapacity_S);
    }
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override {
        SaveInsectBaseData::OnDecoded(sender, e);
        loadCapacity = BigNumFromText(loadCapacity_S);
    }
    template <class V> void FieldList(V& v) {
        v("antWorkMoveSpeedRate", antWorkMoveSpeedRate);
        v("antWorkDigSpeedRate", antWorkDigSpeedRate);
        v("antWorkCollectSpeedRate", antWorkCollectSpeedRate);
        v("loadCapacity", loadCapacity, NonSerialized);
        v("loadCapacity_S", loadCapacity_S);
        SaveInsectBaseData::FieldList(v);
    }
};

// The idle work ants of a world: only its ant count.
class SaveFreeAntData : public SaveBaseArchiveData {
public:
    MORU_SAVE_NO_STEPS
};

// The dig positions of a world; its ant count is the digging ants.
class SaveDigData : public SaveBaseArchiveData {
public:
    std::vector<int> canDigPosLst{1};
    std::vector<int> areadyDigPosLst;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("canDigPosLst", canDigPosLst);
        v("areadyDigPosLst", areadyDigPosLst);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
