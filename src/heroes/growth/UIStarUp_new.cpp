#include "heroes/growth/UIStarUp_new.h"

#include <algorithm>

#include "colony_ui/FormTips.h"
#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/HeroFormCalls.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "shell/forms/FormCopies.h"
#include "heroes/growth/HeroGrowth.h"

namespace Moru {

namespace {

constexpr int MergeSoundId = 10114;

int CapOf(const SaveSpecialAntInfo& h) {
    const auto& caps = Constant::Ant::qualityMaxStar;
    const int i = int(h.qualityType) - 1;
    return i >= 0 && i < int(caps.size()) ? caps[size_t(i)] : 0;
}

void StarUpTip(const char* key) {
    if (auto* ui = GameEntry::UI())
        UIExtension::OpenLittleTipUI(*ui, FormTips::Text(key), {0.f, 0.25f * float(engine::Screen::Height()), 0.f},
                                     2.5f);
}

} // namespace

const std::vector<WidgetPath>& UIStarUp_new::WidgetPaths() {
    static const std::vector<WidgetPath> paths = {kBG,     kClose, kGrid,         kAnt,          kSelectImg,
                                                  kSelectImg2, kNameTxt, kQualityTxt, kLeft,    kRight,
                                                  kStarLightBtn, kStarLightBar, kStarLightTxt};
    return paths;
}

int UIStarUp_new::StarLightOf(const SaveSpecialAntInfo& kept) {
    switch (kept.qualityType) {
    case QualityType::Rare: return 1;
    case QualityType::Epic: return 2;
    default: return 3;
    }
}

void UIStarUp_new::OnCreate() {
    engine::GameObject* root = gameObject();
    BG = WidgetPart<engine::GameObject>(root, kBG);
    grid = WidgetPart<engine::GameObject>(root, kGrid);
    selectImg = WidgetPart<engine::GameObject>(root, kSelectImg);
    selectImg2 = WidgetPart<engine::GameObject>(root, kSelectImg2);
    nameTxt = WidgetPart<engine::Text>(root, kNameTxt);
    qualityTxt = WidgetPart<engine::RichText>(root, kQualityTxt);
    StarLightTxt = WidgetPart<engine::Text>(root, kStarLightTxt);
    StarLightBar = WidgetPart<engine::Image>(root, kStarLightBar);
    if (engine::GameObject* card = root->FindChild(kAnt.path)) {
        uiAnt = card->Get<UISpecial>();
        if (!uiAnt) uiAnt = card->AddComponent<UISpecial>();
        card->SetActive(false);
    }
    if (auto* b = WidgetPart<engine::Button>(root, kClose).Get()) b->OnClick().Add([this] { CloseStarPanel(); });
    if (auto* b = WidgetPart<engine::Button>(root, kLeft).Get()) b->OnClick().Add([this] { OnSwitch_AniLists(true); });
    if (auto* b = WidgetPart<engine::Button>(root, kRight).Get()) b->OnClick().Add([this] { OnSwitch_AniLists(false); });
    if (auto* b = WidgetPart<engine::Button>(root, kStarLightBtn).Get())
        b->OnClick().Add([this] {
            if (uiSpecialAnt) uiSpecialAnt->ShowStarLight();
        });
}

void UIStarUp_new::OnDisabled() {
    // A merge under way completes, so no copy is left half merged.
    if (isSynthesisAnt_Lock) m_Merge.Kill(true);
    m_Rebuild.Kill();
}

void UIStarUp_new::OnStarUp(const std::vector<HeroList>& antLists, const std::shared_ptr<SaveSpecialAntInfo>& info) {
    gameObject()->SetActive(true);
    maxStarAnt.reset();
    SpecialAni_AntLists = antLists;
    selectInfo = info;
    selectUIAnt = nullptr;
    selectUIAnt2 = nullptr;
    if (!info) {
        StarUpTip("25124");
        return;
    }
    starAntList.clear();
    if (const auto* row = DTSpecialAntMgr::Instance().GetDataById(info->Id)) {
        if (nameTxt) nameTxt->SetText(DictionaryText(row->Name()));
    } else {
        engine::Log::Error(Format("UIStarUp_new: no hero row {0}", info->Id));
    }
    if (qualityTxt) qualityTxt->SetText(HeroGrowth::RosterQualityText(info->qualityType));
    needNum = SaveSpecialAntMgr::NumToStarUp(info->starNum);
    specialAntData = SaveSpecialAntMgr::Instance().SaveData().get();
    saveStarCollectData = &SavePlayerMgr::Instance().SaveData()->starCollectData;
    RefreshStarLightBar();
    BuildAntList();
}

UIStarUp_new::HeroList UIStarUp_new::SortAntList() const {
    HeroList list;
    if (!specialAntData || !selectInfo) return list;
    for (const auto& h : specialAntData->antInfoList)
        if (h && h->Id == selectInfo->Id) list.push_back(h);
    auto better = [](const SaveSpecialAntInfo& a, const SaveSpecialAntInfo& b) {
        if (a.qualityType != b.qualityType) return int(a.qualityType) > int(b.qualityType);
        if (a.starNum != b.starNum) return a.starNum > b.starNum;
        return a.lv > b.lv;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < list.size(); ++j)
            if (better(*list[j], *list[best])) best = j;
        std::swap(list[i], list[best]);
    }
    return list;
}

