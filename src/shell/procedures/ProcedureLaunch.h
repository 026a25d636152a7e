#pragma once
#include "shell/procedures/ProcedureBase.h"

namespace framework {
enum class Language : int;
}

namespace Moru {

// The entrance of the chain: culture, event subscriptions of the awaitable and entity
// helpers, build information, language, resource variant and the sound group settings.
class ProcedureLaunch : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;

    // Chinese of any kind gives simplified Chinese, everything else English.
    static framework::Language LanguageOfSystem();
    // "zh-cn", "zh-tw", "en-us", "ko-kr"; every other language "zh-cn".
    static const char* VariantOf(framework::Language language);

private:
    void InitLanguageSettings();
    void InitCurrentVariant();
    void InitSoundSettings();
};

// Shows nothing and waits for nothing: picks the way to the table loading by the
// resource mode.
class ProcedureSplash : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
};

// Package mode: waits until the resource service reports its resources initialised.
class ProcedureInitResources : public ProcedureBase {
public:
    bool m_InitResourcesComplete = false;

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
};

} // namespace Moru
