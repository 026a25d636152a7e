// The step actions on forms, game flow, rewards and waits.
#include <algorithm>

#include "core/AsciiText.h"
#include "core/CommonUtils.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "events/FightEvents.h"
#include "framework/AssetEvents.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "meta/guide/GuideBaseAction.h"
#include "meta/guide/GuideCompoment.h"
#include "colony/ui/MainForms.h"
#include "colony/ui/UIQueenLayEggs.h"
#include "battles/HuntingFightSystem.h"
#include "battles/occupy/UIOccupy.h"
#include "platform/Tween.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/AssetUtility.h"
#include "shell/ShellPorts.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"
#include "shell/forms/UIExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

// Declared outside the unnamed namespace below on purpose: inside it, this would name a different
// function, local to this source file, and the call at the end of RegisterGuideActions would not
// link.
void RegisterGuideWorldActions();

namespace {

using CallBack = GuideBaseAction::CallBack;

// A form named by a cell: its id, or none (logged) for a name that names no form.
std::optional<UIFormId> GuideFormId(const GuideJson& j, const char* key = "UIFormId") {
    auto name = j.Text(key);
    // A missing or empty cell counts as "no form" and is not logged here; only a name that is
    // present but unknown is.
    if (!name || name->empty()) return std::nullopt;
    auto id = EnumFromName<UIFormId>(*name);
    if (!id) engine::Log::Error("guide: " + j.Where() + " names no form " + *name);
    return id;
}

// False also when there is no UI service, so callers that go on after a false still have to check
// the service themselves.
bool GuideFormOpen(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    return ui && UIExtension::HasUIForm(*ui, int(id));
}

// Returns the base type. Callers that need a certain form use dynamic_cast, which turns both a
// null and a form of another type into null.
framework::UIFormLogic* GuideForm(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    return ui ? UIExtension::GetUIForm(*ui, id) : nullptr;
}

// The common shape: do the work at the start, complete after 1.5 frames.
template <class Self> class GuideInstantAction : public GuideBaseAction {
public:
    // Run is found through the derived type at compile time, so it needs no virtual method.
    // FinishLater follows however Run returns, so a bad cell or an absent service costs the step
    // its effect but never stalls the guide. A Run must therefore not finish the step itself.
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        static_cast<Self*>(this)->Run(j, p);
        FinishLater();
    }
};

// Leaves a form that is already open alone, unlike OpenGameEntryUIAction, which asks for it either
// way.
class OpenUIAction : public GuideInstantAction<OpenUIAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        auto id = GuideFormId(j);
        if (!id || GuideFormOpen(*id)) return;
        if (auto* ui = framework::Svc<framework::UIService>()) UIExtension::OpenUIForm(*ui, *id);
        if (GameUIMgr* mgr = GameUIMgr::Instance()) mgr->OpenUI(*id);
    }
};

class OpenGameEntryUIAction : public GuideInstantAction<OpenGameEntryUIAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        auto id = GuideFormId(j);
        if (!id) return;
        if (auto* ui = framework::Svc<framework::UIService>()) UIExtension::OpenUIForm(*ui, *id);
    }
};

class OpenUIArrangeAction : public GuideInstantAction<OpenUIArrangeAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        auto nest = j.Int("NestPosId");
        // Tests whether the value is present, not whether it is zero, so a NestPosId of 0 is
        // passed on. Returning here leaves only Run; the step still completes through the base
        // class.
        if (!nest) return j.Bad("NestPosId");
        if (GuideFormOpen(UIFormId::UISpecialAntArrange)) return;
        if (GameUIMgr* mgr = GameUIMgr::Instance()) mgr->OpenUISpecialAntArrange(*nest);
    }
};

class CloseUIAction : public GuideInstantAction<CloseUIAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        auto id = GuideFormId(j);
        if (!id) return;
        // A form that cannot be found is simply not closed, and the step goes on.
        if (framework::UIFormLogic* form = GuideForm(*id))
            if (GameUIMgr* mgr = GameUIMgr::Instance()) mgr->CloseUI(form);
    }
};

class CloseGroupUIAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        // Kept in a member because the delayed call below runs after ActionStart has returned,
        // when its locals are gone.
        m_Group = j.Text("GroupName").value_or("");
        // Two frames, then at once: the group's forms may still be opening.
        After(2.f, [this] {
            // Without a group name nothing is closed, but the step still finishes.
            if (!m_Group.empty())
                if (GameUIMgr* mgr = GameUIMgr::Instance())
                    mgr->CloseAllOfGroup(m_Group, UIFormId::Undefined);
            ActionFinish();
        });
    }

