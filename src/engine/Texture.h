#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Ref.h"

namespace engine {

// An image the renderer could draw. Headless there are no pixels: a name and a size.
class Texture : public Object {
public:
    Texture(std::string name, int width, int height)
        : m_Name(std::move(name)), m_Width(width), m_Height(height) {}
    const std::string& name() const { return m_Name; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    glm::vec2 Size() const { return {float(m_Width), float(m_Height)}; }
    virtual bool IsRenderTarget() const { return false; }

protected:
    void SetSize(int w, int h) {
        m_Width = w;
        m_Height = h;
    }

private:
    std::string m_Name;
    int m_Width, m_Height;
};

// A texture a camera draws into and raw images show.
class RenderTexture : public Texture {
public:
    RenderTexture(std::string name, int width, int height) : Texture(std::move(name), width, height) {}
    bool IsRenderTarget() const override { return true; }
    void Resize(int width, int height) { SetSize(width, height); }
    // Frames a camera drew into it (a preview slot's camera counts here headless).
    int framesRendered = 0;
};

// A named rectangle of a texture (an atlas entry).
struct Sprite {
    std::string name;
    Ref<Texture> texture;
    glm::vec4 rect{0.f}; // x, y, width, height in texture pixels, from the top left
    // Pixels from each edge (left, bottom, right, top) that a sliced image keeps at their
    // size while the rest stretches.
    glm::vec4 border{0.f};
    // No art answers the name: drawn as the magenta marker.
    bool missing = false;
    glm::vec2 Size() const { return {rect.z, rect.w}; }
};

} // namespace engine
