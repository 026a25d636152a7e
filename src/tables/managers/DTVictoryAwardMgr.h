#pragma once
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/Constant.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "tables/TableEnums.h"
#include "core/GameDataUtils.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/TrainBuffRows.h"

namespace Moru {

// Rolls the contents of the treasure chests that drop after a win on the home map. The
// chest record offers `itemIdDic` (item id -> count, in insertion order, with operator[],
// size(), begin() and erase(key)), `debrisList` (a vector) and `totalNum`.
class DTVictoryAwardMgr : public DTBase<DTVictoryAwardMgr, Rows::DRVictoryAward> {
public:
    template <class TTreasure> void FallTreasure(TTreasure& data, int id, int insectType) const {
        (void)insectType;
        const Rows::DRVictoryAward* row = GetDataById(id);
        if (!row) {
            engine::Log::Error("DTVictoryAwardMgr: VictoryAward has no chest " + std::to_string(id));
            return;
        }
        GetItemForDic(data.itemIdDic, ItemGroupType::Accelerate, row->LvLimit(), Draw(row->Speed()));
        GetItemForDic(data.itemIdDic, ItemGroupType::Resource, row->LvLimit(), Draw(row->Resources()));
        GetItemForDic(data.itemIdDic, ItemGroupType::Ant, row->LvLimit(), Draw(row->Ant()));
        GetItemForDic(data.itemIdDic, ItemGroupType::Special, row->LvLimit(), Draw(row->Special()));

        // Every successful egg roll adds that many eggs and resets the number of passes.
        auto [low, high] = Range(row->EggNum());
        int passes = engine::Rng::Int(low, high + 1);
        std::vector<int> chances = GameDataUtils::ReadIntList(row->EggPbl(), '|');
        for (int i = 0; i < passes; ++i) {
            for (size_t j = 0; j < chances.size(); ++j) {
                if (chances[j] <= 0) continue;
                if (engine::Rng::Int(0, 100) < chances[j]) {
                    int n = engine::Rng::Int(low, high + 1);
                    passes = n;
                    if (n != 0) data.itemIdDic[Constant::ItemId::eggNormalSpecial + int(j)] += n;
                }
            }
        }
        int diamonds = Draw(row->Diamond());
        if (diamonds > 0) data.itemIdDic[Constant::ItemId::diamond] += diamonds;
        Arrangement(data);
    }

    // Adds count random items of the group whose level is at most the limit.
    template <class TDict> void GetItemForDic(TDict& dic, ItemGroupType group, int lvLimit, int count) const {
        if (count < 1) return;
        std::vector<int> candidates;
        for (auto* item : DTItemMgr::Instance().GetDataAll())
            if (item->Group() == group && item->Lv() <= lvLimit) candidates.push_back(item->Id());
        if (candidates.empty()) {
            engine::Log::Error("DTVictoryAwardMgr: no item of group " + std::to_string(int(group)) +
                               " at or below level " + std::to_string(lvLimit));
            return;
        }
        for (int i = 0; i < count; ++i)
            dic[candidates[size_t(engine::Rng::Int(0, int(candidates.size())))]] += 1;
    }

    // Trims a chest to 7 entries at most, never 4 or 6, counting debris and items together.
    template <class TTreasure> static void Arrangement(TTreasure& data) {
        int total = int(data.debrisList.size() + data.itemIdDic.size());
        int remove = total >= 8 ? total - 7 : (total == 4 || total == 6) ? 1 : 0;
        data.totalNum = total - remove;
        for (int k = 0; k < remove; ++k) {
            int debris = int(data.debrisList.size());
            int r = engine::Rng::Int(0, debris + int(data.itemIdDic.size()));
            if (r < debris) {
                data.debrisList.erase(data.debrisList.begin() + engine::Rng::Int(0, debris));
            } else {
                auto it = std::next(data.itemIdDic.begin(), engine::Rng::Int(0, int(data.itemIdDic.size())));
                auto key = it->first;
                data.itemIdDic.erase(key);
            }
        }
    }

    // A range cell: the lower and the upper bound joined by '|', both included, whole
    // numbers from 0 with the lower first; none for anything else.
    static std::optional<std::pair<int, int>> TryRange(const std::string& cell);
    // The same, logged and read as 0|0 when malformed.
    static std::pair<int, int> Range(const std::string& cell);
    static int Draw(const std::string& cell);
};

} // namespace Moru
