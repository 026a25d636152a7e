#pragma once
#include <any>
#include <functional>
#include <string>

namespace framework {

// Reads a text asset: the file of that name under the content folder.
bool ReadContentText(const std::string& assetName, std::string& text, std::string& error);

// Reads the asset in the framework phase of a later frame (through the framework's
// async queue, in request order with every other load) and hands over the result.
// Throws std::logic_error when no framework is installed.
void LoadContentTextLater(
    const std::string& assetName,
    std::function<void(bool ok, const std::string& text, const std::string& error, float duration)> done);

} // namespace framework
