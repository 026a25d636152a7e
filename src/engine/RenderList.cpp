/*
 * Turns a frame's DrawList of cameras, canvases and graphics into flat screen-space commands in a
 * RenderList. One builder object walks the cameras, projects scene renderers and widgets to
 * pixels, and appends points or triangles that the commands refer to by first and count. The
 * points carry no depth, so the order of the commands decides what covers what. The current
 * camera, pass clip, widget clip and gray flag are shared state, set by the pass and widget
 * methods before the shape methods read them. The debug interface is appended last.
 */
#include "engine/RenderList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshAnimator.h"
#include "engine/Model.h"
#include "engine/Screen.h"
#include "engine/SpriteAtlas.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

namespace engine {

// Points and uvs are parallel arrays addressed by the same first and count, so they must be
// emptied together and along with the commands that index them. The screen size is left alone
// here; Build sets it right after.
void RenderList::Clear() {
    cmds.clear();
    points.clear();
    uvs.clear();
    tris.clear();
}

namespace {
// Process-wide switch, read while a scene pass is built: Mesh collects name candidates and
// ScenePass emits them only while it is on.
bool g_ShowNames = false;
}
void SetShowNames(bool on) {
    g_ShowNames = on;
}
bool ShowNames() {
    return g_ShowNames;
}

size_t RenderList::CountOf(DrawOp op) const {
    return size_t(std::count_if(cmds.begin(), cmds.end(), [op](const DrawCmd& c) { return c.op == op; }));
}

namespace {

// Clips are x, y, width, height. A negative width means no clip at all, which has to stay distinct
// from a width of zero, where nothing is visible.
constexpr glm::vec4 kNoClip{0.f, 0.f, -1.f, -1.f};

// Rejects NaN and infinity from projection. A NaN depth would also break the strict ordering that
// std::sort needs in ScenePass.
bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Colours of renderers whose material has no "_Color", one per layer.
glm::vec4 LayerColor(int layer) {
    static constexpr glm::vec4 kPalette[] = {
        {0.62f, 0.52f, 0.40f, 1.f}, {0.40f, 0.62f, 0.36f, 1.f}, {0.45f, 0.55f, 0.75f, 1.f},
        {0.78f, 0.66f, 0.34f, 1.f}, {0.70f, 0.42f, 0.42f, 1.f}, {0.52f, 0.44f, 0.66f, 1.f},
        {0.38f, 0.64f, 0.62f, 1.f}, {0.66f, 0.66f, 0.66f, 1.f},
    };
    // Negative layers use the first colour and high ones wrap round the eight entries: layer 9
    // gives 9 % 8 = 1, the second colour.
    return kPalette[size_t(layer < 0 ? 0 : layer) % std::size(kPalette)];
}

// The entity an object belongs to: the nearest object above it (or itself) made from a
// template, and the template's name; none outside entities.
const GameObject* EntityOf(const GameObject* o, std::string_view& name) {
    // An object named "Egg(Clone)" yields the name "Egg". The size test is strict, so an object
    // called just "(Clone)" does not count and the walk goes on upwards.
    static constexpr std::string_view kClone = "(Clone)";
    for (const GameObject* p = o; p; p = p->parent()) {
        std::string_view n = p->name();
        if (n.size() > kClone.size() && n.substr(n.size() - kClone.size()) == kClone) {
            name = n.substr(0, n.size() - kClone.size());
            return p;
        }
    }
    // The name is left untouched here, so the caller has to supply its own; Mesh falls back to the
    // object itself.
    return nullptr;
}

// Overlap of two clips, where no clip on one side returns the other. {0, 0, 100, 100} with {50,
// 50, 100, 100} gives {50, 50, 50, 50}. Clips that do not touch are held at size zero: a negative
// width would read as no clip and show everything.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    if (a.z < 0.f) return b;
    if (b.z < 0.f) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Sorted with std::sort and an explicit tie-break (the order found): a stable sort would
// take a scratch buffer every frame.
struct SceneItem {
    // The kind picks the drawing method and also permits the static_cast in ScenePass, so it must
    // match the renderer's real type.
    enum Kind : uint8_t { Box, Flat, Label, Polyline } kind;
    float depth;
    Renderer* renderer;
    uint32_t seq;
};

// A candidate label for one drawn mesh. Several meshes of one entity share an owner, and Names
// keeps one of them.
struct NameItem {
    const GameObject* owner;
    std::string_view name;
    glm::vec4 rect; // screen bounds of the shape
    uint32_t seq;
};

class RenderBuilder {
public:
    // Fills the list for one frame. Whatever it held is dropped first, and with an empty screen it
    // stays without commands. The filter caches are reset because their indices refer to this
    // DrawList alone.
    void Build(const DrawList& list, RenderList& out) {
        m_Out = &out;
        out.Clear();
        out.screen = {float(Screen::Width()), float(Screen::Height())};
        if (out.screen.x <= 0.f || out.screen.y <= 0.f) return; // a window with no area
        m_List = &list;
        m_FilterClips.assign(list.filters.size(), kNoClip);
        m_FilterDone.assign(list.filters.size(), 0);

        // Cameras that render into a texture go first, so that their images are finished before
        // screen cameras or canvases that may show them. The null target then switches to the
        // screen, and canvases without a camera come last, on top of the camera passes.
        for (Camera* cam : list.cameras)
            if (cam->target) Pass(cam);
        Target(nullptr);
        for (Camera* cam : list.cameras)
            if (!cam->target) Pass(cam);
        for (const CanvasBatch& b : list.canvases)
            if (!b.camera) DrawCanvas(b);
    }

private:
    void Target(const Texture* t) {
        DrawCmd c;
        c.op = DrawOp::Target;
        c.texture = t;
        m_Out->cmds.push_back(c);
    }

