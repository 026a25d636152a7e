/*
 * Records a draw list in place of drawing it: each Draw replaces the camera names, canvas names
 * and graphics count of the one before, while the frame counts of target textures keep growing.
 */
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"

namespace engine {

void NullBackend::Draw(const DrawList& list) {
    m_Cameras.clear();
    m_Canvases.clear();
    m_Graphics = 0;
    for (Camera* c : list.cameras) {
        m_Cameras.push_back(c->gameObject()->name());
        if (RenderTexture* t = c->target.Get()) ++t->framesRendered;
    }
    for (auto& batch : list.canvases) {
        m_Canvases.push_back(batch.canvas->gameObject()->name());
        m_Graphics += int(batch.count);
    }
    if (m_Primitives) BuildRenderList(list, m_RenderList);
}

} // namespace engine
