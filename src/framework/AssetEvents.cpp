/*
 * Hands an event to the running framework's queue, or logs and releases it when there is none to
 * take it.
 */
#include "framework/AssetEvents.h"

#include "engine/Log.h"

namespace framework {

void PublishQueued(const void* sender, GameEventArgs* e) {
    auto* fw = Framework::Instance();
    if (!fw) {
        engine::Log::Error("An asset event was fired without a running framework; it is dropped.");
        ReferencePool::Release(e);
        return;
    }
    fw->Add<EventPool>().Fire(sender, e);
}

} // namespace framework