    // One camera's share of the frame: its scene, then the canvases bound to it, in list order.
    // Canvases with a camera are drawn from here only, so a camera with no layers hides its
    // canvases too.
    void Pass(Camera* cam) {
        if (cam->layers == 0) return; // a camera that only converts points
        if (cam->target) Target(cam->target.Get());
        UseCamera(cam);
        const glm::vec4 vp = cam->viewport;
        // A full viewport needs no clip; a partial one limits everything in the pass to its
        // pixels. It must be set before ScenePass, because commands copy the clip when they are
        // created.
        m_PassClip = (vp == glm::vec4(0.f, 0.f, 1.f, 1.f)) ? kNoClip : cam->PixelRect();
        ScenePass(*cam);
        for (const CanvasBatch& b : m_List->canvases)
            if (b.camera == cam) DrawCanvas(b);
        m_PassClip = kNoClip;
    }

    // ---- scene ----

    bool Project(const glm::vec3& world, glm::vec2& screen, float* depth = nullptr) const {
        // Needs a current camera, since the near distance is read from it. On failure the outputs
        // are not written, so callers must drop the shape; there is no cutting at the near plane.
        glm::vec3 s = m_Projector.WorldToScreen(world);
        if (!Finite(s) || s.z < m_Camera->near) return false;
        screen = {s.x, s.y};
        if (depth) *depth = s.z;
        return true;
    }

    // Takes the projector once per camera rather than per point. Null is allowed and means an
    // overlay canvas: the old projector then stays in place, and WidgetPoint must check the camera
    // before projecting.
    void UseCamera(Camera* cam) {
        m_Camera = cam;
        if (cam) m_Projector = cam->Projector();
    }

    // Collects the visible renderers, sorts them by depth and emits them in groups: meshes, names,
    // sprites mixed with labels, then lines. Depth orders shapes only within a group, so a line is
    // drawn over a sprite even when it is farther away.
    void ScenePass(Camera& cam) {
        m_Scene = true;
        m_Gray = false;
        m_Items.clear();
        m_Names.clear();
        Renderer::EachEnabled([&](Renderer* r) {
            GameObject* o = r->gameObject();
            if (!r->IsActiveAndEnabled() || o->IsDetached() || !cam.DrawsLayer(o->layer())) return;
            SceneItem::Kind kind = SceneItem::Box;
            const std::type_info& type = typeid(*r);
            if (type == typeid(MeshRenderer) || type == typeid(SkinnedMeshRenderer))
                kind = SceneItem::Box; // the common case, known without a cast
            else if (dynamic_cast<Line*>(r))
                kind = SceneItem::Polyline;
            else if (dynamic_cast<SpriteView*>(r))
                kind = SceneItem::Flat;
            else if (dynamic_cast<WorldText*>(r))
                kind = SceneItem::Label;
            // The renderer's position alone gives its sorting depth, so a large object is ordered
            // by its origin and not by its nearest point.
            glm::vec3 s = m_Projector.WorldToScreen(r->transform()->position());
            if (!Finite(s)) return;
            m_Items.push_back({kind, s.z, r, uint32_t(m_Items.size())});
        });
        // Far to near; equal depths keep their enable order.
        std::sort(m_Items.begin(), m_Items.end(), [](const SceneItem& a, const SceneItem& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.seq < b.seq;
        });
        // A null batch makes the first mesh of this pass open a new triangle command. Without it,
        // triangles would be added to a command of an earlier pass, with that pass's clip and
        // target. It is cleared again below because other commands follow.
        m_Batch = nullptr;
        for (auto& it : m_Items)
            if (it.kind == SceneItem::Box) Mesh(*it.renderer);
        m_Batch = nullptr;
        if (g_ShowNames) Names();
        for (auto& it : m_Items) {
            if (it.kind == SceneItem::Flat) Flat(static_cast<SpriteView&>(*it.renderer));
            if (it.kind == SceneItem::Label) Label(static_cast<WorldText&>(*it.renderer));
        }
        for (auto& it : m_Items)
            if (it.kind == SceneItem::Polyline) Polyline(static_cast<Line&>(*it.renderer));
        m_Scene = false;
    }

    static glm::vec4 ColorOf(const Renderer& r) {
        // The first material stands for the whole renderer. Without one, or without the property,
        // the layer picks the colour.
        const Material* m = r.SharedMaterials().empty() ? nullptr : r.SharedMaterials()[0].get();
        if (m && m->HasProperty("_Color")) return m->GetColor("_Color");
        return LayerColor(r.gameObject()->layer());
    }

    // The model a renderer draws: its named model, else none (its box).
    static const Model* ModelOf(const Renderer& r) {
        const std::string* name = nullptr;
        if (auto* m = dynamic_cast<const MeshRenderer*>(&r))
            name = &m->mesh;
        else if (auto* k = dynamic_cast<const SkinnedMeshRenderer*>(&r))
            name = &k->mesh;
        return name && !name->empty() ? Models::Find(*name) : nullptr;
    }

    // Which frame of a model shows: a moving one (its animator plays a clip that moves, or
    // it has none) steps through its frames, each object at its own phase.
    static size_t FrameOf(const Model& m, const Renderer& r) {
        // Callers index the frames with this result, so a model must have at least one frame.
        if (m.frames.size() < 2) return 0;
        const GameObject* o = r.gameObject();
        for (const GameObject* p = o; p; p = p->parent())
            if (auto* a = p->Get<MeshAnimator>()) {
                // The nearest animator at or above the object decides, and the search stops there.
                // Disabled, or in one of these three clips, it holds the model on frame 0.
                const std::string& clip = a->CurrentClipName();
                if (!a->enabled() || clip == "Idle" || clip == "Die" || clip == "Guard") return 0;
                break;
            }
        // The object's address gives a phase from 0 to 6, constant for its lifetime, so neighbours
        // do not move in step. At time 2.5 with 8 fps, phase 3 and 4 frames: (20 + 3) % 4 = 3.
        const auto phase = size_t(reinterpret_cast<uintptr_t>(o) >> 4) % 7;
        return (size_t(Time::time * m.fps) + phase) % m.frames.size();
    }

