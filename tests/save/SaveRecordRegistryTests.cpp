#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/archive/SaveBaseArchiveData.h"
#include "support/Harness.h"

namespace {
using Moru::SaveBaseArchiveData;
using Moru::SaveRecordRegistry;
using Moru::UserDecodeEventArgs;

struct Counted : SaveBaseArchiveData {
    int encoded = 0;
    int decoded = 0;
    int value = 0;
    std::function<void()> onEncode;
    void OnEncoded(const void*, framework::GameEventArgs&) override {
        ++encoded;
        if (onEncode) onEncode();
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override { ++decoded; }
    template <class V> void FieldList(V& v) {
        v("value", value);
        SaveBaseArchiveData::FieldList(v);
    }
};

struct Tree : Counted {
    std::vector<std::shared_ptr<Counted>> items;
    Counted inner;
    template <class V> void FieldList(V& v) {
        v("items", items);
        v("inner", inner);
        Counted::FieldList(v);
    }
};

TEST(SaveRecordRegistry, EveryLiveRecordHearsEachBroadcastOnce) {
    harness::Loop runtime(harness::EngineOnly);
    auto& fw = framework::Framework::Install(*runtime);
    auto& events = fw.Add<framework::EventPool>();
    const size_t before = SaveRecordRegistry::Count();
    {
        Tree tree;
        // Records built by the reader (list elements) take part like any other.
        ASSERT_TRUE(
            Moru::NetJsonHelper::ReadInto(R"({"items":[{"value":1},{"value":2}],"antAssignNum":3})", tree)
                .Usable());
        EXPECT_EQ(tree.antAssignNum(), 3);
        auto outside = std::make_shared<Counted>(); // not in the tree: still reached
        Counted copy = tree.inner;                  // a copy is a record of its own
        EXPECT_EQ(SaveRecordRegistry::Count(), before + 6);

        SaveRecordRegistry::Encode(nullptr);
        EXPECT_TRUE(SaveRecordRegistry::IsAttached(events));
        SaveRecordRegistry::Encode(nullptr); // attached once, heard once more
        for (Counted* c : {static_cast<Counted*>(&tree), tree.items[0].get(), tree.items[1].get(),
                           &tree.inner, outside.get(), &copy})
            EXPECT_EQ(c->encoded, 2);
        // Anyone firing the decode event through the service reaches the records too.
        events.FireNow(nullptr, UserDecodeEventArgs::Create());
        EXPECT_EQ(tree.items[1]->decoded, 1);

        // A record dropped by another record's step is skipped, not called.
        tree.inner.onEncode = [&] { tree.items.clear(); };
        SaveRecordRegistry::Encode(nullptr);
        EXPECT_EQ(tree.inner.encoded, 3);
        EXPECT_EQ(SaveRecordRegistry::Count(), before + 4);
    }
    EXPECT_EQ(SaveRecordRegistry::Count(), before);
    framework::Framework::ResetForTests();
    // Without an event service the records are reached directly.
    Counted lone;
    SaveRecordRegistry::Decode(nullptr);
    EXPECT_EQ(lone.decoded, 1);
}

} // namespace
