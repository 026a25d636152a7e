/*
 * Defines the saved records for insect pieces, the evolution grid and the domestic insects. Pieces
 * sit in a bag list for their kind or on the grid, and the part slots are kept beside them as
 * plain flags. Each record hands its fields to a visitor through FieldList, and the base class
 * adds its own at the end. The lists hold shared pointers, so copying a record copies the pointers
 * and both copies then share the same pieces.
 */
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/archive/SaveRecordSupport.h"
#include "tables/TableEnums.h"

namespace Moru {

// One insect piece, or a stack of equal pieces in a bag.
class SaveDebrisInfo : public SaveBaseArchiveData {
public:
    // Has to be declared, because the constructor below would otherwise suppress it and a piece
    // could not be made empty and filled afterwards.
    SaveDebrisInfo() = default;
    // Leaves insectType, len, row and count at 0; whoever builds a piece this way sets them
    // separately where they matter.
    SaveDebrisInfo(int id_, int lv_, bool isDebris_) : isDebris(isDebris_), id(id_), lv(lv_) {}

    bool isDebris = false;
    InsectType insectType = static_cast<InsectType>(0);
    int len = 0;
    int row = 0;
    int id = 0;
    int lv = 0;
    int count = 0;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        // The visitor gets the quoted name, not the member's. A member can be renamed as long as
        // its string stays the same; a new field needs a line here or the visitor never sees it.
        v("isDebris", isDebris);
        v("insectType", insectType);
        v("len", len);
        v("row", row);
        v("id", id);
        v("lv", lv);
        v("count", count);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One bag of pieces per insect kind that has debris.
class SaveDebrisBag : public SaveBaseArchiveData {
public:
    std::vector<std::shared_ptr<SaveDebrisInfo>> locustList;
    std::vector<std::shared_ptr<SaveDebrisInfo>> spiderList;
    std::vector<std::shared_ptr<SaveDebrisInfo>> scorpionList;
    std::vector<std::shared_ptr<SaveDebrisInfo>> waspList;
    std::vector<std::shared_ptr<SaveDebrisInfo>> mantisList;
    std::vector<std::shared_ptr<SaveDebrisInfo>> beatleList;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("locustList", locustList);
        v("spiderList", spiderList);
        v("scorpionList", scorpionList);
        v("waspList", waspList);
        v("mantisList", mantisList);
        v("beatleList", beatleList);
        SaveBaseArchiveData::FieldList(v);
    }
};

// Five part slots per insect kind, indexed by PartsType.
class SaveDebrisSlotInfo : public SaveBaseArchiveData {
public:
    // The braces set all five flags to false. An index must stay within 0 to 4, since operator[]
    // on std::array does not check it.
    std::array<bool, 5> locustArr{};
    std::array<bool, 5> spiderArr{};
    std::array<bool, 5> scorpionArr{};
    std::array<bool, 5> waspArr{};
    std::array<bool, 5> mantisArr{};
    std::array<bool, 5> beatleArr{};

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("locustArr", locustArr);
        v("spiderArr", spiderArr);
        v("scorpionArr", scorpionArr);
        v("waspArr", waspArr);
        v("mantisArr", mantisArr);
        v("beatleArr", beatleArr);
        SaveBaseArchiveData::FieldList(v);
    }
};

// Insect pieces carried by a treasure reward.
class SaveDebrisRewardInfo : public SaveBaseArchiveData {
public:
    int id = 0;
    int lv = 0;
    int count = 0;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("lv", lv);
        v("count", count);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The evolution grid: the bags, the part slots and the pieces on the grid.
class SaveEvolutionData : public SaveBaseArchiveData {
public:
    // Bag and slots are held by value and so exist from the start, empty; only the single pieces
    // are shared pointers.
    SaveDebrisBag debrisBag;
    SaveDebrisSlotInfo debrisSlotInfo;
    std::vector<std::shared_ptr<SaveDebrisInfo>> gridDebris;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("debrisBag", debrisBag);
        v("debrisSlotInfo", debrisSlotInfo);
        v("gridDebris", gridDebris);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One domestic insect kind.
class SaveDomCultureInfo : public SaveBaseArchiveData {
public:
    // Level and star start at 0, which is no valid domestic state: SaveDomesticMgr sets both to 1
    // when it adds a kind.
    int level = 0;
    int star = 0;
    IdleNum CE; // carries no mark: written in its object form beside the text
    std::optional<std::string> CE_S;
    InsectType insectType = static_cast<InsectType>(0);

    void OnEncoded(const void*, framework::GameEventArgs&) override { BigNumToText(CE, CE_S); }
    // The text decides: whatever was read into CE from its object form is overwritten by the value
    // from CE_S.
    void OnDecoded(const void*, framework::GameEventArgs&) override { CE = BigNumFromText(CE_S); }
    template <class V> void FieldList(V& v) {
        v("level", level);
        v("star", star);
        v("CE", CE);
        v("CE_S", CE_S);
        v("insectType", insectType);
        SaveBaseArchiveData::FieldList(v);
    }
};

class SaveDomesticData : public SaveBaseArchiveData {
public:
    // Meant to hold one entry per kind. The list does not enforce this; SaveDomesticMgr looks a
    // kind up before adding it, and its lookup stops at the first match.
    std::vector<std::shared_ptr<SaveDomCultureInfo>> insectList;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("insectList", insectList);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
