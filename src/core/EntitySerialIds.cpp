/*
 * Decrements one shared counter before returning it, so zero is not handed out.
 */
#include "core/EntitySerialIds.h"

namespace Moru::EntitySerialIds {
namespace {
int s_SerialId = 0;
} // namespace

int Next() {
    return --s_SerialId;
}

void ResetForTests() {
    s_SerialId = 0;
}

} // namespace Moru::EntitySerialIds
