#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "engine/Rng.h"
#include "meta/welfare/UIBlindBox.h"
#include "meta/welfare/UIBlindBoxInfo.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWelfareData.h"
#include "save/records/SaveWelfareMgrs.h"

namespace blindboxtest {

using harness::UiDriver;
using Moru::BoxState;
using Moru::UIFormId;

constexpr const char* kGrid = "BG/Content/DigContent/Scroll View/Viewport/Content/";
constexpr const char* kSelect = "BG/BlindBoxSelectPanel/";
constexpr const char* kTaskRows = "BG/BlindBoxTaskPanel/Content/Scroll View/Viewport/Content";

// The blind box on the real content: the run's record, the score points, a scripted
// random source, and the form played through the driver.
class BlindBoxTest : public shoptest::ShopTest {
protected:
    // The colony with a fresh run, as the form's first opening builds it.
    void StartRun() {
        Start();
        Runs().InitBlindBoxData();
    }
    static Moru::SaveBlindBoxData& Box() { return *Moru::SaveBlindBoxMgr::Instance().saveData; }
    static Moru::SaveBlindBoxMgr& Runs() { return Moru::SaveBlindBoxMgr::Instance(); }
    static int Points() { return Moru::SaveBlindBoxMgr::Points(); }
    static void SetPoints(int n) { Bag().GetItem(Moru::Constant::ItemId::scorePoint, false)->Num = n; }
    // Draws in [0, 1) that the random source gives next, then a seeded stream.
    static std::shared_ptr<engine::ScriptedRandom> Script(std::vector<double> draws, uint64_t seed = 7) {
        auto source = std::make_shared<engine::ScriptedRandom>();
        source->Seed(seed);
        for (double d : draws)
            source->Push(d);
        engine::Rng::SetSource(source);
        return source;
    }
    // The draw that lands in the middle of prize row `row` (0-based) of the rows not won.
    static double Inside(size_t row) {
        double total = 0, before = 0;
        for (size_t i = 0; i < Box().rewardInfos.size(); ++i) {
            const auto& info = *Box().rewardInfos[i];
            if (info.isHave) continue;
            if (i < row) before += info.BoxRatio;
            total += info.BoxRatio;
        }
        return (before + Box().rewardInfos[row]->BoxRatio * 0.5) / total;
    }
    // Every prize row but one won: a dig through the form (the colony draws random
    // numbers of its own every frame) must take that one.
    static void OnlyLeft(size_t row) {
        for (size_t i = 0; i < Box().rewardInfos.size(); ++i)
            Box().rewardInfos[i]->isHave = i != row;
    }
    framework::UIFormLogic* OpenBox() { return Open(UIFormId::UIBlindBox); }
    static Moru::UIBlindBox* Form456() { return Moru::UIBlindBox::Open(); }
    static engine::GameObject* CellObj(framework::UIFormLogic* form, int id) {
        return UiDriver::Find(form, std::string(kGrid) + "Cell" + std::to_string(id));
    }
    // Taps the big reward button, option n, and the confirm button.
    void Choose(framework::UIFormLogic* form, int n) {
        Tap(form, "BG/Content/Top/BigReward/Button");
        Tap(form, std::string(kSelect) + "Content/Select/Reward" + std::to_string(n));
        Tap(form, std::string(kSelect) + "PayBtn");
        Frames(3);
    }
    // Long enough for a dug cell's break, draw and show.
    void Settle() { Seconds(1.5f); }
    static std::vector<std::shared_ptr<Moru::UserTaskInfo>>& DigTasks() {
        return Moru::SaveTaskMgr::Instance().GetTaskData(Moru::TaskType::DigTask).unFinishTaskLst;
    }
};

} // namespace blindboxtest
