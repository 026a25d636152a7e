#include "colony/ui/GuardPreview.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

void GuardPreview::Release() {
    if (heroSerialId != 0)
        if (UICameraControl* preview = UICameraControl::Instance()) preview->HideUIModel(heroSerialId);
    heroSerialId = 0;
}

void GuardPreview::SetGuardName(int heroId) {
    if (emptyImage) emptyImage->SetActive(heroId == 0);
    if (rawImage) rawImage->gameObject()->SetActive(heroId != 0);
    // The model kept from an earlier opening goes before a new one is taken.
    Release();
    if (heroId == 0) return;
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(heroId);
    if (!row) {
        engine::Log::Error("guard slot: no hero row " + std::to_string(heroId));
        return;
    }
    heroSerialId = EntityExtension::GenerateSerialId();
    UICameraControl* preview = UICameraControl::Instance();
    // No free preview slot: the image stays empty.
    engine::RenderTexture* texture =
        preview ? preview->ShowUIModel(heroSerialId, row->HighEntityId(), 0, 0) : nullptr;
    if (rawImage) rawImage->texture = texture;
}

} // namespace Moru
