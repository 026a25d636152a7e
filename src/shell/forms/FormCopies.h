#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/GameObject.h"

namespace Moru {

// How FitCopies drops an extra copy: destroyed at the frame's end, or also hidden at once
// so that nothing later in this frame (a layout, a count of shown cards) still sees it.
struct CopyFit {
    bool hideDropped = false;
};

// Keeps a form's list of shown copies at n: copies gone from the scene are forgotten,
// the oldest extra ones destroyed, and missing ones cloned from the template under the
// parent, shown and kept through `wrap` (GameObject* -> the list's handle).
template <class Handle, class Wrap>
void FitCopies(std::vector<Handle>& copies, size_t n, engine::GameObject* tmpl, engine::GameObject* parent,
               Wrap wrap, CopyFit fit = {}) {
    std::erase_if(copies, [](const Handle& c) { return !c; });
    while (copies.size() > n) {
        engine::GameObject* dropped = copies.front()->gameObject();
        if (fit.hideDropped) dropped->SetActive(false);
        engine::Destroy(dropped);
        copies.erase(copies.begin());
    }
    while (copies.size() < n && tmpl && parent) {
        engine::GameObject* copy = engine::Clone(*tmpl, parent, false);
        copy->SetActive(true);
        copies.emplace_back(wrap(copy));
    }
}

} // namespace Moru
