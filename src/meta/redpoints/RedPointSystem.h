#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "events/EventSubscription.h"
#include "save/records/RecordServices.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Moru {

// The badges: declares the thirteen trees when it is made, re-checks the leaves each game
// event can change, and answers the forms' requests for a check or a binding. Forms take
// their keys from the arrays below. It sits on the colony scene's "RedPointSystem" object
// and is the game's IRedPoints while it lives.
class RedPointSystem : public SingletonOfMono<RedPointSystem>, public IRedPoints {
public:
    static const std::vector<std::string>& SpecialHatch() { return specialHatch; }
    static const std::vector<std::string>& Task() { return task; }
    static const std::vector<std::string>& ForestMap() { return forestMap; }
    static const std::vector<std::string>& Bag() { return bag; }
    static const std::vector<std::string>& SpecialArrange() { return specialArrange; }
    static const std::vector<std::string>& SpecialRaise() { return specialRaise; }
    static const std::vector<std::string>& SpecialAnt() { return specialAnt; }
    static const std::vector<std::string>& War() { return war; }
    static const std::vector<std::string>& Illustrated() { return illustrated; }
    static const std::vector<std::string>& MainMenu() { return mainMenu; }
    static const std::vector<std::string>& LayerEgg() { return layerEgg; }
    static const std::vector<std::string>& Food() { return food; }
    static const std::vector<std::string>& Shop() { return shop; }

    int feedCount = 0;
    int starCount = 0;
    int propertypeCount = 0;
    int newCount = 0; // kept for the save's shape; never written

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

    // Binds a badge object (and its button and count text) to a node: the badge shows
    // while the node shows, wiggles from each change to shown, and counts up to "99+".
    void Init(const std::string& key, const std::string& subKey, engine::GameObject* badge,
              engine::Button* button = nullptr, engine::Text* countText = nullptr) override;
    RedPointState GetState(const std::string& key, const std::string& subKey) override;

    void CheckInit();
    void CheckSpecialHatch() override;
    void CheckTask(TaskType taskType) override;
    void CheckBagNewItem() override;
    void CheckSpecialAntArrange() override;
    int CheckSpecialFeed() override;
    int CheckSpecialStarUp();
    int CheckSpecialPropertype();
    void CheckSpecialAntBtn(int checkNum) override;
    int CheckSpecialNew();
    void CheckSpecialSkill() {}
    void CheckSpecialFragment() {}
    void CheckDailyTask() {}
    void CheckWar() override;
    void CheckNumerical(bool isChangeCE);
    void CheckMainMenu() override;
    void CheckForestMap() override;
    void CheckIllustrated();
    void CheckLayerEgg();
    bool CheckPlantFood() override;
    void CheckShop();

    // The trees, declared once per process (a second declaration only logs).
    static void DeclareTrees();

private:
    static const std::vector<std::string> specialHatch, task, forestMap, bag, specialArrange, specialRaise,
        specialAnt, war, illustrated, mainMenu, layerEgg, food, shop;
    void OnItemChange(int itemId);
    EventSubscriptions m_Events;
    EventSubscription m_SceneLoaded;
};

} // namespace Moru