void UIStarUp_new::Mark(engine::GameObject* marker, UISpecial* card) {
    if (!marker) return;
    if (!card) {
        marker->transform()->SetParent(BG ? BG->transform() : gameObject()->transform(), false);
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    marker->transform()->SetParent(card->gameObject()->transform(), false);
    if (auto* r = marker->Get<engine::RectTransform>()) r->SetAnchorPos({0.f, 0.f});
}

void UIStarUp_new::BuildAntList() {
    starAntList = SortAntList();
    Mark(selectImg.Get(), nullptr);
    FitCopies(uiAntList, starAntList.size(), uiAnt ? uiAnt->gameObject() : nullptr, grid.Get(),
              [](engine::GameObject* copy) { return engine::Ref<UISpecial>(copy->Get<UISpecial>()); });
    bool selected = false;
    for (size_t i = 0; i < uiAntList.size(); ++i) {
        UISpecial* card = uiAntList[i].Get();
        const auto& copy = starAntList[i];
        if (!maxStarAnt || copy->starNum > maxStarAnt->starNum) maxStarAnt = copy;
        card->InitUI(copy, 0);
        bool pair = false;
        if (copy->starNum < CapOf(*copy))
            for (const auto& other : starAntList)
                pair = pair || (other != copy && other->starNum == copy->starNum);
        card->IsRedPoint(pair);
        engine::Ref<UIStarUp_new> self(this);
        engine::Ref<UISpecial> cardRef(card);
        card->OnClickEvent([self, cardRef, copy] {
            if (self && cardRef) self->SelectAnt(cardRef.Get(), copy);
        });
        card->transform()->SetLocalScale({1.f, 1.f, 1.f});
        if (copy == selectInfo) {
            selectUIAnt = card;
            Mark(selectImg.Get(), card);
            selected = true;
        }
    }
    if (!uiAntList.empty() && !selected) SelectAnt(uiAntList.front().Get(), starAntList.front());
    isSynthesisAnt_Lock = false;
}

void UIStarUp_new::SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& info) {
    if (isSynthesisAnt_Lock || !card || !info) return;
    if (!isDoubleSelect) {
        selectInfo = info;
        selectUIAnt = card;
        card->ReFreshLV();
        isMax = info->starNum >= CapOf(*info);
        if (isMax) {
            StarUpTip("25123");
            return;
        }
        auto partner = std::find_if(starAntList.begin(), starAntList.end(),
                                    [&](const auto& h) { return h != info && h->starNum == info->starNum; });
        if (partner == starAntList.end()) {
            Mark(selectImg.Get(), card);
            return;
        }
        const auto mine = std::find(starAntList.begin(), starAntList.end(), info);
        const size_t p = size_t(partner - starAntList.begin());
        UISpecial* partnerCard = p < uiAntList.size() ? uiAntList[p].Get() : nullptr;
        if (partner < mine) {
            selectInfo = *partner;
            selectUIAnt = partnerCard;
            selectUIAnt2 = card;
        } else {
            selectUIAnt2 = partnerCard;
        }
    } else {
        const auto previous = selectInfo;
        UISpecial* previousCard = selectUIAnt.Get();
        if (previous && previous->starNum >= CapOf(*previous)) StarUpTip("25123");
        if (previousCard && previous && previous != info && previous->starNum == info->starNum &&
            info->starNum < CapOf(*info)) {
            selectUIAnt2 = previousCard;
            Mark(selectImg2.Get(), previousCard);
        } else {
            selectUIAnt2 = nullptr;
            Mark(selectImg2.Get(), nullptr);
        }
        selectInfo = info;
        selectUIAnt = card;
        Mark(selectImg.Get(), card);
        if (!selectUIAnt2) return;
    }
    if (!selectUIAnt || !selectUIAnt2) return;
    SynthesisAnt_2(maxStarAnt && selectInfo->starNum == maxStarAnt->starNum);
}

void UIStarUp_new::SynthesisAnt_2(bool showResult) {
    isSynthesisAnt_Lock = true;
    Mark(selectImg.Get(), nullptr);
    Mark(selectImg2.Get(), nullptr);
    engine::Transform* consumed = selectUIAnt2->transform();
    if (BG) consumed->SetParent(BG->transform(), true);
    const glm::vec3 target = selectUIAnt->transform()->position();
    m_Merge = platform::Tweens::Sequence();
    m_Merge.Append(platform::Tweens::Scale(consumed, 2.f, MergeSeconds / 2))
        .Append(platform::Tweens::Scale(consumed, 1.f, MergeSeconds / 2))
        .Join(platform::Tweens::Move(consumed, target, MergeSeconds / 2))
        .AppendCall([this, showResult] { Merge(showResult); });
}

