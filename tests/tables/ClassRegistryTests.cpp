#include "TableTestSupport.h"

#include "tables/TableClassRegistry.h"

using namespace Moru;

namespace {

struct Handler {
    virtual ~Handler() = default;
    virtual std::string Name() const = 0;
    int target = 0;
};
struct TaskHandlerKillInsect : Handler {
    explicit TaskHandlerKillInsect(int t) { target = t; }
    std::string Name() const override { return "kill"; }
};
struct AntWorkEntity : Handler {
    explicit AntWorkEntity(int) {}
    std::string Name() const override { return "ant"; }
};

TEST(TableClassNames, OnlyRegisteredClassesAreMade) {
    TableClassRegistry<Handler, int> handlers("Task handler");
    handlers.Register<TaskHandlerKillInsect>("TaskHandlerKillInsect");
    auto made = handlers.Create("TaskHandlerKillInsect", "TaskHandler", 7, 25);
    EXPECT_EQ(made->Name(), "kill");
    EXPECT_EQ(made->target, 25);
    // Task handler names match exactly; an unknown or differently cased name is an error
    // naming the family, the table and the row.
    for (const std::string name :
         {"taskhandlerkillinsect", "TaskHandlerFly", "Moru.TaskHandlerKillInsect", ""}) {
        try {
            handlers.Create(name, "TaskHandler", 7, 0);
            ADD_FAILURE() << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Task handler class '" + name + "' named by TaskHandler row 7 is not registered");
        }
    }

    // Entity logics are named without regard to letter case.
    TableClassRegistry<Handler, int> logics("Entity logic", true);
    logics.Register<AntWorkEntity>("AntWorkEntity");
    EXPECT_TRUE(logics.Has("antworkentity"));
    EXPECT_EQ(logics.Create("ANTWORKENTITY", "Entity", 1002, 0)->Name(), "ant");
    EXPECT_FALSE(logics.Has("AntQueenEntity"));
}

} // namespace