private:
    std::string m_Group;
};

// Shows a tip and completes when its confirm callback runs, so the length of the step is up to the
// player. A buff, if the step gives one, is also added at that moment and not when the tip opens.
class PopupTipAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        auto* loc = framework::Svc<framework::Localization>();
        // Treats the cell as a localization key. Without the localization service the key itself
        // is shown, so the tip still opens with some text.
        auto text = [&](const char* key) {
            const std::string k = j.Text(key).value_or("");
            return loc ? loc->GetString(k) : k;
        };
        // The tip data is shared with the form through UserData, so it outlives this call. The
        // reference only shortens the lines that fill it in.
        auto tips = std::make_shared<UITipsData>();
        UITipsData& data = *tips;
        // ConfirmEvt is the one way from an open tip to ActionFinish, so a tip closed by other
        // means would leave the step waiting.
        data.isCanClose = false;
        data.Name = text("title");
        data.Msg = text("message");
        data.ConfirmText = text("confirmText");
        data.btnCount = j.Int("mode").value_or(1);
        m_RewardType = j.Text("rewardType").value_or("");
        // Read now but checked only on confirm, since other reward types do not need it.
        m_BuffType = j.Enum<BuffType>("buffType");
        m_CD = j.Int("CD").value_or(0);
        m_Data = j.Text("data").value_or("");
        // The callback runs long after this method returns. Holding a shared pointer keeps the
        // action, and the members the callback reads, alive until then.
        auto self = shared_from_this();
        data.ConfirmEvt = [self, this] {
            // With any other rewardType the tip only informs: confirming it adds nothing and
            // finishes the step.
            if (m_RewardType == "buff") {
                if (m_BuffType)
                    SaveBuffMgr::Instance().AddBuff(*m_BuffType, m_CD, m_Data, false);
                else
                    engine::Log::Error("guide: a buff tip names no buff type");
            }
            ActionFinish();
        };
        auto* ui = framework::Svc<framework::UIService>();
        // If the tip did not open, nobody can confirm it, so the step has to complete from here or
        // the guide would stop.
        if (!ui || !UIExtension::OpenUIForm(*ui, UIFormId::UITips, framework::UserData(tips))) {
            engine::Log::Error("guide: " + p.where + " could not open the tip; the step goes on");
            FinishLater();
        }
    }

private:
    std::string m_RewardType;
    std::optional<BuffType> m_BuffType;
    int m_CD = 0;
    std::string m_Data;
};

class RewardAwardAction : public GuideInstantAction<RewardAwardAction> {
public:
    bool PaysRewards() const override { return true; }
    void Run(const GuideJson& j, const GuideParam& p) {
        // A step that is run again after it has paid gives nothing the second time, but still
        // completes as usual.
        if (p.paidBefore) return;
        auto type = j.Int("AwardType");
        auto num = j.Text("Num");
        // Both values are required, and the first one missing is named: with both absent, that is
        // AwardType. Num stays text here, while RewardItemAction reads it as an integer.
        if (!type || !num) return j.Bad(!type ? "AwardType" : "Num");
        Port<IAwardMgr>::Get().PutAward(static_cast<AwardType>(*type), *num);
    }
};

class RewardItemAction : public GuideInstantAction<RewardItemAction> {
public:
    bool PaysRewards() const override { return true; }
    void Run(const GuideJson& j, const GuideParam& p) {
        if (p.paidBefore) return;
        auto id = j.Int("ItemId");
        auto num = j.Int("Num");
        if (!id || !num) return j.Bad(!id ? "ItemId" : "Num");
        // An ItemId of 0 is accepted as "no item": nothing is added, and it is not treated as a
        // bad cell.
        if (*id != 0) SaveBagMgr::Instance().AddItem(*id, *num, true);
    }
};

class UnlockSystemAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        const bool ani = j.Bool("isAni").value_or(false);
        const std::string types = j.Text("type").value_or("");
        const float duration = j.Float("duration").value_or(0.f);
        SystemMgr* systems = SystemMgr::Existing();
        std::vector<std::string> names;
        // With the animation the whole cell is a single feature name. Without it the cell is a
        // list, so "A | B" gives the two names A and B, trimmed of spaces.
        if (ani)
            names.push_back(types);
        else
            for (std::string_view t : Ascii::Split(types, "|", false))
                names.emplace_back(Ascii::Trim(t));
        for (const std::string& name : names) {
            auto type = EnumFromName<SystemType>(name);
            if (!type) {
                engine::Log::Error("guide: " + p.where + " names no feature " + name);
                // One unknown name is skipped and the remaining names are still unlocked.
                continue;
            }
            if (systems) systems->UnlockSystem(*type, ani);
        }
        // Turns the usual deferral from frames into seconds, so it can be compared with duration.
        // If kDeferFrames is 1.5 and a frame takes 0.02 seconds, the floor is 0.03: a duration of
        // 0 waits 0.03 seconds and a duration of 2 waits 2.
        const float frames = kDeferFrames * engine::Time::dt;
        AfterSeconds(std::max(duration, frames), [this] { ActionFinish(); });
    }
};

// Null when there is no manager, when the main form is not there or when it is of another type.
// Callers treat all three alike and do nothing.
UIMainLow* GuideMainLow() {
    GameUIMgr* mgr = GameUIMgr::Instance();
    return mgr ? dynamic_cast<UIMainLow*>(mgr->uiMainLow.Get()) : nullptr;
}

class SetMainTaskAction : public GuideInstantAction<SetMainTaskAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        auto id = j.Int("taskId");
        if (!id) return j.Bad("taskId");
        if (UIMainLow* low = GuideMainLow()) low->SetFirstTask(*id);
    }
};

// Looks the button up by root tag and child path each time, so no pointer is kept that could
// outlive its form. The same error is logged whether the node is missing or has no Button on it.
void GuideEnableButton(const std::string& tag, const std::string& path, bool on) {
    engine::Transform* t = CommonUtils::GetTarget(tag, path);
    engine::Button* button = t ? t->gameObject()->Get<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("找不到目标");
        return;
    }
    button->SetEnabled(on);
}

class ActiveTaskButtonAction : public GuideInstantAction<ActiveTaskButtonAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        // The path spells out the names of live nodes, "(Clone)" included, so renaming a node in
        // that form ends in the error above. A step without isActive enables the button.
        GuideEnableButton("RootUI", "UI Group - Default/UIMainLow(Clone)/TaskMgr/OpenTask/Button02",
                          j.Bool("isActive").value_or(true));
    }
};

class ActiveButtonAction : public GuideInstantAction<ActiveButtonAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        GuideEnableButton(j.Text("rootTag").value_or(""), j.Text("childPath").value_or(""),
                          j.Bool("isActive").value_or(true));
    }
};

class SetUIMainAction : public GuideInstantAction<SetUIMainAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        const std::string type = j.Text("type").value_or("");
        UIMainLow* low = GuideMainLow();
        UIRightPanel* panel = low ? low->rightPanel.Get() : nullptr;
        if (!panel) return;
        // Any other type, a missing one included, leaves the menu as it is.
        if (type == "openExpand")
            panel->SetExpandMenu(true);
        else if (type == "closeExpand")
            panel->SetExpandMenu(false);
    }
};

class UIQueenHideBtnAction : public GuideInstantAction<UIQueenHideBtnAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        // When the form is not open the cast gives null, and the step completes without touching
        // it.
        if (auto* form = dynamic_cast<UIQueenLayEggs*>(GuideForm(UIFormId::UIQueenLayEggs)))
            form->ShowBtn(j.Bool("Show").value_or(true));
    }
};

class SoundPlayAction : public GuideInstantAction<SoundPlayAction> {
public:
    void Run(const GuideJson& j, const GuideParam&) {
        const int id = j.Int("SoundId").value_or(0);
        // 0 stands for no sound, and a missing SoundId is read as 0 too.
        if (id == 0) return;
        if (auto* sound = framework::Svc<framework::SoundService>())
            SoundExtension::PlaySound(*sound, id, static_cast<EntityMoru*>(nullptr));
    }
};

