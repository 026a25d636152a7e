#include "framework/ContentText.h"

#include <stdexcept>

#include "engine/App.h"
#include "engine/Time.h"
#include "framework/AtomicFile.h"
#include "framework/Framework.h"

namespace framework {

bool ReadContentText(const std::string& assetName, std::string& text, std::string& error) {
    if (assetName.empty()) {
        error = "empty asset name";
        return false;
    }
    const std::string path = engine::App::ContentDir() + "/" + assetName;
    if (!file::Exists(path)) {
        error = "asset '" + assetName + "' not found";
        return false;
    }
    return file::ReadAll(path, text, error);
}

void LoadContentTextLater(
    const std::string& assetName,
    std::function<void(bool ok, const std::string& text, const std::string& error, float duration)> done) {
    auto* fw = Framework::Instance();
    if (!fw) throw std::logic_error("Loading '" + assetName + "' needs an installed framework");
    const double start = engine::Time::realSinceStart;
    fw->Async().Schedule([assetName, done = std::move(done), start] {
        std::string text, error;
        bool ok = ReadContentText(assetName, text, error);
        done(ok, text, error, float(engine::Time::realSinceStart - start));
    });
}

} // namespace framework
