#include "meta/rewards/RewardTypes.h"

#include "meta/passes/SmallPopups.h"
#include "meta/rewards/AdvertOfferForms.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void RegisterRewardTypes() {
    RegisterForm<UIDoubleAdsView>("Moru.UIDoubleAdsView");
    RegisterForm<UIPGYAward>("Moru.UIPGYAward");
    RegisterForm<UICEChange>("Moru.UICEChange");
    RegisterForm<UICollectTips>("Moru.UICollectTips");
}

} // namespace Moru
