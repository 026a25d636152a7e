/*
 * Reads text assets and splits tabbed text into pairs. LoadContentTextLater picks one of two
 * routes: the resource service if the framework has one, otherwise a task on the async queue that
 * calls ReadContentText. Both end in the same done callback, which gets either the text or an
 * error.
 */
#include "framework/ContentText.h"

#include <memory>
#include <stdexcept>

#include "engine/App.h"
#include "engine/Time.h"
#include "framework/AtomicFile.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/TextLines.h"

namespace framework {

bool ReadContentText(const std::string& assetName, std::string& text, std::string& error) {
    auto path = ResourceService::ContentPath(engine::App::ContentDir(), assetName);
    if (!path) {
        error = "asset name '" + assetName + "' is not a path inside the content folder";
        return false;
    }
    if (!file::Exists(*path)) {
        error = "asset '" + assetName + "' not found";
        return false;
    }
    if (!file::ReadAll(*path, text, error)) return false;
    // The stripped view is a tail of text, so the size difference is the length of the mark: if 7
    // of 10 bytes remain, the first 3 are erased. Without a mark nothing is erased.
    text.erase(0, text.size() - WithoutByteOrderMark(text).size());
    return true;
}

bool ReadTabbedLines(const std::string& text, const std::string& what,
                     const std::function<bool(const std::string&, const std::string&)>& add) {
    return ForEachLine(text, [&](std::string_view line, int lineNo) {
        if (line.empty() || line[0] == '#') return true;
        size_t tab = line.find('\t');
        // A tab in first position would mean an empty name. Only the first tab separates, so
        // "a<TAB>b<TAB>c" gives name "a" and value "b<TAB>c".
        if (tab == std::string_view::npos || tab == 0) {
            engine::Log::Error(what + " line " + std::to_string(lineNo) + " is not 'name<TAB>value': '" +
                               std::string(line) + "'");
            return false;
        }
        return add(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    });
}

void LoadContentTextLater(
    const std::string& assetName, int priority,
    std::function<void(bool ok, const std::string& text, const std::string& error, float duration)> done,
    PrepareText prepare) {
    auto* fw = Framework::Instance();
    if (!fw) throw std::logic_error("Loading '" + assetName + "' needs an installed framework");
    if (auto* resources = fw->Get<ResourceService>()) {
        // The success and failure callbacks both need done, so they share one moved instance.
        auto shared = std::make_shared<decltype(done)>(std::move(done));
        LoadAssetCallbacks callbacks;
        callbacks.success = [shared](const std::string& name, const std::shared_ptr<Asset>& asset,
                                     float duration, const UserData&) {
            // An asset of another type counts as a failed load, though the service reported
            // success.
            if (auto* text = dynamic_cast<const TextAsset*>(asset.get()))
                (*shared)(true, text->Text(), {}, duration);
            else
                (*shared)(false, {}, "asset '" + name + "' is not a text", duration);
        };
        callbacks.failure = [shared](const std::string&, LoadResourceStatus, const std::string& error,
                                     const UserData&) { (*shared)(false, {}, error, 0.f); };
        if (prepare)
            callbacks.prepare = [prepare = std::move(prepare)](const std::shared_ptr<Asset>& asset) {
                // Other asset types skip the preparation without an error here; the success
                // callback reports them.
                if (auto text = std::dynamic_pointer_cast<const TextAsset>(asset)) prepare(text);
            };
        resources->Load(assetName, AssetType::Text, priority, std::move(callbacks));
        return;
    }
    // Taken before scheduling, so the duration includes the wait in the queue. This route does not
    // use priority.
    const double start = engine::Time::realSinceStart;
    fw->Async().Schedule([assetName, done = std::move(done), start] {
        std::string text, error;
        bool ok = ReadContentText(assetName, text, error);
        done(ok, text, error, float(engine::Time::realSinceStart - start));
    });
}

} // namespace framework
