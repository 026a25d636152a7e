#pragma once

namespace Moru {

// A job controller of work ants, as the scene manager sees it.
class IAnt {
public:
    virtual ~IAnt() = default;
    // -1 when it holds fewer ants than it wants, 1 when more, 0 otherwise.
    virtual int NeedAssiginAnt() = 0;
};

} // namespace Moru
