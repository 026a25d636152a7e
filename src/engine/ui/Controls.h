#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Base of the controls: the interactable switch and the tint of its target graphic.
// A control is interactable only when its own switch and every enclosing fade group allow it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Ref<Graphic> targetGraphic; // default: the graphic on the same object
    glm::vec4 normalTint{1.f};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // Sprites of the pressed and the disabled look (an image target); empty: the tint.
    std::string pressedSprite, disabledSprite;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed; }
    bool IsHovered() const { return m_Hovered; }

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void RemapReferences(const CloneMap& map) override;
    void ReadFields(const FieldReader& f) override;

protected:
    void ApplyTint();
    // Widgets a document named by path, looked up when the tree exists.
    virtual void ResolvePaths();

private:
    std::string m_TargetGraphicPath;
    std::string m_NormalSprite;
    bool m_Interactable = true;
    bool m_Pressed = false;
    bool m_Hovered = false;
};

// A click is a down and an up on the same button with no drag in between.
class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    Listeners<>& OnClick() { return m_OnClick; }
    void OnPointerClick(PointerEvent& e) override;

private:
    Listeners<> m_OnClick;
};

class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    Ref<Graphic> checkmark; // shown while on

    bool on() const { return m_On; }
    // Runs the listeners when the value changes (in a group, the others go off first).
    void SetOn(bool on);
    void SetOnSilently(bool on);
    Listeners<bool>& OnChanged() { return m_OnChanged; }
    ToggleGroup* group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEvent& e) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void RemapReferences(const CloneMap& map) override;
    void ReadFields(const FieldReader& f) override;

protected:
    void ResolvePaths() override;

private:
    friend class ToggleGroup;
    void ShowState();
    std::string m_CheckmarkPath;
    bool m_On = false;
    Ref<ToggleGroup> m_Group;
    std::string m_GroupPath; // from a document, resolved when enabled
    Listeners<bool> m_OnChanged;
};

// At most one registered toggle on at a time; with allowNone false a click cannot turn
// the lit one off. Toggles register while enabled.
class ToggleGroup : public ComponentT<ToggleGroup> {
public:
    ToggleGroup() = default;
    // A copy starts with no members: toggles join when they are enabled.
    ToggleGroup(const ToggleGroup& o) : ComponentT<ToggleGroup>(o), allowNone(o.allowNone) {}

    bool allowNone = false;

    std::vector<Toggle*> Toggles() const;   // registration order
    std::vector<Toggle*> OnToggles() const; // the lit ones, registration order
    bool AnyOn() const;
    // Turns every toggle off, running their listeners.
    void AllOff();

    void ReadFields(const FieldReader& f) override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnOthersOff(Toggle* keep, bool notify);
    std::vector<Ref<Toggle>> m_Toggles;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentT<Slider, Selectable>, public IDragStartHandler, public IDragMoveHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float min() const { return m_Min; }
    float max() const { return m_Max; }
    void SetRange(float min, float max);
    bool integers() const { return m_Integers; }
    void SetIntegers(bool on);
    float value() const { return m_Value; }
    // Clamped (and rounded with integers); runs the listeners when it changes.
    void SetValue(float v);
    void SetValueSilently(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    Listeners<float>& OnChanged() { return m_OnChanged; }

    void OnPointerDown(PointerEvent& e) override;
    void OnDragStart(PointerEvent& e) override;
    void OnDragMove(PointerEvent& e) override;
    void OnEnabled() override;
    void RemapReferences(const CloneMap& map) override;
    void ReadFields(const FieldReader& f) override;

protected:
    void ResolvePaths() override;

private:
    std::string m_FillPath, m_HandlePath;
    float Normalise(float v) const;
    int Axis() const; // 0: x, 1: y
    bool Reversed() const;
    void Set(float v, bool notify);
    void ShowValue();
    void SetFromPointer(const PointerEvent& e);
    float m_Min = 0.f, m_Max = 1.f, m_Value = 0.f;
    bool m_Integers = false;
    Listeners<float> m_OnChanged;
};

enum class InputContent { Standard, Integer, Decimal };

// A text entry: focused by a click, fed by typed text while focused, ended by the
// return key or a press elsewhere.
class InputField : public ComponentT<InputField, Selectable>, public IPointerClickHandler {
public:
    Ref<TextBase> textComponent;
    Ref<Graphic> placeholder;
    InputContent contentType = InputContent::Standard;
    int characterLimit = 0; // 0: none

