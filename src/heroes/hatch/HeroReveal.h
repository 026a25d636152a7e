#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "core/GameEnums.h"
#include "shell/forms/FormWidgets.h"
#include "tables/TableEnums.h"

namespace engine {
class GameObject;
}

namespace Moru {

class SaveSpecialAntInfo;

// clang-format off
#define MORU_HERO_REVEAL_WIDGETS(W)                                                                          \
    W(kAntBG, "AntBG", Button)                                                                               \
    W(kInfo, "AntBG/Info", Rect)                                                                             \
    W(kNewObj, "AntBG/NewObj", Rect)                                                                         \
    W(kRawImage, "AntBG/Image/RawImage", RawImage)                                                           \
    W(kNameTxt, "AntBG/NameTxt", RichText)                                                                   \
    W(kCaption, "AntBG/Info/Text", Text)                                                                     \
    W(kStarGrid, "AntBG/Info/Star/StarGrid", Rect)                                                           \
    W(kStar1, "AntBG/Info/Star/StarGrid/Star1", Image)                                                       \
    W(kStar2, "AntBG/Info/Star/StarGrid/Star2", Image)                                                       \
    W(kStar3, "AntBG/Info/Star/StarGrid/Star3", Image)                                                       \
    W(kStar4, "AntBG/Info/Star/StarGrid/Star4", Image)                                                       \
    W(kStar5, "AntBG/Info/Star/StarGrid/Star5", Image)                                                       \
    W(kMsgTxt, "AntBG/Info/MsgTxt", Text)                                                                    \
    W(kTypeTxt, "AntBG/Info/Type/TypeTxt", Text)                                                             \
    W(kQualityTxt, "AntBG/Info/Quality/QualityTxt", RichText)
// clang-format on

// The full-screen reveal of one received hero, shared by the hatch form and the hatch
// result popup: the model grows in, then quality, stars, class and description slide in,
// and a new badge pops up for a hero the player did not own before.
class HeroReveal {
public:
    // Below the form that carries it.
    MORU_FORM_WIDGETS(MORU_HERO_REVEAL_WIDGETS);

    // The heroes still to be revealed, each with its is-new flag, in insertion order.
    using Queue = std::vector<std::pair<std::shared_ptr<SaveSpecialAntInfo>, bool>>;

    engine::Ref<engine::GameObject> antBG, antInfo, txt, starGrid, newObj;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::RichText> nameTxt, qualityTxt;
    engine::Ref<engine::Text> antMsgTxt, typeTxt;

    void Bind(engine::GameObject* form);
    // Reveals one hero. starRow draws its star row; modelGrown runs when the model has
    // grown in; badgeStarted when the new badge has started (only for a new hero).
    void ShowSpeicalAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, bool isNew,
                        const std::function<void(int)>& starRow, std::function<void()> modelGrown,
                        std::function<void()> badgeStarted);

    // Quality colour and name key; Myth has a name without colour, other values neither.
    static std::pair<std::string, std::string> QualityLook(QualityType quality);
    static std::string ClassKey(SpecialAntType type);
    // The hatch form's own star row: diamonds from 6, super diamonds above 10.
    static void SetStarNum(engine::GameObject* grid, int s);

    static constexpr int RevealSoundId = 10116;
};

} // namespace Moru
