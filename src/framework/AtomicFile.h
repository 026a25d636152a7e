#pragma once
#include "engine/AtomicFile.h"

namespace framework {

// The engine's atomic file writing, under the names the framework's callers use.
using engine::IFileWriter;
using engine::PosixFileWriter;
namespace file = engine::file;

} // namespace framework