    // Projects one model or box, drops hidden faces, sorts the rest and adds them to the pass's
    // triangle batch. A mesh that leaves early adds no triangles and no name.
    void Mesh(Renderer& r) {
        const Model* model = ModelOf(r);
        // A renderer's box (its bounds, else its collider) holds its box; a model fills
        // the bounds a renderer states (as a unit cube) and otherwise keeps its own size.
        glm::vec3 centre{0.f}, size{1.f};
        if (r.hasBounds) {
            centre = r.boundsCenter;
            size = r.boundsSize;
        } else if (auto* box = model ? nullptr : r.gameObject()->Get<BoxCollider>()) {
            centre = box->center();
            size = box->size();
        }
        if (model && model->lod && !r.hasBounds) {
            // Far enough away, the plainer model: its radius on screen below the model's mark.
            const glm::vec3 at = r.transform()->position();
            // The radius is measured by projecting a second point, offset along the camera's up
            // axis, so the result is in pixels for either kind of camera. Only the x scale counts.
            // If either point fails to project, the full model stays, and only one step down is
            // ever taken.
            const float world = model->radius * r.transform()->worldScale().x;
            glm::vec2 a, b;
            if (Project(at, a) && Project(at + m_Camera->transform()->up() * world, b) &&
                glm::length(b - a) < model->lodPixels)
                model = model->lod.get();
        }
        const Model& m = model ? *model : Models::Box();
        const glm::vec4 tint = model ? glm::vec4(1.f) : ColorOf(r);
        const Transform* t = r.transform();
        const glm::vec3 pos = t->position(), scale = t->worldScale();
        const glm::quat rot = t->rotation();
        const std::vector<glm::vec3>& verts = m.frames[FrameOf(m, r)];
        m_World.resize(verts.size());
        m_Screen.resize(verts.size());
        glm::vec2 lo{1e30f}, hi{-1e30f};
        for (size_t i = 0; i < verts.size(); ++i) {
            // The box is applied first, then scale, rotation and position. With centre 1, size 2
            // and scale 3, a vertex at 0.5 becomes 1 + 2 x 0.5 = 2, then 6 from the origin before
            // rotation. Another order would scale or turn the offset wrongly.
            m_World[i] = pos + rot * (scale * (centre + size * verts[i]));
            glm::vec3 sp = m_Projector.WorldToScreen(m_World[i]);
            if (!Finite(sp) || sp.z < m_Camera->near) return; // partly behind the camera
            m_Screen[i] = sp;
            lo = glm::min(lo, glm::vec2(sp));
            hi = glm::max(hi, glm::vec2(sp));
        }
        // Nothing on the screen, or less than half a pixel both ways: skip before the costlier
        // face work. The bounds are checked against the whole screen; a smaller viewport is left
        // to the clip.
        if (hi.x < 0.f || hi.y < 0.f || lo.x > m_Out->screen.x || lo.y > m_Out->screen.y) return;
        if (hi.x - lo.x < 0.5f && hi.y - lo.y < 0.5f) return;
        // Faces turned away are dropped; the rest are drawn far to near.
        const Transform* eye = m_Camera->transform();
        const glm::vec3 eyePos = eye->position(), eyeBack = -eye->forward();
        const bool ortho = m_Camera->ortho;
        m_Faces.clear();
        for (const Model::Face& f : m.faces) {
            const glm::vec3 &a = m_World[f.a], &b = m_World[f.b], &c = m_World[f.c];
            // The winding a, b, c sets which side is the front. The test below is written so that
            // a length of zero or NaN skips the face, which would otherwise divide by zero.
            glm::vec3 n = glm::cross(b - a, c - a);
            const float len = glm::length(n);
            if (!(len > 0.f)) continue;
            n /= len;
            // In perspective the direction to the eye differs per face; in an orthographic view it
            // is the same everywhere, so the camera's backward axis is used.
            if (glm::dot(n, ortho ? eyeBack : eyePos - a) <= 0.f) continue;
            // The sum is three times the mean depth, which sorts the same without a division.
            // Light runs from 0.55 for faces turned away from the light to 1 for faces straight
            // towards it.
            const float depth = m_Screen[f.a].z + m_Screen[f.b].z + m_Screen[f.c].z;
            const float light = 0.55f + 0.45f * std::max(0.f, glm::dot(n, kLight));
            m_Faces.push_back({depth, &f, light});
        }
        std::sort(m_Faces.begin(), m_Faces.end(),
                  [](const FaceItem& x, const FaceItem& y) { return x.depth > y.depth; });
        // All meshes of a pass share one command. The index is kept beside the pointer because
        // growth of the command array could move the command, and the count is written through the
        // index.
        if (!m_Batch) {
            DrawCmd c;
            c.op = DrawOp::Triangles;
            c.first = uint32_t(m_Out->tris.size());
            c.clip = m_PassClip;
            m_Out->cmds.push_back(c);
            m_Batch = &m_Out->cmds.back();
            m_BatchIndex = m_Out->cmds.size() - 1;
        }
        for (const FaceItem& fi : m_Faces) {
            glm::vec4 col = m.colors[fi.face->color] * tint;
            // Light darkens the colour but not the alpha. A channel of 0.8 under light 0.775 is
            // 0.62, stored as 158. Clamping comes before the conversion, since a float out of
            // range for uint8_t has no defined result.
            const glm::u8vec4 c8(uint8_t(std::clamp(col.x * fi.light, 0.f, 1.f) * 255.f),
                                 uint8_t(std::clamp(col.y * fi.light, 0.f, 1.f) * 255.f),
                                 uint8_t(std::clamp(col.z * fi.light, 0.f, 1.f) * 255.f),
                                 uint8_t(std::clamp(col.w, 0.f, 1.f) * 255.f));
            for (uint16_t v : {fi.face->a, fi.face->b, fi.face->c})
                m_Out->tris.push_back({glm::vec2(m_Screen[v]), c8});
        }
        // The count is taken again from the array's end after each mesh: two meshes with 12
        // visible triangles each give 36, then 72 vertices.
        m_Out->cmds[m_BatchIndex].count = uint32_t(m_Out->tris.size()) - m_Out->cmds[m_BatchIndex].first;
        m_Batch = &m_Out->cmds[m_BatchIndex];

        if (!g_ShowNames) return;
        std::string_view name;
        const GameObject* owner = EntityOf(r.gameObject(), name);
        if (!owner) {
            owner = r.gameObject();
            name = owner->name();
        }
        m_Names.push_back({owner, name, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, uint32_t(m_Names.size())});
    }

