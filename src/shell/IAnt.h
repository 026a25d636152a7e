#pragma once
#include <memory>
#include <string>

#include "engine/Ref.h"

namespace Moru {

class EntityMoru;

// A job controller of work ants. Its save record's antAssignNum is the number of ants
// it wants; the ants it holds drift towards that number one trip at a time.
class IAnt {
public:
    virtual ~IAnt() = default;
    // 1 when it holds more ants than its number (one may leave), -1 when fewer (it wants
    // one), 0 when both match.
    virtual int NeedAssiginAnt() = 0;
    // Takes the ant (always a work ant, its controller already set) and puts it to work,
    // or sends it to rest when there is nothing to do.
    virtual void AssiginAnt(EntityMoru* antEnt) = 0;
    // Forgets the ant; the number stays.
    virtual void RemoveAnt(EntityMoru* antEnt) = 0;
    // The ant died: forgotten, and the number falls by one.
    virtual void Dead(EntityMoru* antEnt) = 0;
    virtual int GetAntNum() = 0;
    virtual int GetAntAssignNum() = 0;
    virtual void SetAssignAntNum(int num) = 0;
    // Only the honeydew job uses the second form.
    virtual void SetAssignAntNum(int num, int num2) = 0;
    // Sends the ant walking to the controller's rest area.
    virtual void BackRest(EntityMoru* antEnt) = 0;

    // The controllers are scene components: ants keep them through handles that tell
    // when the scene has gone.
    virtual const std::shared_ptr<engine::Life>& LifeToken() const = 0;
};

// The five crystal mines, found by automatic assignment; nothing more.
class IMine {
public:
    virtual ~IMine() = default;
};

// A controller whose ants' states read their numbers from it as one text (the mines:
// "node|crystal item|amount of a trip").
class IConfig {
public:
    virtual ~IConfig() = default;
    virtual std::string GetConfigData() = 0;
};

} // namespace Moru
