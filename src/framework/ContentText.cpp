#include "framework/ContentText.h"

#include <memory>
#include <stdexcept>

#include "engine/App.h"
#include "engine/Time.h"
#include "framework/AtomicFile.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"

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
    return file::ReadAll(*path, text, error);
}

void LoadContentTextLater(
    const std::string& assetName, int priority,
    std::function<void(bool ok, const std::string& text, const std::string& error, float duration)> done) {
    auto* fw = Framework::Instance();
    if (!fw) throw std::logic_error("Loading '" + assetName + "' needs an installed framework");
    if (auto* resources = fw->Get<ResourceService>()) {
        auto shared = std::make_shared<decltype(done)>(std::move(done));
        LoadAssetCallbacks callbacks;
        callbacks.success = [shared](const std::string& name, const std::shared_ptr<Asset>& asset,
                                     float duration, const UserData&) {
            if (auto* text = dynamic_cast<const TextAsset*>(asset.get()))
                (*shared)(true, text->Text(), {}, duration);
            else
                (*shared)(false, {}, "asset '" + name + "' is not a text", duration);
        };
        callbacks.failure = [shared](const std::string&, LoadResourceStatus, const std::string& error,
                                     const UserData&) { (*shared)(false, {}, error, 0.f); };
        resources->Load(assetName, AssetType::Text, priority, std::move(callbacks));
        return;
    }
    const double start = engine::Time::realSinceStart;
    fw->Async().Schedule([assetName, done = std::move(done), start] {
        std::string text, error;
        bool ok = ReadContentText(assetName, text, error);
        done(ok, text, error, float(engine::Time::realSinceStart - start));
    });
}

} // namespace framework
