#pragma once
// A stage of the run-through occupy battle (scene kind 12) written over a test's copy of
// the content: level nodes with weak enemies, scene items (a healing item whose Award is
// "20", the content's revive item) lying between the battle points, and card offers.
// No campaign stage plays in that scene, so the tests bring their own.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameHarness.h"

namespace battletest {

struct PathStage {
    // Our fixture's healing item (a copy of the content's first one, healing 20 %) and the
    // content's revive item.
    static constexpr int HealItem = 190;
    static constexpr int ReviveItem = 113;
    static constexpr int HealSourceItem = 110;

    struct Item {
        int itemId;
        int startLevel; // lies between the battle points of this level and the next
    };

    int stageId = 1;
    // One level node per entry, in node order: its levelId. Node ids are stage x 100 + k.
    std::vector<int> levelIds = {1, 2, 3, 4, 5};
    // Item nodes (ids stage x 100 + 50 + j) after the level nodes.
    std::vector<Item> items = {{HealItem, 1}, {ReviveItem, 2}};
    // Card offers by levelId (none on the first two levels, so a run goes on from 1 to 3
    // without the card form).
    std::vector<std::pair<int, nlohmann::json>> cards = {
        {3, nlohmann::json::array({Card(3, 0, 3), Card(2, 0, 1)})},
        {4, nlohmann::json::array({Card(0, 10201, 1), Card(1, 1, 1)})}};

    static int LevelNode(int stageId, int k) { return stageId * 100 + k; }
    static int ItemNode(int stageId, int j) { return stageId * 100 + 50 + j; }

    // A card offer: awardType 0 hero, 1 boss insect, 2 skill buff, 3 soldiers, 4 other.
    static nlohmann::json Card(int awardType, int id, int soldiers) {
        return {{"awardType", awardType}, {"Id", id},
                {"name", "card"},         {"msg", ""},
                {"starNum", 1},           {"specialAntType", 0},
                {"antType", 0},           {"qualityType", 0},
                {"atk", "5_0"},           {"def", "1_0"},
                {"hp", "80_0"},           {"lv", 3},
                {"fightBuffType", 0},     {"soldierAntCount", soldiers}};
    }
    // Weak enemies: a melee soldier entry standing for three (only one is shown) and, from
    // the second level on, a ranged soldier.
    static nlohmann::json Enemies(int levelId) {
        auto soldier = [](int antType, int count) {
            return nlohmann::json{{"Id", 0},      {"name", "s"}, {"atk", "1_0"},   {"def", "0_0"},
                                  {"hp", "20_0"}, {"lv", 1},     {"count", count}, {"antType", antType}};
        };
        nlohmann::json list = nlohmann::json::array({soldier(2, 3)});
        if (levelId > 1) list.push_back(soldier(1, 1));
        return list;
    }

    void Write(const harness::ContentFolder& content) const {
        nlohmann::json nodes = nlohmann::json::array();
        for (size_t k = 0; k < levelIds.size(); ++k) {
            const int node = LevelNode(stageId, int(k) + 1);
            nodes.push_back({{"nodeId", node},
                             {"levelNodeType", 0},
                             {"name", std::to_string(node)},
                             {"itemStartLevelIndex", 1},
                             {"sequenceNumber", int(k) + 1}});
            nlohmann::json offers = nlohmann::json::array();
            for (const auto& [level, list] : cards)
                if (level == levelIds[k]) offers = list;
            content.WriteJson(Asset(std::to_string(node)), {{"levelId", levelIds[k]},
                                                            {"nodeId", node},
                                                            {"levelName", std::to_string(node)},
                                                            {"specialAntDataLst", nlohmann::json::array()},
                                                            {"bossInsectDataLst", nlohmann::json::array()},
                                                            {"soldierDataLst", Enemies(levelIds[k])},
                                                            {"levelCardRewardLst", offers},
                                                            {"passRewardsLst", nlohmann::json::array()}});
        }
        for (size_t j = 0; j < items.size(); ++j) {
            const int node = ItemNode(stageId, int(j) + 1);
            nodes.push_back({{"nodeId", node},
                             {"levelNodeType", 1},
                             {"name", std::to_string(node)},
                             {"itemStartLevelIndex", items[j].startLevel},
                             {"sequenceNumber", 0}});
            content.WriteJson(Asset(std::to_string(node)), {{"nodeId", node},
                                                            {"itemId", items[j].itemId},
                                                            {"itemStartLevelIndex", items[j].startLevel},
                                                            {"name", "item"},
                                                            {"pos", {0, 0, 0}},
                                                            {"rotation", {0, 0, 0}}});
        }
        content.WriteJson(Asset("Stage" + std::to_string(stageId)),
                          {{"stageId", stageId},
                           {"stageName", "run"},
                           {"nodeDataLst", nodes},
                           {"isFoldout", false},
                           {"sceneType", 12},
                           {"isTreasure", false},
                           {"passRewardsLst", nlohmann::json::array()}});
        AddHealItem(content);
    }

    // The healing item's row: the content's first healing item with Award "20".
    static void AddHealItem(const harness::ContentFolder& content) {
        const std::string table = "Assets/GameMain/DataTables/Item.txt";
        const std::string text = content.Read(table);
        if (text.find("\t" + std::to_string(HealItem) + "\t") != std::string::npos) return;
        std::istringstream in(text);
        std::string line, header, source;
        while (std::getline(in, line)) {
            if (header.empty() && line.rfind("#\tId", 0) == 0) header = line;
            if (line.rfind("\t" + std::to_string(HealSourceItem) + "\t", 0) == 0) source = line;
        }
        const auto cells = [](const std::string& l) {
            std::vector<std::string> out;
            std::string cell;
            std::istringstream s(l);
            while (std::getline(s, cell, '\t'))
                out.push_back(cell);
            if (!l.empty() && l.back() == '\t') out.push_back("");
            return out;
        };
        std::vector<std::string> names = cells(header), row = cells(source);
        for (size_t i = 0; i < names.size() && i < row.size(); ++i) {
            if (names[i] == "Id") row[i] = std::to_string(HealItem);
            if (names[i] == "Award") row[i] = "20";
        }
        std::string out;
        for (size_t i = 0; i < row.size(); ++i)
            out += (i ? "\t" : "") + row[i];
        content.Write(table, text + (text.empty() || text.back() == '\n' ? "" : "\n") + out + "\n");
    }

    static std::string Asset(const std::string& name) {
        return "Assets/GameMain/LevelData/" + name + ".asset";
    }
};

} // namespace battletest
