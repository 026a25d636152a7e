/*
 * Fills and drives the detail view of one collectible hero in the illustrated book. SetSpriteInfo
 * stores the hero's id, claim state and book card, then shows its stats at the level and star
 * caps, its preview model and its skill icons. Later input works on that stored id: an icon press
 * rebuilds the skill panel's level lines, the reward button pays and marks the entry finished, and
 * a press on the model image turns it or plays an attack. OnCreate has to run first, because it
 * finds the widgets and wires the callbacks.
 */
#include "meta/passes/UICollectSpiritInfoView.h"

#include <memory>

#include "core/AsciiText.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/PointerEvents.h"
#include "formulas/EquationUtility.h"
#include "formulas/UIUtility.h"
#include "heroes/growth/UISpecialSkill.h"
#include "meta/passes/UIIllustrated.h"
#include "meta/redpoints/RedPointSystem.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityMoru.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

// The info view's widgets are declared from the book's root, two levels above it.
constexpr int InfoViewDepth = 2;
// The award row that names the diamonds in the reward form.
constexpr int DiamondAwardId = 33;

size_t Entries(std::string_view cell) {
    return Ascii::Split(cell, "|", true).size();
}

// The entries of the last "#" group of a buff cell.
size_t LastGroupEntries(const std::string& cell) {
    // Only the part after the last "#" counts: "1|2#3|4|5" gives 3, and a cell without "#" is
    // counted whole.
    const size_t hash = cell.rfind('#');
    return Entries(hash == std::string::npos ? std::string_view(cell)
                                             : std::string_view(cell).substr(hash + 1));
}

} // namespace

// ---- skill icon ----

void UICollectSkillItem::FindParts() {
    icon = WidgetPart(gameObject(), kIcon, this);
    button = WidgetPart(gameObject(), kButton, this);
}

void UICollectSkillItem::SetItemInfo(int skillId) {
    // Looked up on each call, so an icon whose component was only just added to a copy works
    // without any earlier set-up.
    FindParts();
    const Rows::DRSpecialAntSkill* row = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
    if (!row) {
        engine::Log::Error(Format("UICollectSkillItem: no skill row {0}", skillId));
        return;
    }
    if (icon) icon->SetSpriteName(row->IconName());
}

void UICollectSkillItem::OnClickEvent(std::function<void()> action) {
    FindParts();
    if (!button) return;
    // Icons are reused from hero to hero; without the clear, one press would also open the skills
    // of earlier heroes.
    button->OnClick().Clear();
    button->OnClick().Add(std::move(action));
}

// ---- info view ----

template <WidgetKind K>
typename DeclaredWidget<K>::Component* UICollectSpiritInfoView::Part(const DeclaredWidget<K>& w) const {
    // The declared paths start at the book's root, while the search starts at this view's own
    // object, so the path is first made relative by dropping the levels above it.
    return WidgetPart(gameObject(), FormWidgets::Below(w, InfoViewDepth), this);
}

