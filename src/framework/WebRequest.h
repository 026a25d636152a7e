#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Framework.h"
#include "framework/HttpWorker.h"

namespace framework {

// Fields of a form post, sent as application/x-www-form-urlencoded in this order.
using WebForm = std::vector<std::pair<std::string, std::string>>;

// HTTP requests on a worker thread. Results are taken in during the framework update
// of a later frame than the request (never the same one) and published as the web
// request done or failed event. Without network a request fails, also on a later frame.
class WebRequest : public Service {
public:
    WebRequest();
    ~WebRequest() override;
    UpdateSlot Slot() const override { return UpdateSlot::Loads; }

    // GET.
    int Request(const std::string& address, int priority = 0, std::any userData = {});
    // POST of raw bytes.
    int Request(const std::string& address, const std::string& postBytes, int priority = 0,
                std::any userData = {});
    // POST of a form.
    int Request(const std::string& address, const WebForm& form, int priority = 0, std::any userData = {});
    // POST of raw bytes that gives up after its own time-out instead of the service's.
    int RequestWithTimeout(const std::string& address, const std::string& postBytes, float timeoutSeconds);
    // Drops a request that has not started (no event follows).
    bool RemoveWebRequest(int serialId);

    float Timeout() const { return m_Timeout; }
    void SetTimeout(float seconds) { m_Timeout = seconds; }
    int WaitingCount() const { return int(m_Open.size()); }
    bool IsWaiting(int serialId) const { return m_Open.count(serialId) > 0; }

    static std::string UrlEncode(const std::string& s);

    // Blocks until the worker has finished what it was given (results still wait for
    // the next framework update).
    void WaitForWorkerForTests() { m_Worker.WaitIdle(); }

    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct Open {
        std::string address;
        std::any userData;
        int64_t frame = 0;
        bool failLocally = false;
        std::string localError;
    };
    int Add(const std::string& address, bool post, std::string body, std::string contentType, int priority,
            std::any userData, float timeoutSeconds);
    HttpWorker m_Worker;
    std::map<int, Open> m_Open;
    std::vector<HttpMessage> m_Held; // taken from the worker, not yet due
    int m_NextSerial = 1;
    float m_Timeout = 30.f;
};

// Downloads to files inside the player's data folder. Paths are taken relative to it;
// a path that leads outside it is refused. Events: started, updated (at most once per
// frame with the length so far), done, failed.
class DownloadManager : public Service {
public:
    DownloadManager();
    ~DownloadManager() override;
    UpdateSlot Slot() const override { return UpdateSlot::Loads; }

    int Download(const std::string& path, const std::string& address, int priority = 0,
                 std::any userData = {});
    // A download whose body may not pass maxBytes (above 0); a longer one fails unkept.
    int Download(const std::string& path, const std::string& address, int64_t maxBytes, int priority,
                 std::any userData);
    bool RemoveDownload(int serialId);
    float Timeout() const { return m_Timeout; }
    void SetTimeout(float seconds) { m_Timeout = seconds; }
    int WaitingCount() const { return int(m_Open.size()); }
    // Bytes received per second of real time over the last full second.
    float BytesPerSecond() const { return m_BytesPerSecond; }

    // The file a download path writes to, or empty when it leads outside the data folder.
    static std::string ResolveInDataDir(const std::string& path);

    void WaitForWorkerForTests() { m_Worker.WaitIdle(); }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct Open {
        std::string path;
        std::string address;
        std::any userData;
        int64_t frame = 0;
        int64_t length = 0;
        bool failLocally = false;
        std::string localError;
    };
    HttpWorker m_Worker;
    std::map<int, Open> m_Open;
    std::vector<HttpMessage> m_Held;
    int m_NextSerial = 1;
    float m_Timeout = 30.f;
    float m_BytesPerSecond = 0.f;
    double m_WindowStart = 0;
    int64_t m_WindowBytes = 0;
};

} // namespace framework
