/*
 * Runs a two-track reward pass: steps are reached by a progress amount, each step pays a common
 * and a premium reward, and a purchase unlocks the premium track. A PassSource supplies the table
 * steps, the progress and the saved claim states, so the panel and its rows work the same way for
 * the combat-power and the collection pass. The panel expects SetUp, then BuildRows, then Show,
 * since each relies on widgets or rows stored by the one before. Rows write claims back through
 * the source, while a purchase ends in GrantPremium and a refresh of the rows.
 */
#include "meta/passes/PassPanel.h"

#include <cmath>

#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "meta/AwardMgr.h"
#include "meta/redpoints/RedPointSystem.h"
#include "platform/EnumNames.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/ArchiveMgr.h"
#include "save/platform/PlatformHelper.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "save/records/RosterQueries.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveNumericalMgrs.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/TipForms.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TableManagers.h"

namespace Moru {

using FormWidgets::SetText;

namespace {

// Time for one row's bar to fill; the partly filled row after the reached ones takes as long. Four
// reached steps and a partial fifth play for 5 x 0.3 = 1.5 seconds.
constexpr float kSegmentSeconds = 0.3f;
constexpr const char* kFrame = "Numerical/kuang_daojudi_2";
constexpr const char* kFrameClaimable = "Numerical/kuang_daojudi_2_kelingqu";

std::string ItemIcon(int itemId) {
    // A missing item row is logged and gives an empty icon name, so one bad id in the table does
    // not keep the remaining cells from being filled.
    const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(itemId);
    if (!item) engine::Log::Error(Format("pass reward: no item row {0}", itemId));
    return item ? item->Icon() : std::string();
}

int ReadId(const std::string& text) {
    int id = 0;
    if (!TryParseInt(text, id)) engine::Log::Error("pass reward: '" + text + "' is no id");
    return id;
}

// The combat-power pass: the numerical table's steps, reached by the line-up's power;
// every reward is a bag item.
class NumericalSource final : public PassSource {
public:
    NumericalSource() : PassSource(IapID::antlibao10, 39.99f, "CP", false, -50.f) {}

    std::vector<PassStep> Steps() const override {
        std::vector<PassStep> out;
        for (const Rows::DRNumerical* r : DTNumericalMgr::Instance().GetDataAll()) {
            PassStep s{r->Id(), {}, r->AwardId(), r->AwardNum(), r->SuperAwardId(), r->SuperAwardNum()};
            // The amount is parsed per row inside its own try, so one bad text does not lose the
            // other steps, and the list keeps one entry per table row. That matters because the
            // panel pairs steps with its rows by position. Reached stops at the first unreached
            // step, so the bars also stop at a step that failed to parse.
            try {
                s.threshold = IdleNum(r->ConditionNum());
            } catch (const std::exception& e) {
                engine::Log::Error(Format("Numerical step {0} has no amount '{1}': {2}", r->Id(),
                                          r->ConditionNum(), e.what()));
                s.threshold = IdleNum(1.f, 108); // out of reach rather than reached
            }
            out.push_back(std::move(s));
        }
        return out;
    }
    IdleNum Progress() const override {
        const auto& root = ArchiveMgr::Instance()->SaveData();
        // Without a loaded save the progress is a default amount, so the panel can still be drawn.
        return root ? RosterQueries::GetLineupCETotal(*root) : IdleNum();
    }
    std::string ProgressText(const IdleNum& p) const override {
        return FormTips::Text("2008") + " " + p.ToString();
    }
    TaskState State(int id, bool isSuper) const override {
        auto& m = SaveNumericalMgr::Instance();
        return isSuper ? m.SuperState(id) : m.CommonState(id);
    }
    void ChangeState(int id, bool isSuper, TaskState s) const override {
        auto& m = SaveNumericalMgr::Instance();
        isSuper ? m.ChangeSuperState(id, s) : m.ChangeCommonState(id, s);
    }
    void RefreshRewardState() const override { SaveNumericalMgr::Instance().RefreshRewardState(); }
    bool Unlocked() const override { return SaveNumericalMgr::Instance().numericalData->isUnlockSR; }
    void SetUnlocked() const override { SaveNumericalMgr::Instance().numericalData->isUnlockSR = true; }
    PassRewardCell Reward(const std::string& awardId) const override {
        const int item = ReadId(awardId);
        return {ItemIcon(item), AwardType::BagItem, item};
    }
    std::string SumIcon(const std::string& awardId) const override { return ItemIcon(ReadId(awardId)); }
    void CheckRedPoint() const override {
        // The check is skipped while no red point system exists; it is not created just for this.
        if (auto* red = RedPointSystem::Existing()) red->CheckNumerical(false);
    }
};

// The collection pass: the collection table's steps, reached by the heroes collected; a
// reward is a bag item ("x|item") or an award row.
class AntCollectSource final : public PassSource {
public:
    AntCollectSource() : PassSource(IapID::antlibao8, 5.99f, "Book", true, 100.f) {}

