/*
 * Puts one form's widget list, typed text and operations in a single class, so a new button needs
 * both a row in the widget macro and a method to run. Typed text waits in three string members,
 * filled by the small change handlers, until an operation uses it. Most operations take no
 * arguments and work from that text or from the game's own state; the private helpers carry the
 * shared work of adding an item, making a soldier and reading a number. With ANT_DEVELOPER_TOOLS
 * undefined or 0 the header declares nothing, so code that names the class needs the same guard.
 */
#pragma once
// The developer's cheat form: goods, ants, soldiers, heroes, dug rooms, stages, sign-in
// days, timers and the next world at a press. Developer builds only.
#if ANT_DEVELOPER_TOOLS
#include <memory>
#include <string>

#include "core/GameEnums.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// A forward declaration is enough here, because a shared_ptr member may point to an incomplete
// type. Code that looks inside the record has to include its full definition.
class SaveWorldData;

// clang-format off
#define MORU_UI_TEST_PANEL_WIDGETS(W)                                                                        \
    W(kTitle, "BG/Title", Text)                                                                              \
    W(kClose, "BG/CloseTestPanel", Button)                                                                   \
    W(kItemNum, "BG/InputItemNum", InputField)                                                               \
    W(kItemNumText, "BG/InputItemNum/Text", Text)                                                            \
    W(kItemBtn, "BG/ItemBtn", Button)                                                                        \
    W(kAllCrystal, "BG/AddAllCrystal", Button)                                                               \
    W(kFood, "BG/AddFood", Button)                                                                           \
    W(kMeat, "BG/AddMeat", Button)                                                                           \
    W(kDiamond, "BG/AddDiamond", Button)                                                                     \
    W(kHoneydew, "BG/AddHoneydew", Button)                                                                   \
    W(kAntWork, "BG/CreateAntWork", Button)                                                                  \
    W(kTenAntWork, "BG/CreateTenAntWork", Button)                                                            \
    W(kRemoteAnt, "BG/CreateRemoteAnt", Button)                                                              \
    W(kShortAnt, "BG/CreateShortAnt", Button)                                                                \
    W(kDigAll, "BG/OnExcavationCompleted", Button)                                                           \
    W(kRoomId, "BG/InputRoomId", InputField)                                                                 \
    W(kRoomIdText, "BG/InputRoomId/Text", Text)                                                              \
    W(kDigRoom, "BG/OnDigRoom", Button)                                                                      \
    W(kAllHeroes, "BG/GetAllSpecialAnt", Button)                                                             \
    W(kCardId, "BG/InputCardId", InputField)                                                                 \
    W(kCardIdText, "BG/InputCardId/Text", Text)                                                              \
    W(kCardStar, "BG/InputCardStarNum", InputField)                                                          \
    W(kCardStarText, "BG/InputCardStarNum/Text", Text)                                                       \
    W(kAddCard, "BG/AddAntCard", Button)                                                                     \
    W(kStageId, "BG/InputStageId", InputField)                                                               \
    W(kStageIdText, "BG/InputStageId/Text", Text)                                                            \
    W(kSetStage, "BG/SetStageId", Button)                                                                    \
    W(kSignClear, "BG/SignDataClear", Button)                                                                \
    W(kForestCD, "BG/InputForestCD", InputField)                                                             \
    W(kForestCDText, "BG/InputForestCD/Text", Text)                                                          \
    W(kSetForestCD, "BG/SetForestCD", Button)                                                                \
    W(kSignDay, "BG/SignDayAdd", Button)                                                                     \
    W(kEggTime, "BG/RestEggWaitTime", Button)                                                                \
    W(kBlindBox, "BG/RefreshBossBattle", Button)                                                             \
    W(kUnlockAll, "BG/UnlockAllButton", Button)                                                              \
    W(kMusic, "BG/SwitchMusic", Button)                                                                      \
    W(kBlackAnt, "BG/SwitchBlackAnt", Button)                                                                \
    W(kRedAnt, "BG/SwitchRedAnt", Button)                                                                    \
    W(kMonsterId, "BG/InputMonsterId", InputField)                                                           \
    W(kMonsterIdText, "BG/InputMonsterId/Text", Text)                                                        \
    W(kMonsterBtn, "BG/MonsterBtn", Button)                                                                  \
    W(kReborn, "BG/RebornButton", Button)