// Runs a fade on the screen image and completes when the whole sequence has ended, waits included,
// so the next step does not start halfway through.
class ScreenFadeAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        engine::Image* image = p.image.Get();
        if (!image) {
            engine::Log::Error("guide: " + p.where + " has no screen image to fade");
            return FinishLater();
        }
        const int type = j.Int("type").value_or(0);
        // Despite its name this is used as a time: it goes where SetBackGroundAction passes its
        // duration, so a larger value makes a slower fade.
        const float speed = j.Float("fadeSpeed").value_or(0.f);
        const float endAlpha = j.Float("endAlpha").value_or(0.f);
        const float delay = j.Float("betweenDelay").value_or(0.f);
        auto seq = platform::Tweens::Sequence();
        // Type 0 starts from whatever colour the image has now. The other types first jump to
        // opaque black.
        if (type != 0) image->color = {0.f, 0.f, 0.f, 1.f};
        if (type == 0 || type == 1) {
            // Type 1 with fadeSpeed 0.5, endAlpha 0 and betweenDelay 1 starts black, is clear
            // after 0.5 seconds, waits 1 more and completes at 1.5.
            seq.Append(platform::Tweens::ImageAlpha(image, endAlpha, speed)).AppendWait(delay);
        } else {
            seq.Append(platform::Tweens::ImageAlpha(image, 1.f, speed))
                .AppendWait(delay)
                .Append(platform::Tweens::ImageAlpha(image, endAlpha, speed));
        }
        auto self = shared_from_this();
        // The sequence ends after this method has returned, so the callback owns a reference to
        // the action.
        seq.OnComplete([self] { self->ActionFinish(); });
    }
};

class SetBackGroundAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        engine::Image* image = p.image.Get();
        if (!image) {
            engine::Log::Error("guide: " + p.where + " has no screen image");
            return FinishLater();
        }
        const float duration = j.Float("fadeDuration").value_or(0.f);
        const float alpha = j.Float("alpha").value_or(0.f);
        // Takes effect at once, before any fade, so whether the image catches touches does not
        // wait for the alpha. A missing cell turns it off.
        image->hitTarget = j.Int("raycastTarget").value_or(0) != 0;
        // The fade changes only the alpha and keeps the image's colour, while the immediate branch
        // below also sets it to black. Very short fades are raised to 0.02 seconds, so 0.005
        // becomes 0.02; 0 or less skips the fade.
        if (duration > 0.f) {
            auto self = shared_from_this();
            platform::Tweens::ImageAlpha(image, alpha, std::max(duration, 0.02f)).OnComplete([self] {
                self->ActionFinish();
            });
            return;
        }
        image->color = {0.f, 0.f, 0.f, alpha};
        FinishLater();
    }
};

class SetScrollValueAction : public GuideInstantAction<SetScrollValueAction> {
public:
    // Read and kept: nothing in the game scrolls by it.
    void Run(const GuideJson& j, const GuideParam&) {
        scrollValue = j.Float("scrollValue").value_or(0.f);
        type = j.Text("type").value_or("");
    }
    float scrollValue = 0.f;
    std::string type;
};

class SetInvadeAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        enable = j.Int("enable").value_or(0);
        After(10.f, [this] { ActionFinish(); });
    }
    int enable = 0;
};

class SetHuntAction : public GuideInstantAction<SetHuntAction> {
public:
    // Not 0 resumes the soldiers' hunt of the home map, 0 stops it; away from home there
    // is no hunt to switch.
    void Run(const GuideJson& j, const GuideParam&) {
        // A missing cell is read as 0 and therefore stops the hunt.
        enable = j.Int("enable").value_or(0);
        HuntingFightSystem* hunt = HuntingFightSystem::instance();
        if (!hunt) return;
        if (enable != 0)
            hunt->Continue();
        else
            hunt->StopHunt();
    }
    int enable = 0;
};

// Marks the listed heroes for the fight list. It only sets flags, so a hero marked earlier and not
// listed here stays marked.
class AutoCheckArrangeAction : public GuideInstantAction<AutoCheckArrangeAction> {
public:
    void Run(const GuideJson& j, const GuideParam& p) {
        // Named: the pieces are views into it, and a range-for ends a temporary before its body.
        const std::string ids = j.Text("HeroIds").value_or("");
        for (std::string_view part : Ascii::Split(ids, "|", false)) {
            int id = 0;
            // A piece that is no number is logged and skipped. "12|x| 7" marks heroes 12 and 7 and
            // logs one error.
            if (!TryParseInt(Ascii::Trim(part), id)) {
                engine::Log::Error("guide: " + p.where + " has a bad hero id");
                continue;
            }
            // An id for which no hero is found is passed over without a message.
            if (auto hero = SaveSpecialAntMgr::Instance().GetSpecialAntById(id)) hero->isFightLst = true;
        }
    }
};

class WaitAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        const float frames = kDeferFrames * engine::Time::dt;
        // A missing, zero or very short duration is raised to the usual deferral, so the step
        // never completes inside its own start.
        AfterSeconds(std::max(j.Float("duration").value_or(0.f), frames), [this] { ActionFinish(); });
    }
};

