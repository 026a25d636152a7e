/*
 * Fills, shows and clears a button dialog, with the behaviour in a template so that forms with
 * different argument types can share it. OnInit finds the labels and layouts and hooks the
 * buttons; OnOpen copies the open argument into members and labels; a click closes the form and
 * then runs the stored callback; OnClose puts the members back to their defaults. The mode number
 * ties the argument to the layouts, as it picks a child of the "Modes" object. OnInit must come
 * before OnOpen, since without it the label and layout lists are empty and there is nothing to
 * write to.
 */
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Base.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// A dialog button's callback; it is handed the dialog's user data.
using DialogCallback = std::function<void(const std::string& userData)>;

// What a dialog shows: the button layout (1-based), texts, whether the game pauses
// while it is open, and the three buttons with their callbacks.
struct DialogParams {
    // Matched against the child order under "Modes": 1 shows the first layout. The default 0
    // matches none, so an opener sets 1 or more to get buttons.
    int Mode = 0;
    std::string Title;
    std::string Message;
    bool PauseGame = false;
    // An empty button text means the dictionary's default label, not a blank button; the same
    // holds for CancelText and OtherText.
    std::string ConfirmText;
    // May be left empty: the button then just closes the dialog.
    DialogCallback OnClickConfirm;
    std::string CancelText;
    DialogCallback OnClickCancel;
    std::string OtherText;
    DialogCallback OnClickOther;
    std::string UserData;
    // Lets a derived argument type be destroyed through a pointer to this one. It also stops the
    // struct from being an aggregate, so fields are assigned one by one.
    virtual ~DialogParams() = default;
};

// clang-format off
#define MORU_DIALOG_FORM_BASE_WIDGETS(W)                                                                     \
    W(kTitleText, "TitleText", Text)                                                                         \
    W(kMessageText, "MessageText", Text)                                                                     \
    W(kModes, "Modes", Object)                                                                               \
    W(kMode1Confirm, "Modes/Mode1/ConfirmButton", Button)                                                    \
    W(kMode1ConfirmText, "Modes/Mode1/ConfirmButton/ConfirmText", Text)                                      \
    W(kMode2Confirm, "Modes/Mode2/ConfirmButton", Button)                                                    \
    W(kMode2ConfirmText, "Modes/Mode2/ConfirmButton/ConfirmText", Text)                                      \
    W(kMode2Cancel, "Modes/Mode2/CancelButton", Button)                                                      \
    W(kMode2CancelText, "Modes/Mode2/CancelButton/CancelText", Text)                                         \
    W(kMode3Confirm, "Modes/Mode3/ConfirmButton", Button)                                                    \
    W(kMode3ConfirmText, "Modes/Mode3/ConfirmButton/ConfirmText", Text)                                      \
    W(kMode3Cancel, "Modes/Mode3/CancelButton", Button)                                                      \
    W(kMode3CancelText, "Modes/Mode3/CancelButton/CancelText", Text)                                         \
    W(kMode3Other, "Modes/Mode3/OtherButton", Button)                                                        \
    W(kMode3OtherText, "Modes/Mode3/OtherButton/OtherText", Text)
// clang-format on