void UICollectSpiritInfoView::OnCreate() {
    m_InfoView = Part(kInfoView) ? Part(kInfoView)->gameObject() : nullptr;
    qualityTxt = Part(kQualityTxt);
    NameTxt = Part(kNameTxt);
    antRawImg = Part(kRawImage);
    StarGrid = Part(kStarGrid) ? Part(kStarGrid)->gameObject() : nullptr;
    LVTxt = Part(kLvTxt);
    ATKTxt = Part(kATKTxt);
    DEFTxt = Part(kDEFTxt);
    HPTxt = Part(kHPTxt);
    CETxt = Part(kCPTxt);
    SkillGrid = Part(kSkillGrid) ? Part(kSkillGrid)->gameObject() : nullptr;
    SkillPanel = Part(kSkillPanel);
    skillNameTxt = Part(kSkillName);
    skillMsgTxt = Part(kSkillMsg);
    skillLvMsgTxt = Part(kSkillLvMsg);
    skillMsgGrid = Part(kSkillMsgGrid) ? Part(kSkillMsgGrid)->gameObject() : nullptr;
    rewardBtn = Part(kRewardBtn);
    rewardImg = Part(kRewardImg);
    rewardNumTxt = Part(kRewardNum);
    // A pointer into the player's save data, not a copy, so it is good only while that save object
    // lives.
    saveAntCollectData = &SavePlayerMgr::Instance().SaveData()->saveIllustratedData;

    // The skill grid's children are the first skill icons.
    if (engine::GameObject* grid = SkillGrid.Get())
        for (size_t i = 0; i < grid->ChildCount(); ++i) {
            engine::GameObject* child = grid->Child(i);
            auto* item = child->Get<UICollectSkillItem>();
            // Icons laid out in the scene may lack the component; adding it here lets them share
            // one list with the copies made later.
            if (!item) item = child->AddComponent<UICollectSkillItem>();
            skillLst.emplace_back(item);
        }

    // The callbacks hold a reference that they test before use, not a bare this, so an event
    // arriving after the view is destroyed does nothing.
    engine::Ref<UICollectSpiritInfoView> self(this);
    if (SkillPanel)
        SkillPanel->OnClick().Add([self] {
            if (self) FormWidgets::SetShown(self->SkillPanel.Get(), false);
        });
    if (auto* close = Part(kClose))
        close->OnClick().Add([self] {
            if (self) self->CloseView();
        });
    if (rewardBtn)
        rewardBtn->OnClick().Add([self] {
            if (self) self->GetReward();
        });
    if (antRawImg) {
        engine::GameObject* image = antRawImg->gameObject();
        auto* hooks = image->Get<engine::PointerHooks>();
        if (!hooks) hooks = image->AddComponent<engine::PointerHooks>();
        // Down and Up only mark the start and end of a press; the turning in between happens in
        // OnUpdate.
        hooks->Add(engine::PointerEventKind::Down, [self](engine::PointerEvent&) {
            if (self) self->PointerDown();
        });
        hooks->Add(engine::PointerEventKind::Up, [self](engine::PointerEvent&) {
            if (self) self->PointerUp();
        });
    }
}

