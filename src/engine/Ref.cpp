/*
 * Numbers objects from 1 upwards and gives them a life token that destruction marks dead.
 */
#include "engine/Ref.h"
#include "engine/KeptMemory.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int32_t> g_NextId{1};
}
Object::Object() : m_InstanceId(g_NextId++), m_Life(MakeKeptShared<Life>()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    MarkDead();
}
} // namespace engine
