#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/Asset.h"
#include "framework/WebRequest.h"
#include "platform/Task.h"

namespace engine {
class Scene;
}
namespace framework {
class UIForm;
class Entity;
} // namespace framework

// Awaitable forms of the framework's asynchronous operations. Each starts the operation
// on the running framework's service and completes from the service's completion (its
// callback or its success / failure event), so the awaiting code goes on in the
// routines phase of that frame.
namespace platform {

// A failure the service reported; the message is the service's.
class FrameworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WebResult {
    std::string bytes;
    bool isError = false;
    std::string errorMessage;
};

namespace Tasks {

Task<std::shared_ptr<framework::Asset>> LoadAsset(const std::string& assetName,
                                                  framework::AssetType type = framework::AssetType::Any,
                                                  int priority = 0);
// The loaded scene.
Task<engine::Scene*> LoadScene(const std::string& assetName, int priority = 0);
Task<framework::UIForm*> OpenUIForm(const std::string& assetName, const std::string& groupName,
                                    int priority = 0, bool pauseCoveredUIForm = false,
                                    framework::UserData userData = {});
// The logic class by its registered name.
Task<framework::Entity*> ShowEntity(int entityId, const std::string& logicTypeName,
                                    const std::string& assetName, const std::string& groupName,
                                    int priority = 0, framework::UserData userData = {});
// Never an error: a failed request completes with isError and the message.
Task<WebResult> WebRequest(const std::string& address);
Task<WebResult> WebRequest(const std::string& address, const std::string& postBytes);
// POST of raw bytes that fails once its own time-out has passed.
Task<WebResult> WebRequest(const std::string& address, const std::string& postBytes, float timeoutSeconds);
// POST of a form (application/x-www-form-urlencoded).
Task<WebResult> WebRequest(const std::string& address, const framework::WebForm& form);

} // namespace Tasks
} // namespace platform
