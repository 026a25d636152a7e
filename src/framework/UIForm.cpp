/*
 * Keeps the top-first list of forms in a UI group and turns its order into hook calls. AddOnTop,
 * Remove and MoveToTop only edit the list; a Refresh must follow to bring depth, pause and cover
 * up to date and tell each form's logic what changed. SetDepth and SetPause refresh by themselves
 * when the value differs.
 */
#include "framework/UIForm.h"

#include <algorithm>

#include "engine/NestedScratch.h"

namespace framework {

void UIFormLogic::InternalSetVisible(bool visible) {
    m_Visible = visible;
    if (auto* o = gameObject()) o->SetActive(visible);
}

UIForm* UIGroup::Top() const {
    for (auto& f : m_Forms)
        if (f) return f.Get();
    return nullptr;
}

std::vector<UIForm*> UIGroup::Forms() const {
    std::vector<UIForm*> out;
    for (auto& f : m_Forms)
        if (f) out.push_back(f.Get());
    return out;
}

bool UIGroup::HasUIForm(int serialId) const {
    return GetUIForm(serialId) != nullptr;
}
bool UIGroup::HasUIForm(const std::string& assetName) const {
    return GetUIForm(assetName) != nullptr;
}

// The list is top first, so among several forms of one asset the name lookup below finds the
// topmost.
UIForm* UIGroup::GetUIForm(int serialId) const {
    for (UIForm* f : Forms())
        if (f->SerialId() == serialId) return f;
    return nullptr;
}

UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
    for (UIForm* f : Forms())
        if (f->UIFormAssetName() == assetName) return f;
    return nullptr;
}

UIGroupHelper* UIGroup::Helper() const {
    return m_Root ? m_Root->Get<UIGroupHelper>() : nullptr;
}

void UIGroup::SetDepth(int depth) {
    if (m_Depth == depth) return;
    m_Depth = depth;
    // The helper hears the new group depth before the forms get OnDepthChanged from Refresh.
    if (auto* h = Helper()) h->SetDepth(depth);
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (m_Pause == pause) return;
    m_Pause = pause;
    Refresh();
}

void UIGroup::AddOnTop(UIForm* form) {
    m_Forms.insert(m_Forms.begin(), engine::Ref<UIForm>(form));
}

void UIGroup::Remove(UIForm* form) {
    std::erase_if(m_Forms, [form](const engine::Ref<UIForm>& f) { return f.Raw() == form; });
}

void UIGroup::MoveToTop(UIForm* form) {
    Remove(form);
    AddOnTop(form);
}

// Walks from the top down and calls a hook only where a stored state differs, so a repeated call
// is silent. With three forms where the middle one has m_PauseCovered, the depths are 3, 2, 1, the
// lower two are covered and only the bottom one pauses.
void UIGroup::Refresh() {
    // A hook may open, close or refocus forms of this group; such a change asks for
    // another pass instead of editing the list under the running one.
    if (m_Refreshing) {
        m_RefreshAgain = true;
        return;
    }
    m_Refreshing = true;
    // A hook that refreshes another group gets a list of its own.
    engine::NestedScratch<std::vector<UIForm*>> scratch;
    std::vector<UIForm*>& forms = scratch.Get();
    do {
        m_RefreshAgain = false;
        forms.clear();
        for (auto& f : m_Forms)
            if (f) forms.push_back(f.Get());
        const int count = int(forms.size());
        bool pause = m_Pause;
        for (int i = 0; i < count && !m_RefreshAgain; ++i) {
            UIForm* f = forms[size_t(i)];
            UIFormLogic* logic = f->Logic();
            const int depth = count - i; // 1 at the bottom, count at the top
            if (f->m_DepthInUIGroup != depth || f->m_LastGroupDepth != m_Depth) {
                f->m_DepthInUIGroup = depth;
                f->m_LastGroupDepth = m_Depth;
                logic->OnDepthChanged(m_Depth, depth);
                // The hook changed the group, so the copied list is stale and the next pass starts
                // over from the top.
                if (m_RefreshAgain) break;
            }
            if (pause && !f->m_Paused) {
                f->m_Paused = true;
                logic->OnPause();
            } else if (!pause && f->m_Paused) {
                f->m_Paused = false;
                logic->OnResume();
            }
            if (m_RefreshAgain) break;
            // Set after this form's own pause check, so a form never pauses itself.
            if (f->m_PauseCovered) pause = true; // every form below it pauses
            if (i == 0 && f->m_Covered) {
                f->m_Covered = false;
                logic->OnReveal();
            } else if (i > 0 && !f->m_Covered) {
                f->m_Covered = true;
                logic->OnCover();
            }
        }
    } while (m_RefreshAgain);
    m_Refreshing = false;
}

} // namespace framework