// The dialog behaviour shared by the dialog form and the common tip: one layout object
// per mode under "Modes" (mode 1 first), a title, a message and the buttons of every
// layout ("ConfirmButton", "CancelButton", "OtherButton", each with its label).
// TParams is the open argument, handed over as std::shared_ptr<TParams>.
template <class Derived, class TParams> class DialogFormBase : public engine::ComponentT<Derived, UGuiForm> {
public:
    // Derived forms inherit WidgetPaths() from here, which is what RegisterForm reads. OnInit
    // looks up just the title, message and "Modes" rows by path; buttons and their labels are
    // found by object name, so renaming one of those objects in the template cuts it off from its
    // click or text.
    MORU_FORM_WIDGETS(MORU_DIALOG_FORM_BASE_WIDGETS);

    int DialogMode() const { return m_DialogMode; }
    bool PauseGame() const { return m_PauseGame; }
    const std::string& UserData() const { return m_UserData; }
    const std::vector<engine::Ref<engine::GameObject>>& ModeObjects() const { return m_ModeObjects; }

    void OnConfirmButtonClick() { Click(m_OnClickConfirm); }
    void OnCancelButtonClick() { Click(m_OnClickCancel); }
    void OnOtherButtonClick() { Click(m_OnClickOther); }

    void OnInit(const framework::UserData& userData) override {
        UGuiForm::OnInit(userData);
        // The this-> is required: the base class depends on a template parameter, so a bare Widget
        // would not be looked up in it.
        m_TitleText = this->Widget(kTitleText);
        m_MessageText = this->Widget(kMessageText);
        m_ModeObjects.clear();
        m_ConfirmTexts.clear();
        m_CancelTexts.clear();
        m_OtherTexts.clear();
        engine::GameObject* modes = this->Widget(kModes);
        if (!modes) return;
        // Child order is the mode number: child 0 becomes mode 1, child 1 mode 2. Reordering the
        // children in the template changes which layout a mode shows.
        for (size_t i = 0; i < modes->ChildCount(); ++i)
            m_ModeObjects.push_back(modes->Child(i));
        // Labels of all layouts are gathered by name, so a text is written to every layout,
        // whichever is active. With the layouts the widget table lists, this gives three confirm
        // labels, two cancel labels and one other label.
        for (engine::Text* label : modes->FindAllInChildren<engine::Text>(true)) {
            const std::string& name = label->gameObject()->name();
            if (name == "ConfirmText") m_ConfirmTexts.push_back(label);
            if (name == "CancelText") m_CancelTexts.push_back(label);
            if (name == "OtherText") m_OtherTexts.push_back(label);
        }
        for (engine::Button* button : modes->FindAllInChildren<engine::Button>(true)) {
            const std::string& name = button->gameObject()->name();
            // The same button in each layout runs the same handler, so a callback does not depend
            // on the mode. The lambdas capture this, so a click is valid only while the form
            // component lives.
            if (name == "ConfirmButton") button->OnClick().Add([this] { OnConfirmButtonClick(); });
            if (name == "CancelButton") button->OnClick().Add([this] { OnCancelButtonClick(); });
            if (name == "OtherButton") button->OnClick().Add([this] { OnOtherButtonClick(); });
        }
        ResetButtonTexts();
    }

    void OnOpen(const framework::UserData& userData) override {
        UGuiForm::OnOpen(userData);
        if (!userData.has_value()) return;
        // any_cast matches the exact stored type, so a shared_ptr to a class derived from TParams
        // is refused too; the opener has to convert it to shared_ptr<TParams> before putting it in
        // the user data. A null pointer of the right type is refused as well.
        const auto* params = std::any_cast<std::shared_ptr<TParams>>(&userData);
        if (!params || !*params) {
            engine::Log::Error(this->TypeName() + ": the open argument is not this form's data");
            return;
        }
        const TParams& p = **params;
        m_DialogMode = p.Mode;
        RefreshDialogMode();
        if (m_TitleText) m_TitleText->SetText(p.Title);
        if (m_MessageText) m_MessageText->SetText(p.Message);
        // Stored before RefreshPauseGame, which reads it, and kept until OnClose, which uses it to
        // decide whether to resume.
        m_PauseGame = p.PauseGame;
        RefreshPauseGame();
        m_UserData = p.UserData;
        SetTexts(m_ConfirmTexts, p.ConfirmText, "Dialog.ConfirmButton");
        SetTexts(m_CancelTexts, p.CancelText, "Dialog.CancelButton");
        SetTexts(m_OtherTexts, p.OtherText, "Dialog.OtherButton");
        m_OnClickConfirm = p.OnClickConfirm;
        m_OnClickCancel = p.OnClickCancel;
        m_OnClickOther = p.OnClickOther;
    }

    void OnClose(bool isShutdown, const framework::UserData& userData) override {
        // Has to run before m_PauseGame is cleared below, as only a dialog that paused the game
        // resumes it.
        if (m_PauseGame)
            if (auto* base = framework::Svc<framework::Base>()) base->Resume();
        m_DialogMode = 1;
        if (m_TitleText) m_TitleText->SetText({});
        if (m_MessageText) m_MessageText->SetText({});
        m_PauseGame = false;
        m_UserData.clear();
        ResetButtonTexts();
        // Dropping the callbacks frees what they captured and keeps a later open without data from
        // running them.
        m_OnClickConfirm = nullptr;
        m_OnClickCancel = nullptr;
        m_OnClickOther = nullptr;
        UGuiForm::OnClose(isShutdown, userData);
    }

protected:
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_MessageText;
    std::vector<engine::Ref<engine::GameObject>> m_ModeObjects;
    std::vector<engine::Ref<engine::Text>> m_ConfirmTexts;
    std::vector<engine::Ref<engine::Text>> m_CancelTexts;
    std::vector<engine::Ref<engine::Text>> m_OtherTexts;
    int m_DialogMode = 1;
    bool m_PauseGame = false;
    std::string m_UserData;
    DialogCallback m_OnClickConfirm;
    DialogCallback m_OnClickCancel;
    DialogCallback m_OnClickOther;

private:
    // The button's callback is taken before the close starts, which clears it.
    void Click(const DialogCallback& callback) {
        // The parameter refers to one of the members that OnClose sets to null, hence the copy;
        // the user data is copied for the same reason, as OnClose clears that too.
        DialogCallback call = callback;
        std::string userData = m_UserData;
        this->Close();
        if (call) call(userData);
    }
    void RefreshDialogMode() {
        // The loop counts modes from 1 while the list counts from 0. With three layouts and
        // m_DialogMode 2, only m_ModeObjects[1] is active; a mode outside 1 to 3 hides all three.
        for (size_t i = 1; i <= m_ModeObjects.size(); ++i)
            if (auto* mode = m_ModeObjects[i - 1].Get()) mode->SetActive(int(i) == m_DialogMode);
    }
    void RefreshPauseGame() {
        // This only pauses; the matching Resume is in OnClose.
        if (!m_PauseGame) return;
        if (auto* base = framework::Svc<framework::Base>()) base->Pause();
    }
    static std::string Dictionary(const std::string& key) {
        auto* dictionary = framework::Svc<framework::Localization>();
        return dictionary ? dictionary->GetString(key) : key;
    }
    static void SetTexts(const std::vector<engine::Ref<engine::Text>>& labels, const std::string& text,
                         const std::string& defaultKey) {
        // An empty text is replaced by the dictionary's text for the default key; a given text is
        // shown as it is, without a lookup.
        const std::string shown = text.empty() ? Dictionary(defaultKey) : text;
        for (const auto& label : labels)
            if (label) label->SetText(shown);
    }
    void ResetButtonTexts() {
        SetTexts(m_ConfirmTexts, {}, "Dialog.ConfirmButton");
        SetTexts(m_CancelTexts, {}, "Dialog.CancelButton");
        SetTexts(m_OtherTexts, {}, "Dialog.OtherButton");
    }
};

// The yes/no dialog that UIExtension::OpenDialog opens (form DialogForm).
class DialogForm : public DialogFormBase<DialogForm, DialogParams> {};

} // namespace Moru
