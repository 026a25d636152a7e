#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/GameObject.h"

namespace Moru {

// Keeps a form's list of shown copies at n: copies gone from the scene are forgotten,
// the oldest extra ones destroyed, and missing ones cloned from the template under the
// parent, shown and kept through `wrap` (GameObject* -> the list's handle).
template <class Handle, class Wrap>
void FitCopies(std::vector<Handle>& copies, size_t n, engine::GameObject* tmpl, engine::GameObject* parent,
               Wrap wrap) {
    std::erase_if(copies, [](const Handle& c) { return !c; });
    while (copies.size() > n) {
        engine::Destroy(copies.front()->gameObject());
        copies.erase(copies.begin());
    }
    while (copies.size() < n && tmpl && parent) {
        engine::GameObject* copy = engine::Clone(*tmpl, parent, false);
        copy->SetActive(true);
        copies.emplace_back(wrap(copy));
    }
}

} // namespace Moru
