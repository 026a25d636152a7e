#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "combat/CombatTypes.h"
#include "core/Singleton.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UIFlyIconData.h"

namespace Moru {

class Effect;
class EffectData;

// Short-lived feedback for the whole game: floating numbers over fighters, gain texts,
// dodge and immunity marks, widget punches, numbers flying up from form labels and the
// reward icons that pop, fly to the top panel and are credited.
class AnimationSystem : public SingletonOfMono<AnimationSystem> {
public:
    static constexpr int CommonTxtEntityId = 60005;
    static constexpr int MeatTxtEntityId = 60004;
    static constexpr int MushroomTxtEntityId = 60000;
    static constexpr int HpTxtEntityId = 60001;
    static constexpr int ReceiveRewardSound = 10011;
    // Instances of each colony text kept ready from the start: a busy colony (1,000 ants
    // at their jobs) has up to 12 of one kind out at once.
    static constexpr int TextsReady = 16;

    void OnStart() override;

    void CreateCommonTxt(const std::string& numStr, const glm::vec3& pos, bool lookCamera);
    void CreateMeatTxt(const std::string& numStr, const glm::vec3& pos, const glm::vec3& angles,
                       const glm::vec4& color, bool zFixed);
    void CreateAddMushroomTxt(const std::string& numStr, const glm::vec3& pos, const glm::vec3& angles,
                              const glm::vec4& color, bool zFixed);
    // kind is not read.
    void CreateCollectFoodTxt(const std::string& numStr, const glm::vec3& startPos, int kind);
    void CreateHpTxt(const std::string& numStr, const glm::vec3& offset, const glm::vec3& dir,
                     FlyHpType flyHpType, engine::Transform* target);
    // The marks are the entity rows whose ids the dictionary keys "70001" and "70002" hold.
    void CreateDodgeEff(const glm::vec3& pos);
    void CreateimmunityEff(engine::Transform* tr);

    void UIShrinkRebound(engine::Transform* widget, float shrink, float time, int vibrato);
    void NumbersFlyUp(engine::TextBase* label, engine::Image* icon, const std::string& text,
                      engine::Transform* parent = nullptr, float xOffset = 0.f);
    // A colour of all zeros shows green.
    void NumbersFlyUp(engine::TextBase* label, const std::string& text, float time, const glm::vec3& offset,
                      float rise, const glm::vec4& color, float destroyTime,
                      engine::Transform* parent = nullptr);
    void PlayReceiveReward(const std::vector<UIFlyIconData>& list);

    // The mark row named by a dictionary key: its text as a whole number, or 0 (logged)
    // when the text is not one.
    static int MarkEntityId(const std::string& key);

private:
    // A text's request (a new serial id), or null when there is no entity service.
    static std::shared_ptr<EffectData> TextRequest(int entityId);
    // onShown gets the shown effect and its request.
    using TextShown = void (*)(Effect&, const EffectData&);
    static void ShowText(std::shared_ptr<EffectData> data, TextShown onShown);
    void CreateGainTxt(int entityId, const std::string& numStr, const glm::vec3& pos, const glm::vec3& angles,
                       const glm::vec4& color, bool zFixed);
    void FlyOne(const UIFlyIconData& data, engine::Transform* grid, engine::Image* templateImg);
};

} // namespace Moru