// Waits until a form is really showing, asking for it again now and then. Arm and Check call each
// other in turn: every check either finishes, stops after a cancel or arms exactly one more.
class WaitOpenUIAction : public GuideBaseAction {
public:
    // Real seconds between two requests for a form that does not show.
    static constexpr double kRequestAgain = 3.5;

    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        m_Form = GuideFormId(j);
        // Without a valid form there is nothing to wait for, so the step completes instead of
        // waiting forever.
        if (!m_Form) return FinishLater();
        // Counting from the start gives the form time to appear by itself: the first request is
        // made only once 3.5 seconds have passed.
        m_Noted = engine::Time::realSinceStart;
        Arm();
    }

    // Once the guide form has closed, the form is no longer asked for.
    void Cancel() override { m_Cancelled = true; }

private:
    void Arm() {
        After(5.f, [this] { Check(); });
    }
    void Check() {
        // A check may still be pending when Cancel is called. Returning here neither finishes the
        // step nor arms another check, which ends the chain.
        if (m_Cancelled) return;
        framework::UIFormLogic* form = GuideForm(*m_Form);
        // A form can exist while it is hidden, so its object has to be active in the tree as well.
        if (form && form->gameObject()->IsActiveInTree()) return ActionFinish();
        // Checks are counted in frames but requests in real seconds, so the frame rate does not
        // change how often the form is asked for. After a request at 10.0, the next comes at the
        // first check later than 13.5.
        if (engine::Time::realSinceStart - m_Noted > kRequestAgain) {
            m_Noted = engine::Time::realSinceStart;
            if (GameUIMgr* mgr = GameUIMgr::Instance()) mgr->OpenUI(*m_Form, framework::UserData(false));
        }
        Arm();
    }
    std::optional<UIFormId> m_Form;
    double m_Noted = 0.0;
    bool m_Cancelled = false;
};

class WaitOccupyLoadAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam&) override {
        callBack = std::move(cb);
        // Deferred like every other action, so the step is set up before it moves on.
        if (!GuideFormOpen(UIFormId::UIOccupy)) return FinishLater();
        // The loop holds the action alive through self. Stopping the timer, here or in Cancel, is
        // what ends that.
        auto self = shared_from_this();
        m_Timer = TimerTool::OpenLoop(0.5f, -1, [self, this] {
            auto* occupy = dynamic_cast<UIOccupy*>(GuideForm(UIFormId::UIOccupy));
            // Only a form that is there and still loading keeps the step waiting. If it has been
            // closed meanwhile, the cast gives null and the step completes.
            if (occupy && !occupy->isAlreadyLoad) return;
            // Stopped before finishing, so the loop cannot complete the same step a second time.
            if (auto* t = m_Timer.Get()) t->Stop();
            ActionFinish();
        });
    }

    void Cancel() override {
        if (auto* t = m_Timer.Get()) t->Stop();
    }

private:
    engine::Ref<TimerTool> m_Timer;
};

// Waits for a fight won by the expected camp. It listens to events and does not poll, so a fight
// that ended before the step began does not count.
class WaitFightFinishAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        engine::Log::Debug(">>>>>>start WaitFightFinishAction");
        // Compared as text with the enum's own name, so the cell has to spell that name exactly.
        m_Expected = j.Text("winCompType").value_or("");
        auto self = shared_from_this();
        m_Sub.Subscribe<FightFinishEventArgs>([self, this](FightFinishEventArgs& e) {
            const std::string won(EnumName(e.winCampType));
            engine::Log::Debug(Format("wincamptype:{0}  mywincomptype:{1}", won, m_Expected));
            // A win by another camp keeps the subscription, and the step goes on waiting for a
            // later fight.
            if (won != m_Expected) return;
            // Unsubscribed first, so that a further fight cannot finish the step again while the
            // next one is running.
            m_Sub.Unsubscribe();
            ActionFinish();
        });
    }

    void Cancel() override { m_Sub.Unsubscribe(); }

private:
    std::string m_Expected;
    EventSubscription m_Sub;
};

class WaitInvadeWithdrawAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        auto self = shared_from_this();
        // Any withdrawal counts, since the event's contents are not looked at. The step completes
        // a little later and not inside the event, unlike the fight and scene waits.
        m_Sub.Subscribe<InvadeWithdrawEventArgs>([self, this](InvadeWithdrawEventArgs&) {
            m_Sub.Unsubscribe();
            FinishLater();
        });
    }

    void Cancel() override { m_Sub.Unsubscribe(); }

