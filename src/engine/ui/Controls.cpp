/*
 * Turns pointer events, typed text and document fields into widget state, and shows that state
 * through tints, sprites, texts and rect anchors. ReadFields stores values and paths; enabling a
 * control then runs the virtual ResolvePaths from Selectable::OnEnabled, so a derived control's
 * references are resolved before its own OnEnabled continues. The value setters normalise, store,
 * refresh the view and then run listeners, so a listener reads the new state; the silent variants
 * leave the listeners out. Listeners may call back into the same control or group, which is why
 * several methods re-check state or work on copies.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RefRemap.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"

namespace engine {

// ---- Selectable ----

bool Selectable::IsInteractable() const {
    return m_Interactable && FadeGroup::InteractableAt(gameObject());
}

// Dropping the press here keeps a control that is switched off mid-press from showing its pressed
// look when it is switched on again.
void Selectable::SetInteractable(bool on) {
    m_Interactable = on;
    if (!on) m_Pressed = false;
    ApplyTint();
}

// Derives the whole look from the current flags, so it can be called repeatedly and in any state.
// Disabled wins over pressed, and pressed over normal.
void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const bool disabled = !IsInteractable();
    g->tint = disabled ? disabledTint : m_Pressed ? pressedTint : normalTint;
    auto* image = dynamic_cast<Image*>(g);
    if (!image || (pressedSprite.empty() && disabledSprite.empty())) return;
    // A state with a sprite of its own shows that sprite instead of a tint.
    const std::string& now = image->spriteName();
    // The sprite on the image counts as the normal one only if it is neither state sprite. On a
    // press the current sprite is remembered and replaced by pressedSprite; on release the image
    // still holds pressedSprite, so the memory is kept and can be restored.
    if (now != pressedSprite && now != disabledSprite) m_NormalSprite = now;
    if (m_NormalSprite.empty()) return; // an image the code emptied stays empty
    const bool swapDisabled = disabled && !disabledSprite.empty();
    const bool swapPressed = !disabled && m_Pressed && !pressedSprite.empty();
    // The sprite already expresses the state, so the tint chosen above is taken back to normal. A
    // state without its own sprite keeps its tint: with only pressedSprite set, a disabled control
    // shows the normal sprite in disabledTint.
    if (swapDisabled || swapPressed) g->tint = normalTint;
    const std::string& want = swapDisabled ? disabledSprite : swapPressed ? pressedSprite : m_NormalSprite;
    if (want != now && !want.empty()) image->SetSpriteName(want);
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    ApplyTint();
}

// Unlike the press, the release has no interactable check, so a control disabled while held still
// loses its pressed flag.
void Selectable::OnPointerUp(PointerEvent&) {
    m_Pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEvent&) {
    m_Hovered = true;
}
void Selectable::OnPointerExit(PointerEvent&) {
    m_Hovered = false;
}

void Selectable::ResolvePaths() {
    ResolvePath(targetGraphic, gameObject(), m_TargetGraphicPath, "targetGraphic");
}

// The path from the document goes first and the graphic on the same object is only a fallback, so
// a target already set from code or by path is not replaced.
void Selectable::OnEnabled() {
    ResolvePaths();
    if (!targetGraphic) targetGraphic = gameObject()->Get<Graphic>();
    ApplyTint();
}

// No release or exit is counted on once the control is off, so both flags are cleared here and the
// look is refreshed to match.
void Selectable::OnDisabled() {
    m_Pressed = m_Hovered = false;
    ApplyTint();
}

// After a clone the references must point into the copy. An override has to call its base version
// too, or the inherited targetGraphic is left out.
void Selectable::RemapReferences(const CloneMap& map) {
    RemapRef(targetGraphic, map);
}

// The current value is passed as the default for its key. Paths are only stored here, since
// looking them up has to wait until the tree exists.
void Selectable::ReadFields(const FieldReader& f) {
    m_Interactable = f.Bool("interactable", m_Interactable);
    normalTint = f.Vec4("normalTint", normalTint);
    pressedTint = f.Vec4("pressedTint", pressedTint);
    disabledTint = f.Vec4("disabledTint", disabledTint);
    m_TargetGraphicPath = f.String("targetGraphic", m_TargetGraphicPath);
    pressedSprite = f.String("pressedSprite", pressedSprite);
    disabledSprite = f.String("disabledSprite", disabledSprite);
}

// ---- Button ----

void Button::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    m_OnClick.Invoke();
}

// ---- Toggle ----

void Toggle::ShowState() {
    if (Graphic* c = checkmark.Get(); c && c->enabled() != m_On) c->SetEnabled(m_On);
}

// In a group the others go off while this toggle still reads as off, so their listeners run before
// its own and briefly see neither lit. Turning off never consults allowNone; only OnPointerClick
// does.
void Toggle::SetOn(bool on) {
    if (on == m_On) return;
    if (on)
        if (ToggleGroup* g = m_Group.Get()) g->TurnOthersOff(this, true);
    if (on == m_On) return; // a listener above already did it
    m_On = on;
    ShowState();
    m_OnChanged.Invoke(on);
}

// The group rule holds here too: the others are turned off without their listeners.
void Toggle::SetOnSilently(bool on) {
    if (on)
        if (ToggleGroup* g = m_Group.Get()) g->TurnOthersOff(this, false);
    m_On = on;
    ShowState();
}

// Only a live toggle is a member, so one that is not active and enabled just stores the reference
// and joins later in OnEnabled. The old group is left before the reference is overwritten, as it
// is the only link back to it.
void Toggle::SetGroup(ToggleGroup* group) {
    bool live = IsActiveAndEnabled();
    if (ToggleGroup* old = m_Group.Get(); old && live) old->Unregister(this);
    m_Group = group;
    if (group && live) group->Register(this);
}

void Toggle::ResolvePaths() {
    Selectable::ResolvePaths();
    ResolvePath(checkmark, gameObject(), m_CheckmarkPath, "checkmark");
    ResolvePath(m_Group, gameObject(), m_GroupPath, "group");
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    // The lit toggle of a group stays on when clicked unless allowNone is set. Another one must be
    // clicked to move the choice.
    if (m_On && m_Group && !m_Group->allowNone) return;
    SetOn(!m_On);
}

// The base call resolves m_Group from its path, so it has to come before Register.
void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* g = m_Group.Get()) g->Register(this);
    ShowState();
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* g = m_Group.Get()) g->Unregister(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    RemapRef(checkmark, map);
    RemapRef(m_Group, map);
}

void Toggle::ReadFields(const FieldReader& f) {
    Selectable::ReadFields(f);
    m_On = f.Bool("on", m_On);
    m_GroupPath = f.String("group", m_GroupPath);
    m_CheckmarkPath = f.String("checkmark", m_CheckmarkPath);
}

// Returns plain pointers to the toggles that still exist. They are not owned, so use them at once
// rather than keep them.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : m_Toggles)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::OnToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->on()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyOn() const {
    return !OnToggles().empty();
}

void ToggleGroup::AllOff() {
    // Listeners run inside SetOn and may enable, disable or regroup toggles, which edits
    // m_Toggles. Iterating a copy keeps the loop valid, and the refs are looked up again at each
    // step.
    auto snapshot = m_Toggles;
    for (auto& r : snapshot)
        if (Toggle* t = r.Get(); t && t->on()) t->SetOn(false);
}

// A second registration of the same toggle is ignored and keeps its place. References to toggles
// that are gone are swept out before a new one is appended.
void ToggleGroup::Register(Toggle* t) {
    for (auto& r : m_Toggles)
        if (r.Is(t)) return;
    std::erase_if(m_Toggles, [](const Ref<Toggle>& r) { return !r; });
    m_Toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(m_Toggles, [t](const Ref<Toggle>& r) { return !r || r.Is(t); });
}

// Works on a copy for the same reason as AllOff. The calls pass false, which does not enter the
// group branch of SetOn or SetOnSilently, so there is no recursion back into this method.
void ToggleGroup::TurnOthersOff(Toggle* keep, bool notify) {
    auto snapshot = m_Toggles;
    for (auto& r : snapshot) {
        Toggle* t = r.Get();
        if (!t || t == keep || !t->on()) continue;
        if (notify)
            t->SetOn(false);
        else
            t->SetOnSilently(false);
    }
}

void ToggleGroup::ReadFields(const FieldReader& f) {
    allowNone = f.Bool("allowNone", allowNone);
}

// ---- Slider ----

void Slider::ResolvePaths() {
    Selectable::ResolvePaths();
    ResolvePath(fillRect, gameObject(), m_FillPath, "fillRect");
    ResolvePath(handleRect, gameObject(), m_HandlePath, "handleRect");
}

// Re-applies the stored value to the new range, so listeners run only if clamping or rounding
// changes it. Going from 0..1 to 0..2 with value 1 keeps the value but moves the handle from the
// end to the middle.
void Slider::SetRange(float min, float max) {
    m_Min = min;
    m_Max = max;
    Set(m_Value, true);
}

void Slider::SetIntegers(bool on) {
    m_Integers = on;
    Set(m_Value, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueSilently(float v) {
    Set(v, false);
}

// The bounds are ordered first because std::clamp needs lo <= hi, while m_Min may be larger than
// m_Max.
float Slider::Normalise(float v) const {
    float lo = std::min(m_Min, m_Max), hi = std::max(m_Min, m_Max);
    v = std::clamp(v, lo, hi);
    return m_Integers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Normalise(v);
    if (v == m_Value) {
        // An equal value can still need drawing, since the range may have changed around it.
        ShowValue();
        return;
    }
    m_Value = v;
    ShowValue();
    if (notify) m_OnChanged.Invoke(v);
}

// An empty range yields 0 instead of a division by zero. An inverted range works as well: min 10,
// max 0 and value 2.5 give (2.5 - 10) / (0 - 10) = 0.75.
float Slider::normalizedValue() const {
    return m_Max == m_Min ? 0.f : (m_Value - m_Min) / (m_Max - m_Min);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(m_Min + (m_Max - m_Min) * std::clamp(n, 0.f, 1.f));
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// Moves only the anchors along the slider's axis and leaves the other axis alone. At n = 0.25 the
// fill spans 0 to 0.25, or 0.75 to 1 when reversed, and the handle sits at 0.25 or 0.75.
// SetAnchors is skipped when nothing moved.
void Slider::ShowValue() {
    const int axis = Axis();
    const bool reverse = Reversed();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        lo[axis] = reverse ? 1.f - n : 0.f;
        hi[axis] = reverse ? 1.f : n;
        if (lo != fill->anchorMin() || hi != fill->anchorMax()) fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reverse ? 1.f - n : n;
        if (lo != handle->anchorMin() || hi != handle->anchorMax()) handle->SetAnchors(lo, hi);
    }
}

// Measures the pointer within the parent of the fill, else the parent of the handle, else the
// slider's own rect. The parent is used because the anchors set by ShowValue are fractions of it.
// With r.min at -50, size 200 and a local position of 100, t is 0.75; reversed it is 0.25, which
// in a range of 0..10 gives 2.5, or 3 with integers.
void Slider::SetFromPointer(const PointerEvent& e) {
    RectTransform* area = nullptr;
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area)
        if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    if (!area) return;
    const Camera* cam = e.camera ? e.camera : UiMath::CameraFor(gameObject());
    glm::vec2 local;
    if (!UiMath::ScreenToLocal(*area, e.position, cam, local)) return;
    const int axis = Axis();
    const bool reverse = Reversed();
    Rect r = area->rect();
    float size = r.size()[axis];
    // A rect with no extent gives no position and would divide by zero, so the value stays.
    if (size <= 0.f) return;
    float t = std::clamp((local[axis] - r.min()[axis]) / size, 0.f, 1.f);
    SetNormalizedValue(reverse ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

// The press has already set the value, so the start of a drag has nothing to add; the moves that
// follow do the work.
void Slider::OnDragStart(PointerEvent&) {}

void Slider::OnDragMove(PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    ShowValue();
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    RemapRef(fillRect, map);
    RemapRef(handleRect, map);
}

void Slider::ReadFields(const FieldReader& f) {
    Selectable::ReadFields(f);
    m_Min = f.Float("min", m_Min);
    m_Max = f.Float("max", m_Max);
    m_Integers = f.Bool("integers", m_Integers);
    // Normalise reads m_Min, m_Max and m_Integers, so the value must be read after them. It is
    // stored directly, and no listener runs on load.
    m_Value = Normalise(f.Float("value", m_Value));
    m_FillPath = f.String("fillRect", m_FillPath);
    m_HandlePath = f.String("handleRect", m_HandlePath);
    direction = f.Enum("direction", direction,
                       {{"LeftToRight", SliderDirection::LeftToRight},
                        {"RightToLeft", SliderDirection::RightToLeft},
                        {"BottomToTop", SliderDirection::BottomToTop},
                        {"TopToBottom", SliderDirection::TopToBottom}},
                       "slider: unknown direction");
}

// ---- InputField ----

namespace {
// Counts characters in UTF-8 by skipping continuation bytes, which have the form 10xxxxxx. The two
// bytes C3 A9 count as one.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}
// Removes bytes from the end up to and including the first that is not a continuation byte, so a
// multi-byte character goes as a whole. An empty string is left alone.
void PopCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
} // namespace

// Show runs here because the text component and placeholder may only now be known, and text loaded
// earlier has to reach them.
void InputField::ResolvePaths() {
    Selectable::ResolvePaths();
    ResolvePath(textComponent, gameObject(), m_TextPath, "textComponent");
    ResolvePath(placeholder, gameObject(), m_PlaceholderPath, "placeholder");
    Show();
}

// Drops characters that do not fit instead of rejecting the text. "-12.5x" becomes "-12.5" as
// Decimal and "-125" as Integer. A minus is taken only while nothing has been kept yet, a dot only
// once. The limit counts code points, not bytes, and cuts from the end.
std::string InputField::Filter(const std::string& t) const {
    std::string out;
    if (contentType == InputContent::Standard) {
        out = t;
    } else {
        bool dot = false;
        for (char c : t) {
            if (c >= '0' && c <= '9')
                out += c;
            else if (c == '-' && out.empty())
                out += c;
            else if (c == '.' && contentType == InputContent::Decimal && !dot) {
                dot = true;
                out += c;
            }
        }
    }
    if (characterLimit > 0)
        while (CodePoints(out) > size_t(characterLimit))
            PopCodePoint(out);
    return out;
}

void InputField::Show() {
    if (TextBase* t = textComponent.Get()) t->SetText(m_Text);
    if (Graphic* p = placeholder.Get(); p && p->enabled() != m_Text.empty()) p->SetEnabled(m_Text.empty());
}

void InputField::SetText(const std::string& t) {
    std::string f = Filter(t);
    if (f == m_Text) return;
    m_Text = f;
    Show();
    // Listeners get a copy, as one of them may call SetText and change m_Text while the others
    // still read the argument.
    std::string copy = m_Text;
    m_OnChanged.Invoke(copy);
}

void InputField::SetTextSilently(const std::string& t) {
    m_Text = Filter(t);
    Show();
}

void InputField::Focus() {
    if (IsInteractable()) m_Focused = true;
}

// Focus is cleared before the listeners run, so a listener that calls EndEdit again returns at
// once and the event is not repeated.
void InputField::EndEdit() {
    if (!m_Focused) return;
    m_Focused = false;
    std::string copy = m_Text;
    m_OnEndEdit.Invoke(copy);
}

void InputField::OnPointerDown(PointerEvent& e) {
    Selectable::OnPointerDown(e);
    // Marks the frame of a press on this field, so OnUpdate can tell it from a press elsewhere.
    m_DownFrame = Time::frame;
}

void InputField::OnPointerClick(PointerEvent&) {
    Focus();
}

void InputField::OnUpdate() {
    if (!m_Focused) return;
    if (Input::PressedThisFrame() && m_DownFrame != Time::frame) {
        EndEdit(); // a press somewhere else
        return;
    }
    // Typed text is appended before backspace is applied, so both in one frame remove the last
    // typed character. The return key is checked after SetText, so OnEndEdit receives the text
    // typed in that same frame.
    std::string next = m_Text + Input::TypedText();
    if (Input::KeyPressed("backspace")) PopCodePoint(next);
    SetText(next);
    if (Input::KeyPressed("return")) EndEdit();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    // Focus is dropped directly rather than through EndEdit, so disabling the field does not run
    // the OnEndEdit listeners.
    m_Focused = false;
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    RemapRef(textComponent, map);
    RemapRef(placeholder, map);
}

void InputField::ReadFields(const FieldReader& f) {
    Selectable::ReadFields(f);
    characterLimit = f.Int("characterLimit", characterLimit);
    contentType = f.Enum("contentType", contentType,
                         {{"Standard", InputContent::Standard},
                          {"Integer", InputContent::Integer},
                          {"Decimal", InputContent::Decimal}},
                         "input field: unknown content type");
    // Filter depends on characterLimit and contentType, so both are read first.
    m_Text = Filter(f.String("text", m_Text));
    m_TextPath = f.String("textComponent", m_TextPath);
    m_PlaceholderPath = f.String("placeholder", m_PlaceholderPath);
}

// ---- Dropdown ----

void Dropdown::Set(int v, bool notify) {
    int n = int(options.size());
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    if (v == m_Value) {
        RefreshShownValue();
        return;
    }
    m_Value = v;
    RefreshShownValue();
    if (notify) m_OnChanged.Invoke(v);
}

void Dropdown::ResolvePaths() {
    Selectable::ResolvePaths();
    ResolvePath(captionText, gameObject(), m_CaptionPath, "captionText");
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueSilently(int v) {
    Set(v, false);
}

// The range check matters because options is public and ClearOptions leaves m_Value as it is. An
// index outside the list shows an empty caption.
void Dropdown::RefreshShownValue() {
    TextBase* caption = captionText.Get();
    if (!caption) return;
    caption->SetText(m_Value >= 0 && m_Value < int(options.size()) ? options[size_t(m_Value)].text
                                                                   : std::string());
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts)
        options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    RefreshShownValue();
}

void Dropdown::Show() {
    if (IsInteractable()) m_Expanded = true;
}
void Dropdown::Hide() {
    m_Expanded = false;
}

void Dropdown::Select(int index) {
    // The list closes before the listeners run, so they see it collapsed and may open it again.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    if (m_Expanded)
        Hide();
    else
        Show();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    m_Expanded = false;
}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    RemapRef(captionText, map);
}

void Dropdown::ReadFields(const FieldReader& f) {
    Selectable::ReadFields(f);
    // A document that has the key replaces the list; one without it keeps the present options. The
    // value comes after, as it is clamped to the resulting count.
    if (f.Has("options")) {
        options.clear();
        for (auto& t : f.Strings("options"))
            options.push_back({t, {}});
    }
    int n = int(options.size());
    m_Value = n == 0 ? 0 : std::clamp(f.Int("value", m_Value), 0, n - 1);
    m_CaptionPath = f.String("captionText", m_CaptionPath);
}

// ---- PointerHooks ----

int PointerHooks::Add(PointerEventKind kind, Fn fn) {
    // The wrapper is called for events of other kinds too and filters them itself. Its id is also
    // the key in m_Kinds, from which Count and AcceptsPointer answer, so the two containers must
    // be changed together.
    int id = m_Hooks.Add([kind, fn = std::move(fn)](PointerEventKind k, PointerEvent& e) {
        if (k == kind) fn(e);
    });
    m_Kinds[id] = kind;
    return id;
}

bool PointerHooks::Remove(int id) {
    m_Kinds.erase(id);
    return m_Hooks.Remove(id);
}

void PointerHooks::Clear() {
    m_Hooks.Clear();
    m_Kinds.clear();
}

size_t PointerHooks::Count(PointerEventKind kind) const {
    return size_t(
        std::count_if(m_Kinds.begin(), m_Kinds.end(), [kind](auto& k) { return k.second == kind; }));
}

} // namespace engine
