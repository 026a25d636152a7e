#pragma once
#include "engine/App.h"
#include "framework/Framework.h"

namespace framework {

// Services the game reaches for but does not depend on: they accept the calls it makes.

class Debugger : public Service {
public:
    bool ActiveWindow() const { return m_ActiveWindow; }
    void SetActiveWindow(bool on) { m_ActiveWindow = on; }

private:
    bool m_ActiveWindow = false;
};

class FileSystem : public Service {
public:
    int Count() const { return 0; } // no packed file systems in this build
};

class Network : public Service {
public:
    int NetworkChannelCount() const { return 0; }
    engine::NetworkReachability Reachability() const { return engine::App::reachability; }
};

} // namespace framework