private:
    EventSubscription m_Sub;
};

class WaitSceneUnLoadFinishAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        m_Scene = j.Text("sceneName").value_or("");
        auto self = shared_from_this();
        m_Sub.Subscribe<framework::UnloadSceneSuccessEventArgs>(
            [self, this](framework::UnloadSceneSuccessEventArgs& e) {
                engine::Log::Debug(">>>>>>>>>>>unloadScene:" + e.assetName);
                // Only the event's name is reduced by BareName. The step's sceneName is compared
                // as written, so it has to be a bare name already.
                if (AssetUtility::BareName(e.assetName) != m_Scene) return;
                m_Sub.Unsubscribe();
                ActionFinish();
            });
    }

    void Cancel() override { m_Sub.Unsubscribe(); }

private:
    std::string m_Scene;
    EventSubscription m_Sub;
};

class WaitEntityLoadAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        m_Tag = j.Text("rootTag").value_or("");
        m_Path = j.Text("path").value_or("");
        auto self = shared_from_this();
        // Polls about once a frame, with the interval taken once at the start. The floor of 0.001
        // keeps it above zero when the frame time is 0.
        m_Timer = TimerTool::OpenLoop(std::max(engine::Time::dt, 0.001f), -1, [self, this] {
            // Both the tagged root and the child under it have to exist. The root is tested first,
            // so the path is looked up only when there is something to search. If the target never
            // appears, only Cancel ends the wait.
            if (!engine::Query::FindByTag(m_Tag) || !CommonUtils::GetTarget(m_Tag, m_Path)) return;
            if (auto* t = m_Timer.Get()) t->Stop();
            ActionFinish();
        });
    }

    void Cancel() override {
        if (auto* t = m_Timer.Get()) t->Stop();
    }

private:
    std::string m_Tag, m_Path;
    engine::Ref<TimerTool> m_Timer;
};

} // namespace

// Ties each action class to the text it is looked up by. The two are linked only here: renaming a
// class does not change its key, and a new action in this source file needs a line of its own. The
// world actions are added to the same set by the last call.
void RegisterGuideActions() {
    auto& r = GuideBaseAction::Registry();
    r.Register<OpenUIAction>("OpenUIAction");
    r.Register<OpenGameEntryUIAction>("OpenGameEntryUIAction");
    r.Register<OpenUIArrangeAction>("OpenUIArrangeAction");
    r.Register<CloseUIAction>("CloseUIAction");
    r.Register<CloseGroupUIAction>("CloseGroupUIAction");
    r.Register<PopupTipAction>("PopupTipAction");
    r.Register<RewardAwardAction>("RewardAwardAction");
    r.Register<RewardItemAction>("RewardItemAction");
    r.Register<UnlockSystemAction>("UnlockSystemAction");
    r.Register<SetMainTaskAction>("SetMainTaskAction");
    r.Register<ActiveTaskButtonAction>("ActiveTaskButtonAction");
    r.Register<ActiveButtonAction>("ActiveButtonAction");
    r.Register<SetUIMainAction>("SetUIMainAction");
    r.Register<UIQueenHideBtnAction>("UIQueenHideBtnAction");
    r.Register<SoundPlayAction>("SoundPlayAction");
    r.Register<ScreenFadeAction>("ScreenFadeAction");
    r.Register<SetBackGroundAction>("SetBackGroundAction");
    r.Register<SetScrollValueAction>("SetScrollValueAction");
    r.Register<SetInvadeAction>("SetInvadeAction");
    r.Register<SetHuntAction>("SetHuntAction");
    r.Register<AutoCheckArrangeAction>("AutoCheckArrangeAction");
    r.Register<WaitAction>("WaitAction");
    r.Register<WaitOpenUIAction>("WaitOpenUIAction");
    r.Register<WaitOccupyLoadAction>("WaitOccupyLoadAction");
    r.Register<WaitFightFinishAction>("WaitFightFinishAction");
    r.Register<WaitInvadeWithdrawAction>("WaitInvadeWithdrawAction");
    r.Register<WaitSceneUnLoadFinishAction>("WaitSceneUnLoadFinishAction");
    r.Register<WaitEntityLoadAction>("WaitEntityLoadAction");
    RegisterGuideWorldActions();
}

} // namespace Moru