    const std::string& text() const { return m_Text; }
    // Runs the change listeners when the text changes (after the content filter).
    void SetText(const std::string& t);
    void SetTextSilently(const std::string& t);
    Listeners<const std::string&>& OnChanged() { return m_OnChanged; }
    Listeners<const std::string&>& OnEndEdit() { return m_OnEndEdit; }
    bool IsFocused() const { return m_Focused; }
    void Focus();
    void EndEdit();

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void OnUpdate() override;
    void OnDisabled() override;
    void RemapReferences(const CloneMap& map) override;
    void ReadFields(const FieldReader& f) override;

protected:
    void ResolvePaths() override;

private:
    std::string m_TextPath, m_PlaceholderPath;
    std::string Filter(const std::string& t) const;
    void Show();
    std::string m_Text;
    bool m_Focused = false;
    int64_t m_DownFrame = -1;
    Listeners<const std::string&> m_OnChanged, m_OnEndEdit;
};

struct DropdownOption {
    std::string text;
    std::string sprite;
};

// A choice among options. A click opens the list; Select picks an entry and closes it.
class Dropdown : public ComponentT<Dropdown, Selectable>, public IPointerClickHandler {
public:
    Ref<TextBase> captionText;
    std::vector<DropdownOption> options;

    int value() const { return m_Value; }
    // Clamped to the options; runs the listeners when it changes.
    void SetValue(int v);
    void SetValueSilently(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    Listeners<int>& OnChanged() { return m_OnChanged; }
    bool IsExpanded() const { return m_Expanded; }
    void Show();
    void Hide();
    void Select(int index);

    void OnPointerClick(PointerEvent& e) override;
    void OnDisabled() override;
    void RemapReferences(const CloneMap& map) override;
    void ReadFields(const FieldReader& f) override;

protected:
    void ResolvePaths() override;

private:
    std::string m_CaptionPath;
    void Set(int v, bool notify);
    int m_Value = 0;
    bool m_Expanded = false;
    Listeners<int> m_OnChanged;
};

// Callbacks per pointer event kind, added from code. Only kinds with an entry are taken,
// so hooks for presses do not swallow drags meant for a scroll view around them.
class PointerHooks : public ComponentT<PointerHooks>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragStartHandler,
                     public IDragMoveHandler,
                     public IDragEndHandler,
                     public IPointerKindFilter {
public:
    using Fn = std::function<void(PointerEvent&)>;
    PointerHooks() = default;
    PointerHooks(const PointerHooks& o) : ComponentT<PointerHooks>(o) {}

    int Add(PointerEventKind kind, Fn fn);
    bool Remove(int id);
    void Clear();
    size_t Count(PointerEventKind kind) const;

    bool AcceptsPointer(PointerEventKind kind) const override { return Count(kind) != 0; }
    void OnPointerEnter(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::Enter, e); }
    void OnPointerExit(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::Exit, e); }
    void OnPointerDown(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::Down, e); }
    void OnPointerUp(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::Up, e); }
    void OnPointerClick(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::Click, e); }
    void OnDragStart(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::DragStart, e); }
    void OnDragMove(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::DragMove, e); }
    void OnDragEnd(PointerEvent& e) override { m_Hooks.Invoke(PointerEventKind::DragEnd, e); }

private:
    // One list in add order; each entry answers only its own kind.
    Listeners<PointerEventKind, PointerEvent&> m_Hooks;
    std::map<int, PointerEventKind> m_Kinds;
};

} // namespace engine