void UICollectSpiritInfoView::SetSpriteInfo(const Rows::DRSpecialAnt& data, UICollectSpiritItem* item) {
    collectItem = item;
    state = SaveIllustratedMgr::Instance().GetAntCollectStates(data.Id());
    id = data.Id();
    const auto& caps = Constant::Ant::specialAntStarMaxLv;
    // The last entry of the cap list is the highest level, and the length of the list serves as
    // the development count, so the view shows the hero fully grown, whatever the player owns.
    const int level = maxLevel = caps.back();
    const int developNum = int(caps.size());
    const int q = int(data.QualityType());
    // Quality is 1-based and indexes the star caps as q - 1, so quality 1 reads entry 0. A value
    // outside the list stops the fill here, with the id, state and card already switched to the
    // new hero but the texts still those of the last one.
    if (q < 1 || q > int(qualityMaxStar.size())) {
        engine::Log::Error(Format("UICollectSpiritInfoView: hero {0} has no quality with a star cap", id));
        return;
    }
    const int stars = qualityMaxStar[size_t(q - 1)];

    if (engine::RawImage* image = antRawImg.Get()) {
        image->gameObject()->SetActive(true);
        if (UICameraControl* preview = UICameraControl::Instance()) {
            // The previous hero's model is hidden first, so that only the requested one is in the
            // preview when its texture is taken.
            preview->HideAllUIModel();
            image->texture = preview->ShowUIModel(id, PreviewEntityId, 0, 0);
        }
    }

    const IdleNum atk = EquationUtility::GetATK_SpecialAnt(IdleNum(data.ATK()), level, stars, developNum,
                                                           data.QualityType(), data.ATKFactor(), -1.f);
    const IdleNum def = EquationUtility::GetDEF_SpecialAnt(IdleNum(data.DEF()), level, stars, developNum,
                                                           data.QualityType(), data.DEFFactor(), -1.f);
    const IdleNum hp = EquationUtility::GetHP_SpecialAnt(IdleNum(data.HP()), level, stars, developNum,
                                                         data.QualityType(), data.HPFactor(), -1.f);
    FormWidgets::SetText(ATKTxt.Get(), atk.ToStringTwoPoint());
    FormWidgets::SetText(DEFTxt.Get(), def.ToStringTwoPoint());
    FormWidgets::SetText(HPTxt.Get(), hp.ToStringTwoPoint());
    FormWidgets::SetText(CETxt.Get(),
                         DictionaryText("2008") + EquationUtility::GetCE(atk, def, hp).ToString());
    FormWidgets::SetText(LVTxt.Get(), "Lv." + std::to_string(level));

    SetQualityTypeTxt(data.QualityType(), DictionaryText(data.Name()));
    SetGridStarImage(StarGrid.Get(), stars);

    FormWidgets::SetShown(skillLvMsgTxt.Get(), false);
    std::vector<std::string> skills;
    for (std::string_view s : Ascii::Split(data.Skill(), "|", false))
        skills.emplace_back(s);
    RefreshSkillLstCount(skills, skillLst, SkillGrid.Get());
    FormWidgets::SetShown(SkillPanel.Get(), false);

    FormWidgets::SetText(rewardNumTxt.Get(), "x" + std::to_string(rewardNum));
    // The button is offered in both the Start and Complete states; in any other state it stays
    // hidden.
    FormWidgets::SetShown(rewardBtn.Get(), state == TaskState::Start || state == TaskState::Complete);
    if (engine::Image* icon = rewardImg.Get()) {
        engine::Transform* t = icon->transform();
        // A pulse stopped halfway would leave the icon at an odd size, and the next punch would
        // then swing around that size instead of 1.
        t->SetLocalScale(glm::vec3(1.f));
        // Killed rather than paused: a paused endless pulse per fill would pile up.
        platform::Tweens::KillTarget(t);
        if (state != TaskState::Finish)
            platform::Tweens::PunchScale(t, glm::vec3(0.1f), 2.f, 3, 1.f).Loops(-1);
    }
}

void UICollectSpiritInfoView::SetQualityTypeTxt(QualityType quality, const std::string& name) {
    // Myth names take the legend colour; unknown qualities keep the last name.
    const QualityType nameColour = quality == QualityType::Myth ? QualityType::Legend : quality;
    // An empty result means the quality has no colour, and in that case the name label is left
    // untouched.
    const std::string coloured = UIUtility::GetColorNameSpecialAnt(nameColour, name);
    if (!coloured.empty()) FormWidgets::SetText(NameTxt.Get(), coloured);
    FormWidgets::SetText(qualityTxt.Get(), UIUtility::GetColorNameQualityType(quality));
}

void UICollectSpiritInfoView::SetGridStarImage(engine::GameObject* grid, int starNum) {
    if (grid) UIUtility::SetSpecialAntStar(grid->transform(), starNum);
}

void UICollectSpiritInfoView::RefreshSkillLstCount(const std::vector<std::string>& skillIds,
                                                   std::vector<engine::Ref<UICollectSkillItem>>& items,
                                                   engine::GameObject* grid) {
    // Missing icons are copies of the first one.
    std::erase_if(items, [](const auto& i) { return !i; });
    engine::GameObject* first = items.empty() ? nullptr : items.front()->gameObject();
    // Brings the list to the number of skills by copying the first icon. Dead references were
    // removed above so that the front entry is a live object to copy; with an empty list there is
    // nothing to copy from, which the size check below reports.
    FitCopies(items, skillIds.size(), first, grid, [](engine::GameObject* copy) {
        auto* item = copy->Get<UICollectSkillItem>();
        return engine::Ref<UICollectSkillItem>(item ? item : copy->AddComponent<UICollectSkillItem>());
    });
    if (items.size() < skillIds.size())
        engine::Log::Error("UICollectSpiritInfoView: the skill grid has no first skill icon to copy");
    engine::Ref<UICollectSpiritInfoView> self(this);
    // Bounded by both sizes, since the list can still be shorter than the skills when no template
    // was found.
    for (size_t i = 0; i < items.size() && i < skillIds.size(); ++i) {
        UICollectSkillItem* item = items[i].Get();
        int skillId = 0;
        if (!TryParseInt(skillIds[i], skillId)) {
            engine::Log::Error(
                Format("UICollectSpiritInfoView: hero {0} names the skill \"{1}\"", id, skillIds[i]));
            // A skill id that does not parse costs only its own icon; the remaining skills are
            // still filled.
            item->gameObject()->SetActive(false);
            continue;
        }
        // The icon may have been hidden by a bad id in an earlier fill, so it is shown again
        // explicitly.
        item->gameObject()->SetActive(true);
        item->SetItemInfo(skillId);
        item->OnClickEvent([self, skillId] {
            if (self) self->ShowSkillPanel(skillId);
        });
    }
}

