#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "save/archive/PlayerprefsMg.h"

namespace {
using Moru::PlayerprefsMg;
using Moru::PlayerprefsStr;

TEST(PlayerprefsMg, StoresTypedValuesUnderTheFixedKeysOnly) {
    PlayerprefsMg::ResetForTests();
    engine::LogCapture log;
    EXPECT_FALSE(PlayerprefsMg::Get(PlayerprefsStr::OpenBuySkillInfo).has_value()); // never set
    EXPECT_EQ(PlayerprefsMg::Get<int>(PlayerprefsStr::OpenBuySkillInfo, 0), std::nullopt);

    PlayerprefsMg::Set(PlayerprefsStr::OpenBuySkillInfo, std::string("skill"));
    PlayerprefsMg::Set(PlayerprefsStr::RevivePopupsToShopInfo, 3);
    EXPECT_EQ(PlayerprefsMg::Get<std::string>(PlayerprefsStr::OpenBuySkillInfo, ""), "skill");
    EXPECT_EQ(PlayerprefsMg::Get<int>(PlayerprefsStr::RevivePopupsToShopInfo, 0), 3);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // A key that is not one of the constants is refused.
    PlayerprefsMg::Set("Other", 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "PlayerprefsStr 不存在对应的Key值Other"));
    EXPECT_FALSE(PlayerprefsMg::Get("Other").has_value());

    // Asking for a number where text is stored gives none and logs both types.
    log.Clear();
    EXPECT_EQ(PlayerprefsMg::Get<int>(PlayerprefsStr::OpenBuySkillInfo, 5), std::nullopt);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "PlayerprefsMg Key值为OpenBuySkillInfo 对应类型为std::"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "但是获取类型为int"));
    PlayerprefsMg::ResetForTests();
}

} // namespace
