#pragma once
#include "framework/EventPool.h"

// The archive's save and load steps.
namespace Moru {

// Fired by the archive before the encode event: live scene objects (soldiers, corpses,
// path blocks) copy their state into their records.
class SaveEventArgs : public framework::EventArgsT<SaveEventArgs> {
public:
    static SaveEventArgs* Create() { return Acquire(); }
};

// Fired before the tree is written: every live record writes its big numbers into
// their text twins.
class UserEncodeEventArgs : public framework::EventArgsT<UserEncodeEventArgs> {
public:
    static UserEncodeEventArgs* Create() { return Acquire(); }
};

// Fired after a tree was read: every live record parses its twins back.
class UserDecodeEventArgs : public framework::EventArgsT<UserDecodeEventArgs> {
public:
    static UserDecodeEventArgs* Create() { return Acquire(); }
};

} // namespace Moru
