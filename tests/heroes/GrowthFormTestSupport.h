#pragma once
#include <memory>
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "engine/Scene.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialAntUp.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"

namespace herotest {

// The hero growth forms on the real content: cards to open the upgrade panel with, meat
// and crystals in the bag.
class GrowthFormTest : public HeroUiTest {
protected:
    // After Prepare and any content edits.
    void StartGrowth() {
        StartWithProbes();
        SetMeat(Moru::IdleNum());
    }
    // A list card showing the hero, placed on the lower main form.
    Moru::UISpecial* Card(std::shared_ptr<Moru::SaveSpecialAntInfo> hero, int pageBothends = 2) {
        engine::GameObject* o =
            Place(TreeOf("Card", {"Image", "Moru.UISpecial"}, Moru::UISpecial::WidgetPaths()));
        Frames(1);
        auto* card = o->Get<Moru::UISpecial>();
        card->InitUI(std::move(hero), 0);
        card->pageBothends = pageBothends;
        return card;
    }
    Moru::UISpecialAntUp* OpenUpgrade(Moru::UISpecial* card) {
        return Open<Moru::UISpecialAntUp>(Moru::UIFormId::UISpecialAntUp, card);
    }
    static void SetMeat(const Moru::IdleNum& amount) {
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.UseMeat(bag.GetMeat(), false);
        if (amount > Moru::IdleNum()) bag.AddItem(411, amount, false);
    }
    static void SetHoneydew(int n) {
        auto& player = Moru::SavePlayerMgr::Instance();
        player.UseHoneydew(player.HoneydewNum());
        player.AddHoneydew(n);
    }
    // The meat price of the levels from + 1 to to.
    static Moru::IdleNum Price(int from, int to) {
        Moru::IdleNum sum;
        for (int l = from + 1; l <= to; ++l)
            sum = sum + Moru::EquationUtility::UpSpecialAntPrice(l);
        return sum;
    }
    static std::string TextAt(framework::UIFormLogic* form, const std::string& path) {
        return uitest::UiDriver::TextOf(uitest::UiDriver::Find(form, path));
    }
    static bool ShownAt(framework::UIFormLogic* form, const std::string& path) {
        return uitest::UiDriver::Shown(uitest::UiDriver::Find(form, path));
    }
    // Openings of a probe form's asset since the probes started.
    static int Openings(const std::string& asset) {
        const std::vector<std::string> opened = Opened();
        return int(std::count(opened.begin(), opened.end(), asset));
    }
};

} // namespace herotest