    // One name per entity, on its widest shape; the back end writes it only where it fits.
    void Names() {
        // Sorting by owner puts each entity's shapes side by side. std::less is used because plain
        // < on unrelated pointers has no guaranteed order. The sequence number keeps equal widths
        // in the order drawn, and the strict comparison below then picks the first.
        std::sort(m_Names.begin(), m_Names.end(), [](const NameItem& a, const NameItem& b) {
            return a.owner != b.owner ? std::less<const GameObject*>()(a.owner, b.owner) : a.seq < b.seq;
        });
        for (size_t i = 0; i < m_Names.size();) {
            size_t best = i, j = i;
            for (; j < m_Names.size() && m_Names[j].owner == m_Names[i].owner; ++j)
                if (m_Names[j].rect.z > m_Names[best].rect.z) best = j;
            DrawCmd c;
            c.op = DrawOp::Text;
            c.text = m_Names[best].name;
            c.rect = m_Names[best].rect;
            c.fontSize = kShapeNamePixels;
            c.align = TextAlign::MiddleCenter;
            c.color = {1.f, 1.f, 1.f, 1.f};
            c.ifFits = true;
            c.clip = m_PassClip;
            m_Out->cmds.push_back(c);
            // Jumps to the first shape of the next owner; j is always past i, because the shape at
            // i matches its own owner.
            i = j;
        }
    }

    void Flat(SpriteView& v) {
        const Transform* t = v.transform();
        const Sprite& shown = Resolve(v.sprite);
        // A sprite whose Size() is 200 by 100 covers 2 by 1 world units before scaling; without
        // usable art the quad is 1 by 1.
        glm::vec2 size = shown.texture && !shown.missing ? shown.Size() / 100.f : glm::vec2(1.f);
        glm::vec3 scale = t->worldScale();
        // These are half extents, hence 0.5. Flipping negates the axis, so corners swap places
        // while each keeps its texture coordinate, which mirrors the picture.
        glm::vec3 right = t->right() * (size.x * scale.x * 0.5f) * (v.flipX ? -1.f : 1.f);
        glm::vec3 up = t->up() * (size.y * scale.y * 0.5f) * (v.flipY ? -1.f : 1.f);
        glm::vec3 p = t->position();
        std::array<glm::vec3, 4> world{p - right - up, p - right + up, p + right + up, p + right - up};
        const Sprite& sprite = Resolve(v.sprite);
        glm::vec4 uv = UvOf(sprite);
        DrawCmd c = Polygon(sprite.missing ? kMissingSprite : v.color);
        // Corners run bottom left, top left, top right, bottom right. Texture v grows downwards,
        // so the bottom corners take uv.w and the top ones uv.y.
        std::array<glm::vec2, 4> uvs{glm::vec2(uv.x, uv.w), glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.y),
                                     glm::vec2(uv.z, uv.w)};
        for (size_t i = 0; i < 4; ++i) {
            glm::vec2 s;
            // One corner that cannot be projected discards the whole quad, including the points
            // already appended.
            if (!Project(world[i], s)) return Drop(c);
            Point(s, uvs[i]);
        }
        c.texture = sprite.missing ? nullptr : sprite.texture.Get();
        Finish(c);
    }

    void Label(WorldText& w) {
        if (w.text.empty()) return;
        const Transform* t = w.transform();
        glm::vec2 at, top;
        glm::vec3 p = t->position();
        // The font size is a world height, turned into pixels by projecting a second point that
        // far up the camera's axis. A size of 2 that covers 48 pixels gives a textScale of 24.
        if (!Project(p, at) || !Project(p + m_Camera->transform()->up() * w.fontSize, top)) return;
        DrawCmd c;
        c.op = DrawOp::Text;
        c.text = w.text;
        c.rich = w.richText;
        c.align = w.alignment;
        c.color = w.color;
        c.fontSize = glm::length(top - at);
        c.textScale = w.fontSize > 0.f ? c.fontSize / w.fontSize : 1.f;
        // A rect without size is only an anchor point for the alignment. Text under one pixel high
        // is not emitted.
        c.rect = {at.x, at.y, 0.f, 0.f};
        c.clip = m_PassClip;
        if (c.fontSize >= 1.f) m_Out->cmds.push_back(c);
    }

    void Polyline(Line& l) {
        if (l.PointCount() < 2) return;
        const Transform* t = l.transform();
        // Polygon() records where the points will start, so it must be called before the first
        // Point().
        DrawCmd c = Polygon(l.startColor);
        c.op = DrawOp::Line;
        glm::vec3 up = m_Camera->transform()->up();
        auto world = [&](int i) {
            return l.worldSpace ? l.Points()[size_t(i)] : t->LocalToWorld(l.Points()[size_t(i)]);
        };
        glm::vec2 a, b;
        // The width is measured at the first point and used for the whole line, never below one
        // pixel. Later points may be nearer or farther without changing it.
        if (!Project(world(0), a) || !Project(world(0) + up * l.startWidth, b)) return Drop(c);
        c.width = std::max(1.f, glm::length(b - a));
        for (int i = 0; i < l.PointCount(); ++i) {
            glm::vec2 s;
            if (!Project(world(i), s)) return Drop(c);
            Point(s);
        }
        // A closed line repeats its first projected point at the end, so the count is one more
        // than PointCount().
        if (l.loop) Point(m_Out->points[c.first]);
        Finish(c);
    }

    // ---- widgets ----

    void DrawCanvas(const CanvasBatch& b) {
        if (b.camera && b.camera->layers == 0) return;
        UseCamera(b.camera);
        for (const DrawnGraphic& d : m_List->Graphics(b))
            Widget(d);
    }

