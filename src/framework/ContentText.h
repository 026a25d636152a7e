#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "framework/EventPool.h"

namespace framework {

class TextAsset;

// Reads a text asset: the file of that name under the content folder. Names that could
// leave the folder are refused.
bool ReadContentText(const std::string& assetName, std::string& text, std::string& error);

// Work on a text read, done ahead of its completion on a loader thread (see the resource
// service's prepare step); the completion's text is then that asset's.
using PrepareText = std::function<void(const std::shared_ptr<const TextAsset>& text)>;

// Loads a text asset on a later frame, in request order with every other load: through
// the resource service when one is installed, otherwise through the framework's async
// queue (which never prepares). Throws std::logic_error when no framework is installed.
void LoadContentTextLater(
    const std::string& assetName, int priority,
    std::function<void(bool ok, const std::string& text, const std::string& error, float duration)> done,
    PrepareText prepare = nullptr);

// A text asset read through a parser, its outcome queued as an event: Success carries
// the asset name in `successName`, the duration and the user data; Failure the asset
// name in `failureName`, the error and the user data. `what` names the kind in the log
// ("Config", "Dictionary").
template <class Success, class Failure>
void LoadParsedText(const void* sender, const std::string& what, const std::string& assetName, int priority,
                    std::any userData,
                    std::function<bool(const std::string& text, const std::any& userData)> parse,
                    std::string Success::*successName, std::string Failure::*failureName,
                    PrepareText prepare = nullptr) {
    LoadContentTextLater(
        assetName, priority,
        [=](bool ok, const std::string& text, std::string error, float duration) {
            if (ok && !parse(text, userData)) {
                ok = false;
                error = "the " + what + " helper refused the text";
            }
            if (ok) {
                auto* e = Success::Acquire();
                e->*successName = assetName;
                e->duration = duration;
                e->userData = userData;
                Publish(sender, e);
                return;
            }
            engine::Log::Error(what + " '" + assetName + "' failed to load: " + error);
            auto* e = Failure::Acquire();
            e->*failureName = assetName;
            e->errorMessage = error;
            e->userData = userData;
            Publish(sender, e);
        },
        std::move(prepare));
}

// Walks "name<TAB>value" lines (LF or CRLF; empty lines and lines starting with '#' are
// skipped) and hands each pair to `add`. Stops with false at a line without a name and a
// tab (logged with `what` and the line number) or at a pair that `add` refuses.
bool ReadTabbedLines(const std::string& text, const std::string& what,
                     const std::function<bool(const std::string& name, const std::string& value)>& add);

} // namespace framework
