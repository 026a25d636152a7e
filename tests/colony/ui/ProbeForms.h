#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/UIForm.h"
#include "shell/GameTestSupport.h"

namespace uitest {

// A stand-in for a form another part of the game owns: it opens, remembers what it was
// opened with, and closes like any form.
class ProbeForm : public engine::ComponentT<ProbeForm, framework::UIFormLogic> {
public:
    struct Opening {
        std::string asset;
        framework::UserData data;
    };
    static std::vector<Opening>& Openings() {
        static std::vector<Opening> openings;
        return openings;
    }
    void OnOpen(const framework::UserData& userData) override {
        framework::UIFormLogic::OnOpen(userData);
        Openings().push_back({gameObject()->name(), userData});
    }
    static void Register() {
        Openings().clear();
        framework::RegisterUIFormLogic<ProbeForm>("Test.ProbeForm");
    }
    // Puts the stand-in in place of the form asset of that name.
    static void Use(const shelltest::Content& content, const std::string& asset) {
        nlohmann::json form = {{"name", asset},
                               {"components", nlohmann::json::array({{{"type", "Test.ProbeForm"}}})}};
        content.WriteJson("Assets/GameMain/Prefabs/UI/" + asset + ".prefab", form);
    }
    static const Opening* Last(const std::string& asset) {
        for (auto it = Openings().rbegin(); it != Openings().rend(); ++it)
            if (it->asset.rfind(asset, 0) == 0) return &*it;
        return nullptr;
    }
};

} // namespace uitest