void UIStarUp_new::Merge(bool showResult) {
    auto kept = selectInfo;
    UISpecial* keptCard = selectUIAnt.Get();
    UISpecial* goneCard = selectUIAnt2.Get();
    auto gone = goneCard ? goneCard->SaveInfo() : nullptr;
    if (!kept || !gone || !specialAntData) {
        isSynthesisAnt_Lock = false;
        return;
    }
    kept->starNum += 1;
    SaveSpecialAntMgr::Instance().RecomputeStats(*kept);
    if (keptCard) keptCard->SetStarNum(kept->starNum);
    std::erase_if(uiAntList, [&](const auto& c) { return c.Get() == goneCard; });
    engine::Destroy(goneCard->gameObject());
    selectUIAnt2 = nullptr;
    std::erase_if(specialAntData->antInfoList, [&](const auto& h) { return h == gone; });
    if (gone->isGuard) SaveSpecialAntMgr::Instance().WithdrawGarrisonBuffs(gone->Id);
    if (showResult && uiSpecialAnt) {
        engine::Ref<UIStarUp_new> self(this);
        uiSpecialAnt->ShowBreakStar(kept, true, [self] {
            if (self) self->AddStarNum();
        });
    } else {
        HeroFormCalls::PlaySound(MergeSoundId);
        if (keptCard) keptCard->ShowStarUpAni();
        AddStarNum();
    }
    m_Rebuild = platform::Tweens::Sequence();
    m_Rebuild.AppendWait(RebuildSeconds).AppendCall([this] { BuildAntList(); });
    FireEvent<SpecialAntStarUpEventArgs>(this, kept->Id);
}

void UIStarUp_new::AddStarNum() {
    if (!saveStarCollectData || !selectInfo) return;
    saveStarCollectData->StarNum += StarLightOf(*selectInfo);
    RefreshStarItem();
    RefreshStarLightBar();
}

void UIStarUp_new::RefreshStarItem() {
    if (!saveStarCollectData) return;
    for (const auto* row : DTStarCollectMgr::Instance().AllDataRows()) {
        const TaskState state =
            saveStarCollectData->StarNum < row->StartNum() ? TaskState::Start : TaskState::Complete;
        for (std::string_view slot : Ascii::Split(row->AwardID(), "|", false)) {
            int itemId = 0;
            if (TryParseInt(slot, itemId)) saveStarCollectData->SetStarStates(row->Id(), itemId, state);
            else engine::Log::Error(Format("UIStarUp_new: star light row {0} has a bad reward id", row->Id()));
        }
    }
}

void UIStarUp_new::RefreshStarLightBar() {
    if (!saveStarCollectData) return;
    nowStarLightNum = saveStarCollectData->StarNum;
    auto& table = DTStarCollectMgr::Instance();
    const int lower = std::max(0, table.PreLevel_StarNum(nowStarLightNum));
    nextStarLightNum = table.NextLevel_StarNum(nowStarLightNum);
    // Past the last threshold the bar stays full and reads the total against the last one.
    const bool past = nextStarLightNum <= lower;
    const int upper = past ? lower : nextStarLightNum;
    const float fill = past ? 1.f : float(nowStarLightNum - lower) / float(upper - lower);
    if (StarLightBar) StarLightBar->SetFill(fill);
    if (StarLightTxt) StarLightTxt->SetText(DictionaryText("76022") + std::to_string(nowStarLightNum) + "/" +
                                            std::to_string(upper));
}

void UIStarUp_new::OnSwitch_AniLists(bool isLeft) {
    if (SpecialAni_AntLists.size() < 2 || isDotweenAni_Lock || !selectInfo) return;
    const int reference = selectInfo->Id;
    const HeroList* remembered = nullptr;
    if (isLeft) {
        for (const auto& g : SpecialAni_AntLists) {
            if (g.empty() || g.front()->Id <= reference) break;
            remembered = &g;
        }
    } else {
        for (auto it = SpecialAni_AntLists.rbegin(); it != SpecialAni_AntLists.rend(); ++it) {
            if (it->empty() || it->front()->Id >= reference) break;
            remembered = &*it;
        }
    }
    if (!remembered) return;
    const auto lists = SpecialAni_AntLists;
    const auto next = remembered->front();
    selectInfo.reset();
    OnStarUp(lists, next);
}

void UIStarUp_new::CloseStarPanel() {
    gameObject()->SetActive(false);
    if (uiSpecialAnt) uiSpecialAnt->RefreshAnt();
}

} // namespace Moru
