#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Graphic.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "platform/Tween.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveSpecialAntData;
class SaveSpecialAntInfo;
class UISpecial;

namespace ArrangeCards {

// The rank the hero lists share: quality, then star, then level, all descending, then
// the lower Id first.
bool RanksAbove(const SaveSpecialAntInfo& a, const SaveSpecialAntInfo& b);
// Moves the card to index in the list and among its siblings.
void SetSiblingIndex(UISpecial* card, std::vector<engine::Ref<UISpecial>>& list, int index);
// Puts the card back before the first unselected card that ranks below it (selected
// cards are passed over), or at the end.
void SetSiblingIndex(UISpecial* card, std::vector<engine::Ref<UISpecial>>& list);
// The card component of a card object (added when the layout lacks it).
UISpecial* CardOf(engine::GameObject* object);
// The punch of a tapped card: back to unit scale, then one squeeze of 0.2 over 0.2 s.
platform::Tween Punch(UISpecial* card);
// The class filter of the four toggles (all, melee, ranged, support): acts only for the
// toggle switched on, and sounds on every change but the first after an opening.
void FilterByClass(bool isOn, const std::array<engine::Ref<engine::Toggle>, 4>& toggles,
                   const std::vector<engine::Ref<UISpecial>>& cards, bool& isFirstSelect);

} // namespace ArrangeCards

// clang-format off
#define MORU_UI_SPECIAL_ANT_ARRANGE_NEW_WIDGETS(W)                                                           \
    W(kBG, "BG", Rect)                                                                                       \
    W(kGridPlayer, "GridPlayer", Rect)                                                                       \
    W(kGridEnemy, "GridEnemy", Rect)                                                                         \
    W(kEnemyPlace, "EnemyPlace", Image)                                                                      \
    W(kMask, "BG/Mask", ScrollView)                                                                          \
    W(kGrid01, "BG/Mask/Grid01", Rect)                                                                       \
    W(kAntType, "ToggleMask/AntType", Rect)                                                                  \
    W(kToggle01, "ToggleMask/AntType/Toggle01", Toggle)                                                      \
    W(kToggle02, "ToggleMask/AntType/Toggle02", Toggle)                                                      \
    W(kToggle03, "ToggleMask/AntType/Toggle03", Toggle)                                                      \
    W(kToggle04, "ToggleMask/AntType/Toggle04", Toggle)                                                      \
    W(kAnt, "Ant", Image)                                                                                    \
    W(kAnt02, "Ant02", Image)                                                                                \
    W(kCEHero, "CE/HeroCE/CETxt", Text)                                                                      \
    W(kCEEnemy, "CE/EnemyCE/CETxt", Text)                                                                    \
    W(kClose, "Close", Button)                                                                               \
    W(kBattle, "BG/BattleButton", Button)
// clang-format on

// The fight line-up form (408): the heroes whose isFightLst is set, edited in place in
// the save, beside the enemies of the battle ahead. The battle and close buttons hand the
// decision back to the opener's callback.
class UISpecialAntArrangeNew : public engine::ComponentT<UISpecialAntArrangeNew, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_ARRANGE_NEW_WIDGETS);

    static constexpr int FilterSoundId = 10014;
    static constexpr int PlaceSoundId = 10015;
    static constexpr const char* EmptyPlace = "SpecialAnt/tianjia";
    static constexpr const char* TakenPlace = "SpecialAnt/shangzhenNew";
    static constexpr const char* EnemyPlaceSprite = "SpecialAnt/t_difang";

    bool isPause = false;
    engine::Ref<engine::GameObject> BG, gridPlayer, gridEnemy, enemyPlace, grid01, antTypeTF;
    engine::Ref<UISpecial> uiAnt, uiAnt02;
    engine::Ref<engine::ToggleGroup> antTgGroup;
    std::array<engine::Ref<engine::Toggle>, 4> antToggles;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Text> CEHeroTxt, CEEnemyTxt;
    std::vector<engine::Ref<engine::Image>> antPlaceList;
    std::vector<engine::Ref<UISpecial>> gridHeroList;
    std::vector<engine::Ref<UISpecial>> topHerosLst;
    std::vector<engine::Ref<UISpecial>> topEnemysLst;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> saveArrangeHeroList;
    std::shared_ptr<SaveSpecialAntData> saveData;
    bool isFirstSelect = true;
    IdleNum curPlayerCE;
    std::shared_ptr<UIArrangeOpenData> openData;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> saveAntListSort;

    std::vector<std::shared_ptr<SaveSpecialAntInfo>> SortAntList() const;
    void RefreshList();
    void RefreshPlayerArrange();
    void RefreshEnemyArrange();
    void SelectFight(const std::shared_ptr<SaveSpecialAntInfo>& hero, UISpecial* card);
    void CancelSelect(UISpecial* card);
    void CancelSelectDelay(UISpecial* placeCard, UISpecial* gridCard);
    void ChangeCE();
    IdleNum CalculatePlayerCE() const;
    void OnAntTypeToggle(bool isOn);
    // The places the layout and the save allow: the saved count, at most the places found.
    int PlaceCount() const;
    // The request of a nest boss fight, opened (the shell's line-up link).
    static void OpenForNest(int nestPosId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void OnGridCard(UISpecial* card);
    void Place(const std::shared_ptr<SaveSpecialAntInfo>& hero, UISpecial* card);
    UISpecial* NewPlaceCard(engine::GameObject* place, const std::shared_ptr<SaveSpecialAntInfo>& hero);
    engine::GameObject* PlaceNamed(int i) const;
    bool HoldsCard(engine::GameObject* place) const;
    void SetPlaceSprite(engine::GameObject* place, const char* sprite);
    void CloseAndCall(int value);
};

} // namespace Moru