    // Screen point of a widget-space world point: through the canvas's camera, or the
    // overlay's own pixels.
    bool WidgetPoint(const glm::vec3& world, glm::vec2& screen) const {
        if (m_Camera) return Project(world, screen);
        if (!Finite(world)) return false;
        screen = {world.x, world.y};
        return true;
    }

    // Clip of a filter chain: the outer filters' clip cut by this one's bounds. A negative index
    // ends the recursion. Results are cached for the whole Build, so many graphics under one mask
    // measure it once. A filter of another type, or one without a RectTransform, passes the outer
    // clip on.
    glm::vec4 FilterClip(int index) {
        if (index < 0) return kNoClip;
        size_t i = size_t(index);
        if (m_FilterDone[i]) return m_FilterClips[i];
        const FilterLink& link = m_List->filters[i];
        glm::vec4 clip = FilterClip(link.outer);
        auto* c = dynamic_cast<const Component*>(link.filter);
        if (c && (dynamic_cast<const Mask*>(c) || dynamic_cast<const RectMask*>(c)))
            if (auto* rt = dynamic_cast<const RectTransform*>(c->transform()))
                clip = Intersect(clip, ScreenBounds(*rt));
        m_FilterDone[i] = 1;
        m_FilterClips[i] = clip;
        return clip;
    }

