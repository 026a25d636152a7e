#pragma once
#include <functional>
#include <string>

namespace framework {

// Reads a text asset: the file of that name under the content folder. Names that could
// leave the folder are refused.
bool ReadContentText(const std::string& assetName, std::string& text, std::string& error);

// Loads a text asset on a later frame, in request order with every other load: through
// the resource service when one is installed, otherwise through the framework's async
// queue. Throws std::logic_error when no framework is installed.
void LoadContentTextLater(
    const std::string& assetName, int priority,
    std::function<void(bool ok, const std::string& text, const std::string& error, float duration)> done);

} // namespace framework
