#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "events/SaveEvents.h"
#include "framework/EventPool.h"
#include "save/archive/NetJsonHelper.h"

namespace Moru {

// The base of every save record. A record takes part in the encode and decode events
// from construction to destruction, whether or not it still hangs in the tree; this
// includes the records the JSON reader builds during a load.
//
// Records register in one list rather than one event subscription each: a late-game
// tree holds thousands of records, and that list is subscribed once to both events.
class SaveBaseArchiveData {
public:
    SaveBaseArchiveData();
    SaveBaseArchiveData(const SaveBaseArchiveData& other);
    // Copies the data; the target keeps its own place in the broadcast list.
    SaveBaseArchiveData& operator=(const SaveBaseArchiveData& other);
    virtual ~SaveBaseArchiveData();

    // Storage key text; nothing reads it and no JSON text carries it.
    std::string keyNetStorage = "1";

    // Work ants assigned to what the record describes (a room, a mine, the idle pool,
    // digging, collecting); 0 for records without workers.
    int antAssignNum() const { return m_antAssignNum; }
    void SetAntAssignNum(int value) { m_antAssignNum = value; }

    // The record's encode step (before a save) and decode step (after a load).
    virtual void OnEncoded(const void* sender, framework::GameEventArgs& e) = 0;
    virtual void OnDecoded(const void* sender, framework::GameEventArgs& e) = 0;

    template <class V> void FieldList(V& v) {
        v("keyNetStorage", keyNetStorage, NonSerialized | CloudIgnore);
    }
    template <class V> void PropList(V& v) { v("antAssignNum", m_antAssignNum); }

private:
    friend class SaveRecordRegistry;
    int m_antAssignNum = 0;
    size_t m_RegistryIndex = 0;
};

// Every live record, for the encode and decode broadcasts.
class SaveRecordRegistry {
public:
    static size_t Count();
    // Runs each live record's step once. Records made during the broadcast are not
    // reached by it; records destroyed during it are skipped.
    static void BroadcastEncode(const void* sender, framework::GameEventArgs& e);
    static void BroadcastDecode(const void* sender, framework::GameEventArgs& e);

    // Subscribes the broadcasts to the event service's encode and decode events (once
    // per service), so that whoever fires them reaches every record.
    static void Attach(framework::EventPool& pool);
    static bool IsAttached(const framework::EventPool& pool);

    // Runs every live record's encode (or decode) step: through the event service's
    // event when one runs (attached first), so its other listeners hear it too, else
    // directly.
    static void Encode(const void* sender);
    static void Decode(const void* sender);

private:
    friend class SaveBaseArchiveData;
    static void Add(SaveBaseArchiveData* record);
    static void Remove(SaveBaseArchiveData* record);
    template <bool Encode> static void Broadcast(const void* sender, framework::GameEventArgs& e);
    static void OnEncodeEvent(const void* sender, UserEncodeEventArgs& e);
    static void OnDecodeEvent(const void* sender, UserDecodeEventArgs& e);
};

} // namespace Moru