    // The upright box around the projected corners, so a rotated mask clips to its bounding box
    // and not to its outline. If a corner fails to project, the result has size zero and hides the
    // content; no clip would reveal it.
    glm::vec4 ScreenBounds(const RectTransform& rt) const {
        auto corners = rt.WorldCorners();
        glm::vec2 lo{0.f}, hi{0.f};
        for (size_t i = 0; i < 4; ++i) {
            glm::vec2 s;
            if (!WidgetPoint(corners[i], s)) return {0.f, 0.f, 0.f, 0.f};
            lo = i == 0 ? s : glm::min(lo, s);
            hi = i == 0 ? s : glm::max(hi, s);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // A scroll view's content is seen only through its viewport.
    glm::vec4 ScrollClip(const GameObject* o) const {
        glm::vec4 clip = kNoClip;
        for (const GameObject* p = o->parent(); p; p = p->parent()) {
            // The kinds mask is a cheap test that avoids a component lookup on most ancestors.
            if (!(p->ComponentKinds() & ComponentKind::ScrollView)) continue;
            auto* sv = p->Get<ScrollView>();
            RectTransform* view = sv && sv->enabled() ? sv->View() : nullptr;
            // The viewport is not clipped by itself. The walk below checks that the object really
            // lies under the viewport, so parts beside it, such as scroll bars, stay visible.
            // Nested scroll views each cut the clip further.
            if (!view || view->gameObject() == o) continue;
            bool inside = false;
            for (const GameObject* q = o; q && !inside; q = q->parent())
                inside = q == view->gameObject();
            if (inside) clip = Intersect(clip, ScreenBounds(*view));
        }
        return clip;
    }

    // Common gate for widgets: settles colour, clip and gray flag, then hands over to the shape
    // method for the graphic's type. Those methods read m_Clip and m_Gray, so both must be set
    // first. Other graphic types draw nothing.
    void Widget(const DrawnGraphic& d) {
        Graphic* g = d.graphic;
        GameObject* o = g->gameObject();
        RectTransform* rt = g->rectTransform();
        if (!rt) return;
        // A mask with its graphic turned off is not drawn, yet it still clips its children through
        // FilterClip.
        if (o->ComponentKinds() & ComponentKind::HitFilter)
            if (auto* m = o->Get<Mask>(); m && m->enabled() && !m->showGraphic) return;
        glm::vec4 color = g->DrawColor();
        color.w *= d.alpha;
        if (color.w <= 0.f) return;
        m_Clip = Intersect(Intersect(m_PassClip, FilterClip(d.filters)), ScrollClip(o));
        // Leaves early when the clip exists but has no area. The first test lets the negative
        // width of kNoClip through.
        if (m_Clip.z >= 0.f && (m_Clip.z <= 0.f || m_Clip.w <= 0.f)) return;
        m_Gray = g->material && g->material->GetInt("_IsGray") == 1;
        const auto corners = rt->WorldCorners();
        if (auto* image = dynamic_cast<Image*>(g))
            ImageShape(*image, corners, color);
        else if (auto* raw = dynamic_cast<RawImage*>(g))
            RawShape(*raw, corners, color);
        else if (auto* text = dynamic_cast<TextBase*>(g))
            TextShape(*text, *rt, corners, color);
    }

    static glm::vec4 UvOf(const Sprite& s) {
        const Texture* t = s.texture.Get();
        if (!t || t->width() <= 0 || t->height() <= 0 || s.rect.z <= 0.f || s.rect.w <= 0.f)
            return {0.f, 0.f, 1.f, 1.f};
        glm::vec2 size = t->Size();
        // Pixels to fractions: in a 256 by 128 texture the rect {64, 32, 64, 32} gives {0.25,
        // 0.25, 0.5, 0.5}. Without a usable texture or rect the whole range is returned, which
        // also avoids dividing by zero.
        return {s.rect.x / size.x, s.rect.y / size.y, (s.rect.x + s.rect.z) / size.x,
                (s.rect.y + s.rect.w) / size.y};
    }

    // Emits a polygon given in the rect's unit square (0..1 from its bottom left): world
    // point and texture coordinate both follow the square.
    template <size_t N>
    void UnitPolygon(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, N>& unit, size_t n,
                     glm::vec4 uv, DrawCmd c) {
        // Corner 0 is the bottom left, 1 the top left and 3 the bottom right, so two edge vectors
        // reach any point of the rect, rotated or not. Only the first n entries of the array are
        // used.
        const glm::vec3 bl = corners[0], ax = corners[3] - corners[0], ay = corners[1] - corners[0];
        for (size_t i = 0; i < n; ++i) {
            glm::vec2 s;
            if (!WidgetPoint(bl + ax * unit[i].x + ay * unit[i].y, s)) return Drop(c);
            Point(s, {uv.x + (uv.z - uv.x) * unit[i].x, uv.w + (uv.y - uv.w) * unit[i].y});
        }
        Finish(c);
    }

    // A sprite a world sprite view names, from the atlas when it came only as a name.
    static const Sprite& Resolve(Sprite& s) {
        // The result is written back into the component, so once a texture or the missing mark is
        // set, later frames skip the lookup.
        if (s.texture || s.missing || s.name.empty()) return s;
        s = SpriteAtlas::Find(s.name);
        return s;
    }

    void ImageShape(Image& image, const std::array<glm::vec3, 4>& corners, glm::vec4 color) {
        // The sprite found is stored in the image, and the pointer is fetched afterwards because
        // SetSprite may change what sprite() returns.
        if (!image.sprite() && !image.spriteName().empty())
            image.SetSprite(SpriteAtlas::Find(image.spriteName()));
        const Sprite* sprite = image.sprite();
        if (sprite && (sprite->missing || !sprite->texture)) {
            // No art under the name: the marker, never a blank card.
            DrawCmd c = Polygon(kMissingSprite);
            UnitPolygon<4>(corners, {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}, 4,
                           glm::vec4(0.f, 0.f, 1.f, 1.f), c);
            return;
        }
        DrawCmd c = Polygon(color);
        glm::vec4 uv{0.f, 0.f, 1.f, 1.f};
        if (sprite) {
            c.texture = sprite->texture.Get();
            uv = UvOf(*sprite);
        }
        if (image.type == ImageType::Sliced && sprite && sprite->border != glm::vec4(0.f)) {
            const RectTransform* rt = image.rectTransform();
            Sliced(*sprite, corners, uv, c, rt ? rt->rect().width : 0.f);
            return;
        }
        if (image.type != ImageType::Filled || image.fill() >= 1.f) {
            UnitPolygon<4>(corners, {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}, 4,
                           uv, c);
            return;
        }
        const float f = image.fill();
        if (f <= 0.f) return Drop(c);
        if (image.fillMode == FillMode::Radial) {
            std::array<glm::vec2, 8> unit;
            size_t n = RadialFan(image.fillOrigin, image.fillClockwise, f, unit);
            UnitPolygon<8>(corners, unit, n, uv, c);
            return;
        }
        // The filled part is an interval on one axis: a fill of 0.3 covers 0 to 0.3, or 0.7 to 1
        // from the far side. Texture coordinates follow the square, so the picture is cut off and
        // not squeezed.
        const bool far = image.fillOrigin == 1; // right or top
        float lo = far ? 1.f - f : 0.f, hi = far ? 1.f : f;
        if (image.fillMode == FillMode::Horizontal)
            UnitPolygon<4>(corners, {glm::vec2(lo, 0), glm::vec2(lo, 1), glm::vec2(hi, 1), glm::vec2(hi, 0)},
                           4, uv, c);
        else
            UnitPolygon<4>(corners, {glm::vec2(0, lo), glm::vec2(0, hi), glm::vec2(1, hi), glm::vec2(1, lo)},
                           4, uv, c);
    }

    // Nine pieces: the corners at their pixel size (in the rect's own units), the edges
    // stretched along, the centre both ways; borders shrink together when the rect is
    // smaller than they are.
    void Sliced(const Sprite& sprite, const std::array<glm::vec3, 4>& corners, glm::vec4 uv, const DrawCmd& c,
                float localWidth) {
        const float w = glm::length(corners[3] - corners[0]), h = glm::length(corners[1] - corners[0]);
        if (!(w > 0.f) || !(h > 0.f)) return;
        // A sprite pixel is one unit of the rect's own size.
        const glm::vec4 b = sprite.border * (localWidth > 0.f ? w / localWidth : 1.f);
        // Shrink factors for borders that do not fit. Two borders of 20 in a width of 30 give 30 /
        // 40 = 0.75, so the columns fall at 0, 0.5, 0.5 and 1, and the empty middle one is skipped
        // below.
        const float sx = std::min(1.f, w / std::max(b.x + b.z, 1e-3f)),
                    sy = std::min(1.f, h / std::max(b.y + b.w, 1e-3f));
        const float xs[4] = {0.f, b.x * sx / w, 1.f - b.z * sx / w, 1.f};
        const float ys[4] = {0.f, b.y * sy / h, 1.f - b.w * sy / h, 1.f};
        const glm::vec2 px{sprite.rect.z, sprite.rect.w};
        // Texture cuts stay at the unshrunk border: 20 pixels of a sprite 100 wide is 0.2. So a
        // shrunken corner still shows its whole art.
        const float us[4] = {0.f, sprite.border.x / px.x, 1.f - sprite.border.z / px.x, 1.f};
        const float vs[4] = {0.f, sprite.border.y / px.y, 1.f - sprite.border.w / px.y, 1.f};
        const glm::vec3 bl = corners[0], ax = corners[3] - corners[0], ay = corners[1] - corners[0];
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                DrawCmd piece = c;
                // The copied command has a start from before any piece was added, so each piece
                // needs its own; otherwise Finish would count the earlier pieces' points again.
                piece.first = uint32_t(m_Out->points.size());
                bool ok = true;
                for (auto [di, dj] : {std::pair{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
                    glm::vec2 s;
                    if (!WidgetPoint(bl + ax * xs[i + di] + ay * ys[j + dj], s)) {
                        ok = false;
                        break;
                    }
                    const float u = us[i + di], v = vs[j + dj];
                    Point(s, {uv.x + (uv.z - uv.x) * u, uv.w + (uv.y - uv.w) * v});
                }
                if (!ok) {
                    Drop(piece);
                    continue;
                }
                Finish(piece);
            }
    }

    // A radial fill as a fan from the centre: from the origin's edge middle (0 bottom,
    // 1 right, 2 top, 3 left) round by fill x 360 degrees, through the corners passed.
    static size_t RadialFan(int origin, bool clockwise, float fill, std::array<glm::vec2, 8>& out) {
        static constexpr float kStart[] = {-90.f, 0.f, 90.f, 180.f};
        const float start = kStart[size_t(std::clamp(origin, 0, 3))];
        const float sweep = fill * 360.f * (clockwise ? -1.f : 1.f);
        auto onSquare = [](float degrees) {
            float a = glm::radians(degrees);
            glm::vec2 d{std::cos(a), std::sin(a)};
            // Dividing by the larger component pushes the direction out to the square's edge: 0
            // degrees gives (1, 0.5) and 45 degrees gives (1, 1).
            return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
        };
        size_t n = 0;
        out[n++] = glm::vec2(0.5f);
        out[n++] = onSquare(start);
        // The corners lie at 45 + k x 90 degrees; walk them in the sweep's direction.
        const float dir = clockwise ? -1.f : 1.f;
        // Finds the first corner past the start; the small nudge keeps the division off an exact
        // boundary. From the bottom, counterclockwise, it is -45 degrees. With a fill of 0.25 the
        // sweep is 90, so that corner (1, 0) is included, the next at 45 is not, and the fan has 4
        // points. The most is 7: centre, start, four corners and end.
        float corner =
            45.f + 90.f * std::floor((start + dir * 1e-3f - 45.f) / 90.f) + (clockwise ? 0.f : 90.f);
        for (int k = 0; k < 4; ++k, corner += dir * 90.f)
            if ((corner - start) * dir < std::abs(sweep)) out[n++] = onSquare(corner);
        out[n++] = onSquare(start + sweep);
        return n;
    }

    void RawShape(RawImage& raw, const std::array<glm::vec3, 4>& corners, glm::vec4 color) {
        if (raw.material && raw.material->shader() && raw.material->shader()->name() == kHoleMaskShader)
            return HoleMaskShape(raw, corners, color.w);
        DrawCmd c = Polygon(color);
        c.texture = raw.texture.Get();
        // uvRect counts from the bottom left; texture space runs downwards.
        const glm::vec4 r = raw.uvRect;
        // A uvRect of {0, 0, 1, 0.5}, the lower half, becomes {0, 0.5, 1, 1}.
        glm::vec4 uv{r.x, 1.f - (r.y + r.w), r.x + r.z, 1.f - r.y};
        UnitPolygon<4>(corners, {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}, 4, uv,
                       c);
    }

    // The rect in the material's colour around a clear hole, as polygons in the rect's unit
    // square: four bands around a rectangle, or one piece per arc segment around a circle.
    void HoleMaskShape(RawImage& raw, const std::array<glm::vec3, 4>& corners, float alpha) {
        const Material& m = *raw.material;
        glm::vec4 color = m.GetColor("_Color", glm::vec4(0.f, 0.f, 0.f, 0.72f));
        color.w *= alpha;
        const RectTransform* rt = raw.rectTransform();
        const Rect r = rt ? rt->rect() : Rect{};
        if (color.w <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
        // Maps the rect's local coordinates to its unit square. The divisions rely on the size
        // test just above.
        auto unit = [&](float x, float y) { return glm::vec2((x - r.x) / r.width, (y - r.y) / r.height); };
        const glm::vec4 o = m.GetVector("_Origin");
        const glm::vec4 uv{0.f, 0.f, 1.f, 1.f};
        auto quad = [&](glm::vec2 lo, glm::vec2 hi) {
            // Clamping cuts off the parts outside the rect, and a band left without area is
            // skipped. So a hole that touches or crosses the border needs no special case.
            lo = glm::clamp(lo, glm::vec2(0.f), glm::vec2(1.f));
            hi = glm::clamp(hi, glm::vec2(0.f), glm::vec2(1.f));
            if (hi.x <= lo.x || hi.y <= lo.y) return;
            UnitPolygon<4>(corners, {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}, 4, uv,
                           Polygon(color));
        };
        // A rectangle's origin vector holds two opposite corners in either order, sorted by min
        // and max; all zeros means no hole. A hole from (0.2, 0.3) to (0.6, 0.7) leaves full-width
        // bands below 0.3 and above 0.7, and side bands between them, without overlap.
        if (m.GetInt("_MaskType") != 0) {
            if (o == glm::vec4(0.f)) return quad({0.f, 0.f}, {1.f, 1.f});
            const glm::vec2 a = unit(o.x, o.y), b = unit(o.z, o.w);
            const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
            quad({0.f, 0.f}, {1.f, lo.y});
            quad({0.f, hi.y}, {1.f, 1.f});
            quad({0.f, lo.y}, {lo.x, hi.y});
            quad({hi.x, lo.y}, {1.f, hi.y});
            return;
        }
        const glm::vec2 c = glm::clamp(unit(o.x, o.y), glm::vec2(0.f), glm::vec2(1.f));
        // One radius becomes two because the unit square is stretched: radius 50 in a rect of 200
        // by 100 is (0.25, 0.5), round again on screen.
        const glm::vec2 radius{o.z / r.width, o.z / r.height};
        constexpr int kSegments = 48;
        // Where the ray from the centre along d leaves the unit square, and on which edges.
        auto edge = [&](glm::vec2 d, glm::vec2& at) {
            // The distance t is counted in lengths of d, whose tip lies on the circle. So t above
            // 1 means the circle is inside the square in this direction, and min(1, t) below holds
            // the inner point within the square. The axis tells whether a vertical (0) or
            // horizontal (1) edge was met.
            float t = 1e9f;
            int axis = 0;
            if (d.x != 0.f) t = ((d.x > 0.f ? 1.f : 0.f) - c.x) / d.x;
            if (d.y != 0.f) {
                const float ty = ((d.y > 0.f ? 1.f : 0.f) - c.y) / d.y;
                if (ty < t) t = ty, axis = 1;
            }
            at = c + d * t;
            return std::pair<float, int>(t, axis);
        };
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 6.2831853f * float(i) / kSegments, a1 = 6.2831853f * float(i + 1) / kSegments;
            const glm::vec2 d0{radius.x * std::cos(a0), radius.y * std::sin(a0)};
            const glm::vec2 d1{radius.x * std::cos(a1), radius.y * std::sin(a1)};
            glm::vec2 q0, q1;
            const auto [t0, axis0] = edge(d0, q0);
            const auto [t1, axis1] = edge(d1, q1);
            const glm::vec2 p0 = c + d0 * std::min(1.f, t0), p1 = c + d1 * std::min(1.f, t1);
            std::array<glm::vec2, 5> piece{p0, p1, q1, q1, q0};
            size_t n = 4;
            if (axis0 != axis1) {
                // The segment turns a corner of the square: the corner belongs to it.
                const glm::vec2 corner = axis0 == 0 ? glm::vec2(q0.x, q1.y) : glm::vec2(q1.x, q0.y);
                piece = {p0, p1, q1, corner, q0};
                n = 5;
            } else {
                piece = {p0, p1, q1, q0, q0};
            }
            if (t0 <= 1.f && t1 <= 1.f) continue; // the circle reaches past the square here
            UnitPolygon<5>(corners, piece, n, uv, Polygon(color));
        }
    }

    // Emits one text command over the upright bounds of the label's corners, with font, outline
    // and scale converted from local units to pixels. If a corner fails to project, the label is
    // left out.
    void TextShape(TextBase& text, const RectTransform& rt, const std::array<glm::vec3, 4>& corners,
                   glm::vec4 color) {
        GameObject* o = text.gameObject();
        // An input field sits on the label's parent or the one above it.
        bool caret = false;
        GameObject* p = o->parent();
        for (int up = 0; up < 2 && p && !caret; ++up, p = p->parent())
            if (auto* f = p->Get<InputField>(); f && f->textComponent.Is(&text)) caret = f->IsFocused();
        // Empty text is still sent for a focused input field, so that the caret can be shown.
        if (text.text().empty() && !caret) return;
        glm::vec2 lo{0.f}, hi{0.f};
        for (size_t i = 0; i < 4; ++i) {
            glm::vec2 s;
            if (!WidgetPoint(corners[i], s)) return;
            lo = i == 0 ? s : glm::min(lo, s);
            hi = i == 0 ? s : glm::max(hi, s);
        }
        const float localHeight = rt.rect().height;
        // Pixels per local unit: a rect 50 high that covers 100 pixels gives 2, so a font size of
        // 30 becomes 60. A rect without height gives 0, and the size test at the end then drops
        // the command.
        const float scale = localHeight > 0.f ? (hi.y - lo.y) / localHeight : 0.f;
        DrawCmd c;
        c.op = DrawOp::Text;
        c.text = text.text();
        c.rich = text.richText;
        c.caret = caret;
        c.align = text.alignment;
        c.color = color;
        c.gray = m_Gray;
        c.clip = m_Clip;
        c.fontSize = float(text.fontSize) * scale;
        c.textScale = scale;
        c.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        if (auto* outline = o->Get<Outline>(); outline && outline->enabled()) {
            c.outlineColor = outline->effectColor;
            // The outline fades together with its text.
            c.outlineColor.w *= color.w;
            c.outlineOffset = outline->effectDistance * scale;
        }
        if (c.fontSize >= 1.f && c.rect.z > 0.f && c.rect.w > 0.f) m_Out->cmds.push_back(c);
    }

    // ---- output ----

    DrawCmd Polygon(glm::vec4 color) const {
        DrawCmd c;
        c.op = DrawOp::Polygon;
        c.color = color;
        // Fixes where the command's points begin, so the order is Polygon(), then Point() calls,
        // then Finish() or Drop(), with no other shape started in between.
        c.first = uint32_t(m_Out->points.size());
        // Scene shapes are limited by the pass alone; m_Clip belongs to the last widget and would
        // be stale there.
        c.clip = m_Scene ? m_PassClip : m_Clip;
        c.gray = m_Gray;
        return c;
    }
    void Point(glm::vec2 p, glm::vec2 uv = glm::vec2(0.f)) {
        m_Out->points.push_back(p);
        m_Out->uvs.push_back(uv);
    }
    void Finish(DrawCmd& c) {
        c.count = uint32_t(m_Out->points.size()) - c.first;
        m_Out->cmds.push_back(c);
    }
    void Drop(const DrawCmd& c) {
        // Cuts both arrays back to the command's start. Points left behind would be counted into
        // the next shape only if it began earlier, but they would still be carried along unused.
        m_Out->points.resize(c.first);
        m_Out->uvs.resize(c.first);
    }

    RenderList* m_Out = nullptr;
    const DrawList* m_List = nullptr;
    Camera* m_Camera = nullptr;
    CameraProjector m_Projector;
    bool m_Scene = false;
    bool m_Gray = false;
    glm::vec4 m_PassClip = kNoClip;
    glm::vec4 m_Clip = kNoClip;
    std::vector<SceneItem> m_Items;
    std::vector<NameItem> m_Names;
    struct FaceItem {
        float depth;
        const Model::Face* face;
        float light;
    };
    // Light from above, a little from the left and towards the viewer of the nest's face.
    static inline const glm::vec3 kLight = glm::normalize(glm::vec3(-0.35f, 0.8f, -0.5f));
    // Scratch arrays for the mesh in progress, indexed by vertex like the model's frame. As
    // members they keep their capacity, so later meshes and frames seldom allocate.
    std::vector<glm::vec3> m_World, m_Screen;
    std::vector<FaceItem> m_Faces;
    DrawCmd* m_Batch = nullptr;
    size_t m_BatchIndex = 0;
    std::vector<glm::vec4> m_FilterClips;
    std::vector<uint8_t> m_FilterDone;
};

RenderBuilder& TheRenderBuilder() {
    // One builder lives for the whole process so that its scratch memory is reused. It holds the
    // state of the build in progress, so builds must not overlap or run on two threads at once.
    static RenderBuilder b;
    return b;
}

} // namespace

void BuildRenderList(const DrawList& list, RenderList& out) {
    TheRenderBuilder().Build(list, out);
    // Appended after Build, which clears the list, so the debug interface is kept and comes after
    // the frame's own commands.
    DebugGui::AppendTo(out);
}

} // namespace engine