// Returns one coloured line per entry of the Lv cell, so a cell with three entries gives lines
// labelled Lv1 to Lv3. The checks before the loop only log; a faulty row still yields a line for
// each level.
std::vector<std::string> UICollectSpiritInfoView::SkillLevelLines(const Rows::DRSpecialAntSkill& skill) {
    const int levels = int(Entries(skill.Lv()));
    // The row's lists hold one entry, or one per level; a shorter one is a data error that
    // shows as empty texts for the levels it lacks.
    const size_t effects = Entries(DictionaryText(skill.EffectMsg()));
    // A single entry serves every level and is accepted. With 5 levels, 3 entries are reported,
    // while 1 or 5 are not.
    if (effects > 1 && effects < size_t(levels))
        engine::Log::Error(
            Format("skill {0}: its effect text has {1} entries for {2} levels", skill.Id(), effects, levels));
    const std::pair<const char*, size_t> lists[] = {
        {"Value", Entries(skill.Value())},
        {"BuffValue01", LastGroupEntries(skill.BuffValue01())},
        {"BuffDuration01", LastGroupEntries(skill.BuffDuration01())},
        {"BuffValue02", LastGroupEntries(skill.BuffValue02())},
        {"BuffDuration02", LastGroupEntries(skill.BuffDuration02())}};
    // The number lists are checked only when one effect text is shared by the levels. For 5 levels
    // a list of 3 entries is reported, while a list of 1 passes as common to all levels.
    if (effects == 1)
        for (const auto& [column, n] : lists)
            if (n > 1 && n < size_t(levels))
                engine::Log::Error(
                    Format("skill {0}: {1} has {2} entries for {3} levels", skill.Id(), column, n, levels));
    std::vector<std::string> out;
    // The index is 0-based for reading the row and 1-based in the label, so index 0 is written as
    // Lv1.
    for (int i = 0; i < levels; ++i)
        out.push_back(Format("<color=#FFD700>Lv{0}:{1}</color>", i + 1, SkillLevelLine(skill, i)));
    return out;
}

void UICollectSpiritInfoView::ShowSkillPanel(int skillId) {
    const Rows::DRSpecialAntSkill* skill = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
    if (!skill) {
        engine::Log::Error(Format("UICollectSpiritInfoView: no skill row {0}", skillId));
        return;
    }
    FormWidgets::SetShown(SkillPanel.Get(), true);
    const std::string name = DictionaryText(skill->Name());
    FormWidgets::SetText(skillNameTxt.Get(), name);
    FormWidgets::SetText(skillMsgTxt.Get(), DictionaryText(skill->Msg()));
    // The lines of the skill shown before are destroyed first, otherwise each press would add its
    // lines below the old ones. A reference may already be empty, hence the test.
    for (auto& line : m_LevelLines)
        if (line) engine::Destroy(line.Get());
    m_LevelLines.clear();
    engine::GameObject* grid = skillMsgGrid.Get();
    engine::Text* tmpl = skillLvMsgTxt.Get();
    const std::vector<std::string> lines = SkillLevelLines(*skill);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Rewritten on each pass, so the title ends with the highest level: three lines leave
        // "(Lv3)", and no lines leave the bare name. It stands before the check below so that the
        // title is complete even when the grid or the template is absent.
        FormWidgets::SetText(skillNameTxt.Get(), name + Format("(Lv{0})", i + 1));
        if (!grid || !tmpl) continue;
        engine::GameObject* line = engine::Clone(*tmpl->gameObject(), grid, false);
        // The template is kept hidden by SetSpriteInfo and its clones start out the same way, so
        // each one has to be switched on.
        line->SetActive(true);
        FormWidgets::SetText(line->Get<engine::Text>(), lines[i]);
        m_LevelLines.emplace_back(line);
    }
    ExtendedPicture(grid, int(lines.size()), 4, 1);
}