// clang-format on

// Form 800. Nothing in play opens it: the developer menu does. Every operation calls
// the owning subsystem's own operation; typed numbers go through the non-throwing
// parsers, and a bad one is logged and changes nothing.
class UITestPanel : public engine::ComponentT<UITestPanel, UGuiForm> {
public:
    // Each row of the list gives a name, a node path and a control type, in that order. Input
    // fields come in pairs, the field and its own text node, as with BG/InputRoomId and
    // BG/InputRoomId/Text, so moving a field in the form's tree means changing both rows.
    MORU_FORM_WIDGETS(MORU_UI_TEST_PANEL_WIDGETS);

    static constexpr int SoldierNode = 99; // the path node a new soldier shows on
    static constexpr const char* AntModelKey = "AntModelId";

    // These three strings keep the text exactly as typed. Each may be empty or no number at all,
    // so it has to be parsed at the time of use and not when it is stored.
    std::string antCardID;
    std::string stageID;
    std::string forestCD;
    // Shared ownership: the record stays alive at least as long as the panel holds this pointer.
    std::shared_ptr<SaveWorldData> m_PlayerData;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

    // ---- goods ----
    void OnItemBtn();
    void AddAllCrystal();
    void AddFood();
    void AddMeat();
    void AddDiamond();
    void AddHoneydew();
    // ---- ants and soldiers ----
    void CreateAntWork();
    void CreateTenAntWork();
    void CreateRemoteAnt();
    void CreateShortAnt();
    // ---- rooms ----
    void OnExcavationCompleted();
    // Takes a number and not text, so the room field has to be read and parsed before the call.
    void OnDigRoom(int roomType);
    // ---- heroes, stages, timers ----
    void CardNumChange(const std::string& text) { antCardID = text; }
    // The handler names do not tell what they store: CardNumChange02 fills stageID,
    // CardNumChange03 fills forestCD, and only the plain CardNumChange fills antCardID. All three
    // have the same signature, so binding one to the wrong field still compiles.
    void CardNumChange02(const std::string& text) { stageID = text; }
    void CardNumChange03(const std::string& text) { forestCD = text; }
    void AddAntCard();
    // Shares its name with the version that takes no arguments, so taking a pointer to AddAntCard
    // needs a cast to pick one. The last three values are passed as text, while id, lv and star
    // are plain integers.
    void AddAntCard(int id, int lv, int star, const std::string& atk, const std::string& def,
                    const std::string& hp);
    void GetAllSpecialAnt();
    void SetStageId();
    void SetForestCD();
    void SignDataClear();
    void SignDayAdd();
    void RestEggWaitTime();
    void RefreshBossBattle();
    // ---- switches ----
    void UnlockAllButton();
    void SwitchMusic();
    void SwitchBlackAnt();
    void SwitchRedAnt();
    void OnMonsterBtn();
    void CloseTestPanel();
    // Moves the player on to the next world, when it has a scene row.
    void OnRebornButton();

private:
    // The amount travels as text, so the signature itself puts no integer limit on it.
    void Add(int itemId, const std::string& amount);
    // A soldier record at its kind's point, shown on the soldier node, with its events.
    void CreateSoldier(AntType kind);
    // The typed number of a field; none (logged) when it is empty or no number.
    static bool ReadNumber(const std::string& text, const char* what, int& out);
    // Static like ReadNumber, so neither can touch the panel's state. The text comes back by
    // value, and the caller's copy stays the same while the field is edited further.
    static std::string FieldText(const engine::InputField* field);
};

} // namespace Moru
#endif