    std::vector<PassStep> Steps() const override {
        std::vector<PassStep> out;
        for (const Rows::DRAntCollect* r : DTAntCollectMgr::Instance().GetDataAll())
            out.push_back({r->Id(), IdleNum(r->ConditionNum(), 0, 0, 0), r->AwardId(), r->AwardNum(),
                           r->SuperAwardId(), r->SuperAwardNum()});
        return out;
    }
    IdleNum Progress() const override {
        const auto& root = ArchiveMgr::Instance()->SaveData();
        return IdleNum(root ? root->saveIllustratedData.collectNum() : 0, 0, 0, 0);
    }
    std::string ProgressText(const IdleNum& p) const override {
        return Format(FormTips::Text("76026"), p.ToString());
    }
    TaskState State(int id, bool isSuper) const override {
        auto& m = SaveAntCollectNumericalMgr::Instance();
        return isSuper ? m.SuperState(id) : m.CommonState(id);
    }
    void ChangeState(int id, bool isSuper, TaskState s) const override {
        auto& m = SaveAntCollectNumericalMgr::Instance();
        isSuper ? m.ChangeSuperState(id, s) : m.ChangeCommonState(id, s);
    }
    void RefreshRewardState() const override { SaveAntCollectNumericalMgr::Instance().RefreshRewardState(); }
    bool Unlocked() const override {
        return SaveAntCollectNumericalMgr::Instance().antCollectNumericalData->isUnlockSR;
    }
    void SetUnlocked() const override {
        SaveAntCollectNumericalMgr::Instance().antCollectNumericalData->isUnlockSR = true;
    }
    PassRewardCell Reward(const std::string& awardId) const override {
        // For a bag item the id is the second part: "1|205" gives item 205. A text with only one
        // part falls back to item 0. The BagItem type returned here is what later sends the claim
        // to the bag instead of to AwardMgr.
        if (awardId.find('|') != std::string::npos) {
            const auto parts = Ascii::Split(awardId, "|", true);
            const int item = parts.size() > 1 ? ReadId(std::string(parts[1])) : 0;
            return {ItemIcon(item), AwardType::BagItem, item};
        }
        const Rows::DRAward* row = TableManagers::RowOf<Rows::DRAward>(ReadId(awardId));
        if (!row) {
            engine::Log::Error("collection pass: no award row " + awardId);
            return {};
        }
        // An award row has no item, so the item id is 0 and the award type alone decides how the
        // claim is paid.
        return {row->IconTask(), row->AwardType(), 0};
    }
    std::string SumIcon(const std::string& awardId) const override {
        // Takes the last part where Reward takes the second; for an "x|item" id both are the item,
        // so the buy tips and the row show the same icon.
        if (awardId.find('|') != std::string::npos) {
            const auto parts = Ascii::Split(awardId, "|", true);
            return parts.empty() ? std::string() : ItemIcon(ReadId(std::string(parts.back())));
        }
        const Rows::DRAward* row = TableManagers::RowOf<Rows::DRAward>(ReadId(awardId));
        return row ? row->IconTask() : std::string();
    }
    void CheckRedPoint() const override {
        if (auto* red = RedPointSystem::Existing()) red->CheckIllustrated();
    }
};

} // namespace

// ---- source ----

const PassSource& PassSource::Numerical() {
    // Built on the first call and kept until the program ends. Rows, purchase callbacks and
    // registered grants hold plain pointers to the source and depend on that lifetime.
    static const NumericalSource source;
    return source;
}

const PassSource& PassSource::AntCollect() {
    static const AntCollectSource source;
    return source;
}

void PassSource::GrantPremium() const {
    // The flag is set first, so the state refresh and the closing red point check both run with
    // the premium track already unlocked. This is reached both from the grant registered with the
    // platform helper and from the panel's own purchase callback, so it must not depend on an open
    // panel.
    SetUnlocked();
    RefreshRewardState();
    const std::string name(platform::EnumName(product));
    Port<IGameRecord>::Get().NormalRecord(Format("Purchase_finish_{0}", name));
    Port<IGameRecord>::Get().NormalRecord(Format("Purchase_Get_{0}", name));
    CheckRedPoint();
}

void PassSource::RegisterGrants() {
    PlatformHelper* helper = PlatformHelper::Instance();
    // Without a platform helper nothing is registered, so this has to be called once the helper
    // exists.
    if (!helper) return;
    for (const PassSource* source : {&Numerical(), &AntCollect()})
        helper->RegisterGrant(std::string(platform::EnumName(source->product)), source->price,
                              [source](const PurchaseInfo&) { source->GrantPremium(); });
}

// Adds up the premium rewards of all steps by award id for the buy tips. The result keeps the
// order in which each id first appears in the table, which is also the order of the cells on
// screen.
std::vector<std::pair<std::string, std::string>> PassSource::SummedPremium() const {
    std::vector<std::pair<std::string, std::string>> sums;
    for (const PassStep& step : Steps()) {
        auto it = std::find_if(sums.begin(), sums.end(),
                               [&](const auto& s) { return s.first == step.superAwardId; });
        // The first amount of an id is stored as text without parsing; it is read as a number only
        // when a second step has the same id.
        if (it == sums.end()) {
            sums.emplace_back(step.superAwardId, step.superAwardNum);
            continue;
        }
        try {
            // The step's own amount picks the arithmetic: with a '_' both sides are added as
            // IdleNum and written back in the '_' format, otherwise both must be plain integers.
            // For example "5" followed by "7" becomes "12".
            if (step.superAwardNum.find('_') != std::string::npos) {
                it->second = (IdleNum(it->second) + IdleNum(step.superAwardNum)).ToStringFormat();
            } else {
                int a = 0, b = 0;
                if (!TryParseInt(it->second, a) || !TryParseInt(step.superAwardNum, b))
                    throw std::invalid_argument("not an integer");
                // Widened to 64 bits before adding, so two large int amounts do not overflow in
                // the sum.
                it->second = std::to_string(int64_t(a) + b);
            }
        } catch (const std::exception& e) {
            // An amount that cannot be added is logged and left out; the sum so far stays as it
            // was and the later steps are still tried.
            engine::Log::Error(Format("pass step {0}: premium amount '{1}' does not add to '{2}': {3}",
                                      step.id, step.superAwardNum, it->second, e.what()));
        }
    }
    return sums;
}

size_t PassSource::Reached(const std::vector<PassStep>& steps, const IdleNum& progress) {
    // Counts the steps reached from the start of the list and stops at the first one that is not,
    // so the steps must come in ascending order of threshold. A progress equal to the threshold
    // counts as reached: thresholds 10, 20, 30 with progress 20 give 2.
    size_t i = 0;
    while (i < steps.size() && progress >= steps[i].threshold)
        ++i;
    return i;
}

float PassSource::PartialFill(const std::vector<PassStep>& steps, const IdleNum& progress) {
    const size_t j = Reached(steps, progress);
    // With every step reached there is no next row to fill, and -1 says so. RefreshProgress asks
    // for the fill only when a row is left after the reached ones.
    if (j >= steps.size()) return -1.f;
    // The first step has no threshold before it, so the whole progress counts towards it.
    const IdleNum past = j == 0 ? progress : progress - steps[j - 1].threshold;
    return past / steps[j].threshold;
}

std::string PassSource::AmountText(const std::string& num) {
    // Amounts without a '_' are shown exactly as the table has them; the others go through IdleNum
    // for its display form. Text that does not parse is logged and shown raw, so the cell is never
    // left blank by it.
    if (num.find('_') == std::string::npos) return num;
    try {
        return IdleNum(num).ToString();
    } catch (const std::exception&) {
        engine::Log::Error("pass reward: amount '" + num + "' is no number");
        return num;
    }
}

// ---- row ----

void UINumericalRequire::OnCreate() {
    progressImg = engine::Ref<engine::Image>(Part(kProgress));
}

UINumericalRequire::Track UINumericalRequire::TrackOf(bool s) const {
    // Collects the widgets of one track, premium for true and common for false, so the code below
    // is written once for both. Any of them can be null, which is why users test them or go
    // through the FormWidgets helpers.
    return s ? Track{Part(kSuperFrame), Part(kSuperState),  Part(kSuperReward),
                     Part(kSuperNum),   Part(kSuperButton), Part(kSuperFinish)}
             : Track{Part(kCommonFrame), Part(kCommonState),  Part(kCommonReward),
                     Part(kCommonNum),   Part(kCommonButton), Part(kCommonFinish)};
}

void UINumericalRequire::SetCE_Require(const IdleNum& num) {
    // Looked up here as well if the reference is still empty, because RefreshProgress sets the
    // bar's fill right after this call.
    if (!progressImg) progressImg = engine::Ref<engine::Image>(Part(kProgress));
    CE_Require = num;
    SetText(Part(kCEText), num.ToString());
}

void UINumericalRequire::SetCommonInfo(const std::string& iconName, int id, const std::string& Num,
                                       AwardType awardType, int itemId) {
    // Only the common setter stores the row's id, yet claims on both tracks use it. The two
    // setters must therefore be given the same step id, as RefreshProgress does.
    Id = id;
    SetInfo(false, iconName, id, Num, awardType, itemId);
}

void UINumericalRequire::SetSpuerInfo(const std::string& iconName, int id, const std::string& Num,
                                      AwardType awardType, int itemId) {
    SetInfo(true, iconName, id, Num, awardType, itemId);
}

void UINumericalRequire::SetInfo(bool isSuper, const std::string& iconName, int id, const std::string& Num,
                                 AwardType awardType, int itemId) {
    const Track t = TrackOf(isSuper);
    if (t.reward) t.reward->SetSpriteName(iconName);
    (isSuper ? superIconData : commonIconData) = UIFlyIconData(awardType, Num, itemId);
    // The icon data has to be stored before this line: for a claimable reward the refresh copies
    // it into the button's click handler. The row's source must be set earlier too, otherwise the
    // reward shows as Start.
    RefreshStateImg(source ? source->State(id, isSuper) : TaskState::Start, isSuper);
    SetText(t.num, PassSource::AmountText(Num));
}

void UINumericalRequire::RefreshStateImg(TaskState state, bool isSuper) {
    const Track t = TrackOf(isSuper);
    auto sprite = [](engine::Image* image, const char* name) {
        if (!image) return;
        image->SetSpriteName(name);
        image->SizeToSprite();
    };
    // Finish shows the state image and the finish mark, Complete swaps the state image for the
    // claim button and the claimable frame, and Start shows the state image alone. Any other state
    // leaves the widgets as they are.
    switch (state) {
    case TaskState::Finish:
        FormWidgets::SetShown(t.state, true);
        sprite(t.state, "Numerical/gou_renwuwancheng");
        FormWidgets::SetShown(t.button, false);
        FormWidgets::SetShown(t.finish, true);
        sprite(t.frame, kFrame);
        break;
    case TaskState::Complete:
        FormWidgets::SetShown(t.state, false);
        FormWidgets::SetShown(t.button, true);
        OnClickToReceive(t.button, isSuper ? superIconData : commonIconData, isSuper);
        FormWidgets::SetShown(t.finish, false);
        sprite(t.frame, kFrameClaimable);
        break;
    case TaskState::Start:
        FormWidgets::SetShown(t.state, true);
        sprite(t.state, "Numerical/icon_suotou");
        FormWidgets::SetShown(t.button, false);
        FormWidgets::SetShown(t.finish, false);
        sprite(t.frame, kFrame);
        break;
    default:
        break;
    }
}

void UINumericalRequire::OnClickToReceive(engine::Button* button, const UIFlyIconData& iconData,
                                          bool isSuper) {
    if (!button) return;
    // Runs on every refresh of a claimable reward, so the old handler is removed first; otherwise
    // handlers would pile up and one press would call Claim several times. The new one holds its
    // own copy of the icon data, so a changed reward needs a new binding.
    button->OnClick().Clear();
    button->OnClick().Add([this, iconData, isSuper] { Claim(iconData, isSuper); });
}

void UINumericalRequire::Claim(const UIFlyIconData& iconData, bool isSuper) {
    if (!source) return;
    // A claim only from a claimable state: a stale button never pays twice.
    if (source->State(Id, isSuper) != TaskState::Complete) return;
    // The index in the record is the row's position counted from 1, not the table id.
    Port<IGameRecord>::Get().NormalRecord(
        Format(isSuper ? "PassPremium_{0}_Claim_{1}" : "Pass_{0}_Claim_{1}", source->claimName, index));
    // The state is moved to Finish before anything is paid, so a second call that arrives during
    // the payout fails the check above.
    source->ChangeState(Id, isSuper, TaskState::Finish);
    RefreshStateImg(TaskState::Finish, isSuper);
    auto reward = std::make_shared<UIRewardData>();
    // The award type decides the way of payment: bag items go to the bag by item id, anything else
    // to AwardMgr by type. The same amount goes into the data for the reward form, so what is
    // shown matches what was paid.
    if (iconData.awardType == AwardType::BagItem) {
        reward->itemDic[iconData.itemId] = iconData.num;
        SaveBagMgr::Instance().AddItem(iconData.itemId, iconData.num, true);
    } else {
        reward->awardDic[iconData.itemId] = iconData.num;
        AwardMgr::Instance().PutAward(iconData.awardType, iconData.num);
    }
    // When called from the button, iconData refers to the copy held by the very handler removed
    // here, so it must not be read after this line. The reward data for the form has been filled
    // by then.
    if (engine::Button* button = TrackOf(isSuper).button) button->OnClick().Clear();
    FormTips::Open(UIFormId::UIReward, reward);
    source->CheckRedPoint();
}

void UINumericalRequire::PlayAniEffect() {
    // Stops a play that is still running, including its pending completion callbacks, before a new
    // one starts.
    for (auto& tween : m_Tweens)
        tween.Kill();
    m_Tweens.clear();
    bool first = true;
    for (engine::Image* icon : {Part(kCommonReward), Part(kSuperReward)}) {
        if (!icon) continue;
        // A punch that was killed halfway can leave the icon at an odd scale, so each play starts
        // again from 1.
        icon->transform()->SetLocalScale(glm::vec3(1.f));
        auto punch = platform::Tweens::PunchScale(icon->transform(), glm::vec3(0.2f), 0.5f, 1, 1.f);
        punch.Target(gameObject());
        // Only the first icon found carries the completion, so AfterPunch runs once per play and
        // not once per icon.
        if (first) punch.OnComplete([this] { AfterPunch(); });
        first = false;
        m_Tweens.push_back(punch);
    }
}

void UINumericalRequire::AfterPunch() {
    if (!source) return;
    // Only tracks that can be claimed now go on to the shake; finished and locked ones end with
    // the punch.
    for (bool isSuper : {false, true}) {
        if (source->State(Id, isSuper) != TaskState::Complete) continue;
        const Track t = TrackOf(isSuper);
        if (t.frame) {
            t.frame->SetSpriteName(kFrameClaimable);
            t.frame->SizeToSprite();
        }
        if (!t.state) continue;
        auto shake = platform::Tweens::ShakeRotation(t.state->transform(), 1.f, glm::vec3(0.f, 0.f, 90.f), 10,
                                                     90.f, true);
        shake.Target(gameObject());
        shake.OnComplete([this, isSuper] {
            // The state is read again because the reward may have been claimed while the shake was
            // playing; without this the button would come back on a paid reward.
            if (!source || source->State(Id, isSuper) != TaskState::Complete) return;
            const Track t = TrackOf(isSuper);
            FormWidgets::SetShown(t.button, true);
            FormWidgets::SetShown(t.state, false);
            OnClickToReceive(t.button, isSuper ? superIconData : commonIconData, isSuper);
        });
        m_Tweens.push_back(shake);
    }
}

// ---- panel ----

PassPanel::~PassPanel() {
    // Stops a bar animation that is still running, so it does not outlive the panel.
    m_Sequence.Kill();
}

void PassPanel::SetUp(const PassWidgets& w) {
    // The click handlers capture this panel and read the stored widgets, so the panel must stay at
    // its address while the buttons can be pressed. Handlers are added without clearing, so a
    // second call on the same widgets would make each press act twice.
    m_W = w;
    if (w.button) w.button->OnClick().Add([this] { OpenBuyTips(); });
    if (w.closeBuy) w.closeBuy->OnClick().Add([this] { FormWidgets::SetShown(m_W.buyTips, false); });
    if (w.buy) w.buy->OnClick().Add([this] { BuySpuerAward(); });
    SetText(w.priceText, Format("${0}", m_Source.price));
    FormWidgets::SetShown(w.uiRequire, false);
    FormWidgets::SetShown(w.tipsReward, false);
    FormWidgets::SetShown(w.buyTips, false);
    requireList.clear();
    // Rows already placed in the grid are taken over in child order, and BuildRows then clones
    // only the ones still lacking.
    if (w.grid)
        for (size_t i = 0; i < w.grid->ChildCount(); ++i)
            if (auto* row = w.grid->Child(i)->Get<UINumericalRequire>()) requireList.emplace_back(row);
}

void PassPanel::BuildRows() {
    FormWidgets::SetShown(m_W.uiRequire, false);
    const size_t want = m_Source.Steps().size();
    // Brings the number of rows to the number of steps. Missing ones are cloned from the template,
    // which must carry the row component, and are switched on because the template is hidden. With
    // 4 rows present and 10 steps, 6 clones are added at the end.
    while (requireList.size() < want && m_W.uiRequire && m_W.grid) {
        engine::GameObject* row = engine::Clone(*m_W.uiRequire, m_W.grid, false);
        row->SetActive(true);
        requireList.emplace_back(row->Get<UINumericalRequire>());
    }
    while (requireList.size() > want) {
        if (UINumericalRequire* row = requireList.front().Get()) engine::Destroy(row->gameObject());
        requireList.erase(requireList.begin());
    }
    // One cell per line with room for 6; each row beyond that makes the grid taller.
    ExtendedPicture(m_W.grid, int(requireList.size()), 6, 1, m_Source.gridOffsetY, false);
}

void PassPanel::Show() {
    // Progress is stored before the refresh, which reads it. It is not read again after a
    // purchase, so the rows then use the value from the last Show.
    CE = m_Source.Progress();
    SetText(m_W.ceText, m_Source.ProgressText(CE));
    FormWidgets::SetShown(m_W.button, !m_Source.Unlocked());
    RefreshProgress();
}

void PassPanel::RefreshProgress() {
    const std::vector<PassStep> steps = m_Source.Steps();
    // Rows and steps are paired by index, and the shorter list sets the limit if BuildRows could
    // not make all the rows.
    const size_t n = std::min(steps.size(), requireList.size());
    for (size_t i = 0; i < n; ++i) {
        UINumericalRequire* row = requireList[i].Get();
        if (!row) continue;
        const PassStep& s = steps[i];
        // The source goes in before the reward setters, because they ask it for the claim state.
        row->source = &m_Source;
        row->index = int(i) + 1;
        row->SetCE_Require(s.threshold);
        // All bars go back to empty, so the sequence below always fills them from the start.
        if (row->progressImg) row->progressImg->SetFill(0.f);
        const PassRewardCell common = m_Source.Reward(s.awardId);
        row->SetCommonInfo(common.icon, s.id, s.awardNum, common.awardType, common.itemId);
        const PassRewardCell premium = m_Source.Reward(s.superAwardId);
        row->SetSpuerInfo(premium.icon, s.id, s.superAwardNum, premium.awardType, premium.itemId);
    }
    m_Sequence.Kill();
    m_Sequence = platform::Tweens::Sequence();
    float t = 0.f;
    const size_t reached = std::min(PassSource::Reached(steps, CE), n);
    for (size_t i = 0; i < reached; ++i) {
        UINumericalRequire* row = requireList[i].Get();
        if (!row || !row->progressImg) continue;
        m_Sequence.Append(platform::Tweens::ImageFill(row->progressImg.Get(), 1.f, kSegmentSeconds));
        // Counts only bars really appended, so each call lands at the end of its own row's fill:
        // 0.3 seconds for the first, 0.6 for the second. A skipped row adds no time.
        t += kSegmentSeconds;
        // The call keeps a reference and not a bare pointer, since the row may be destroyed before
        // its turn comes.
        engine::Ref<UINumericalRequire> ref(row);
        m_Sequence.InsertCall(t, [ref] {
            if (UINumericalRequire* r = ref.Get()) r->PlayAniEffect();
        });
    }
    // The first unreached row gets a partial fill after all the full ones; when every row is
    // reached there is nothing left to add.
    if (reached < n)
        if (UINumericalRequire* row = requireList[reached].Get(); row && row->progressImg)
            m_Sequence.Append(platform::Tweens::ImageFill(
                row->progressImg.Get(), PassSource::PartialFill(steps, CE), kSegmentSeconds));
    if (m_Owner) m_Sequence.Target(m_Owner->gameObject());
}

void PassPanel::OpenBuyTips() {
    FormTips::UISound(10003);
    FormWidgets::SetShown(m_W.buyTips, true);
    const auto sums = m_Source.SummedPremium();
    std::vector<engine::GameObject*> cells;
    if (m_W.tipsGrid)
        for (size_t i = 0; i < m_W.tipsGrid->ChildCount(); ++i)
            cells.push_back(m_W.tipsGrid->Child(i));
    // Cells left from an earlier opening are reused and the surplus is hidden: 8 cells for 5 sums
    // hide cells 5 to 7. If there are too few, the loop below clones more.
    for (size_t k = sums.size(); k < cells.size(); ++k)
        FormWidgets::SetShown(cells[k], false);
    while (cells.size() < sums.size() && m_W.tipsReward && m_W.tipsGrid)
        cells.push_back(engine::Clone(*m_W.tipsReward, m_W.tipsGrid, false));
    for (size_t k = 0; k < sums.size() && k < cells.size(); ++k) {
        engine::GameObject* cell = cells[k];
        // Needed for reused cells hidden last time as well as for clones of the hidden template.
        FormWidgets::SetShown(cell, true);
        if (auto* icon = WidgetPart<engine::Image>(cell, {"Icon", WidgetKind::Image}))
            icon->SetSpriteName(m_Source.SumIcon(sums[k].first));
        SetText(WidgetPart<engine::Text>(cell, {"NumText", WidgetKind::Text}),
                "x" + PassSource::AmountText(sums[k].second));
    }
    // Four cells per line with room for two lines, so a ninth sum adds one more line.
    ExtendedPicture(m_W.tipsGrid, int(sums.size()), 2, 4, 0.f, true);
}

void PassPanel::BuySpuerAward() {
    if (m_Source.Unlocked()) return;
    PlatformHelper* helper = PlatformHelper::Instance();
    if (!helper) return;
    // The store answers later, when the form may be gone. The grant therefore goes through the
    // source, which does not belong to the panel, and the panel itself is touched only while the
    // owner still exists.
    engine::Ref<engine::Component> owner = m_Owner;
    const PassSource* source = &m_Source;
    helper->DoIapPurchase(m_Source.product, m_Source.price,
                          [owner, source, this](IapResultType result, const PurchaseInfo&) {
                              if (result != IapResultType::success) return;
                              source->GrantPremium();
                              // The panel lives as long as its owner.
                              if (owner) OnPurchased();
                          });
}

void PassPanel::OnPurchased() {
    FormWidgets::SetShown(m_W.buyTips, false);
    // The rows are read again so that premium rewards freed by the purchase turn claimable at
    // once; this also replays the bars.
    RefreshProgress();
    FormWidgets::SetShown(m_W.button, false);
    UITipsData data;
    data.Name = FormTips::Text("30009");
    data.Msg = FormTips::Text("50502");
    data.btnCount = 1;
    FormTips::Open(UIFormId::UITips, std::make_shared<UITipsData>(data));
}

float PassPanel::ExtendedHeight(float parentHeight, float cellHeight, float spacing, int childCount,
                                int minCount, int rowCount, float offsetY) {
    float height = parentHeight;
    // minCount is the number of lines that fit and rowCount the number of cells per line. Beyond
    // that, each started line adds a cell height plus spacing: 9 cells with 2 lines of 4 leave 1
    // over, and ceil(1/4) = 1 extra line. The offset is added in either case.
    const int fits = minCount * rowCount;
    if (childCount > fits && rowCount > 0)
        height += (cellHeight + spacing) * std::ceil(float(childCount - fits) / float(rowCount));
    return height + offsetY;
}

void PassPanel::ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount,
                                float offsetY, bool fromTop) {
    if (!grid) return;
    auto* rect = grid->Get<engine::RectTransform>();
    auto* parent = grid->parent() ? grid->parent()->Get<engine::RectTransform>() : nullptr;
    if (!rect || !parent) return;
    const auto* layout = grid->Get<engine::GridLayout>();
    // Without a grid layout both sizes are 0, so the height is just the parent's plus the offset.
    const float cell = layout ? layout->cellSize.y : 0.f, spacing = layout ? layout->spacing.y : 0.f;
    const float height =
        ExtendedHeight(parent->Size().y, cell, spacing, childCount, minCount, rowCount, offsetY);
    // The grid grows away from the edge it is pinned to: downwards from the top for the buy tips,
    // upwards from the bottom for the pass rows.
    rect->PinToParentEdge(fromTop ? engine::RectEdge::Top : engine::RectEdge::Bottom, 0.f, height);
}

} // namespace Moru
