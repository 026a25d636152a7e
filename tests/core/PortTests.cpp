#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Port.h"
#include "engine/Log.h"

namespace {

// A port as a calling room declares it: every call states its answer while nothing is
// installed.
class IPortProbe {
public:
    virtual ~IPortProbe() = default;
    virtual int Price(int level) { return level < 0 ? -1 : 0; }
    virtual void Tell(const std::string&) {}
};

class Installed : public IPortProbe {
public:
    int Price(int level) override { return level * 10; }
    void Tell(const std::string& what) override { told += what; }
    std::string told;
};

class PortTest : public ::testing::Test {
protected:
    void TearDown() override { Moru::ResetSingletonsForTests(); }
};

using Probe = Moru::Port<IPortProbe>;

TEST_F(PortTest, NothingInstalledAnswersTheDefaultsAndLogsOnce) {
    engine::LogCapture log;
    EXPECT_EQ(Probe::Installed(), nullptr);
    EXPECT_EQ(Probe::Get().Price(3), 0);
    EXPECT_EQ(Probe::Get().Price(-2), -1);
    Probe::Get().Tell("lost");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "IPortProbe"));
}

TEST_F(PortTest, TheInstalledOneAnswersUntilTheResetDropsIt) {
    auto impl = std::make_shared<Installed>();
    Probe::Install(impl);
    EXPECT_EQ(Probe::Installed(), impl.get());
    EXPECT_EQ(Probe::Get().Price(3), 30);
    Probe::Get().Tell("a");
    EXPECT_EQ(impl->told, "a");

    Moru::ResetSingletonsForTests();
    engine::LogCapture log;
    EXPECT_EQ(Probe::Installed(), nullptr);
    EXPECT_EQ(Probe::Get().Price(3), 0);
    EXPECT_EQ(impl.use_count(), 1) << "the reset lets go of the implementation";
    // A port installed again after a reset is dropped by the next one too.
    Probe::Install(impl);
    Moru::ResetSingletonsForTests();
    EXPECT_EQ(Probe::Installed(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(PortTest, AnOwnerInstallsItselfAndRemovesOnlyItself) {
    Installed first;
    Installed second;
    Probe::Install(first);
    Probe::Install(second);
    Probe::Remove(&first); // an older owner going leaves the newer one
    EXPECT_EQ(Probe::Installed(), &second);
    Probe::Remove(&second);
    EXPECT_EQ(Probe::Installed(), nullptr);
}

} // namespace