void UICollectSpiritInfoView::ExtendedPicture(engine::GameObject* grid, int childCount, int minCount,
                                              int rowCount) {
    FitGridRows(grid, childCount, minCount, rowCount);
}

void UICollectSpiritInfoView::GetReward() {
    // The finished state is written before anything is paid or refreshed, so the badge check and
    // the card refresh further down run after the entry is marked as claimed.
    SaveIllustratedMgr::Instance().SetAntCollectStates(id, TaskState::Finish);
    FormWidgets::SetShown(rewardBtn.Get(), false);
    SaveBagMgr::Instance().AddItem(Constant::ItemId::diamond, rewardNum, true);
    auto reward = std::make_shared<UIRewardData>();
    // The form's dictionary takes award row ids and amounts as text, not bag item ids, so the
    // diamonds appear here under their award row while the bag above uses the item id.
    reward->awardDic.insert_or_assign(DiamondAwardId, std::to_string(rewardNum));
    FormTips::Open(UIFormId::UIReward, reward);
    if (RedPointSystem* badges = RedPointSystem::Existing()) badges->CheckIllustrated();
    if (UICollectSpiritItem* card = collectItem.Get()) card->RefreshRedPoint();
    Port<IGameRecord>::Get().NormalRecord(Format("IBook_ClaimD_{0}_{1}", id, rewardNum));
}

void UICollectSpiritInfoView::CloseView() {
    // The view is only deactivated, not destroyed, so its widgets, icons and wiring are kept for
    // the next hero. The preview models are hidden separately.
    gameObject()->SetActive(false);
    if (UICameraControl* preview = UICameraControl::Instance()) preview->HideAllUIModel();
}

void UICollectSpiritInfoView::PointerDown() {
    isPointDown = true;
    UICameraControl* preview = UICameraControl::Instance();
    // The model is looked up at each press because the shown hero may have changed; without a
    // preview it is null, and both the drag and the tap then do nothing.
    antModel = preview ? preview->GetUIModel(id) : nullptr;
    lastInputPos = engine::Input::PointerPosition();
    clickTime = float(engine::Time::realSinceStart);
}

void UICollectSpiritInfoView::OnUpdate() {
    engine::Transform* model = antModel.Get();
    if (!isPointDown || !model) return;
    const glm::vec2 pointer = engine::Input::PointerPosition();
    // The movement since the last frame, not since the press: going from x 100 to 112 gives 12,
    // and the next frame measures from 112. Only the horizontal part turns the model, about its
    // vertical axis.
    offset = pointer - lastInputPos;
    model->Rotate(glm::vec3(0.f, TurnRate * offset.x * engine::Time::dt, 0.f));
    // Without this update the same distance would be applied again in each frame, and the model
    // would keep turning under a resting finger.
    lastInputPos = pointer;
}

void UICollectSpiritInfoView::PointerUp() {
    isPointDown = false;
    engine::Transform* model = antModel.Get();
    // A press counts as a tap by its length alone: one held longer than TapSeconds plays no
    // animation, while a shorter one does even if the pointer moved.
    if (!model || engine::Time::realSinceStart - double(clickTime) > TapSeconds) return;
    if (auto* entity = model->gameObject()->Get<EntityMoru>()) entity->PlayAnimationTrigger("IsTgAttack");
}

} // namespace Moru
