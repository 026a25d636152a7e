#pragma once
#include <memory>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "heroes/insects/UIEvolution.h"
#include "save/records/SaveInsectDebrisMgr.h"

namespace herotest {

// Rows of the insect debris table: five parts per kind, Leg first.
constexpr int LocustLeg = 1, LocustHead = 2, SpiderLeg = 6;

struct Laid {
    Moru::InsectBoard::Cell at;
    int id, lv = 1;
    bool isDebris = true;
};

// The evolution form (303) on the real content, with pieces laid into the save first.
class EvolutionFormTest : public GrowthFormTest {
protected:
    using Cell = Moru::InsectBoard::Cell;

    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes();
    }
    Moru::SaveInsectDebrisMgr& Debris() { return Moru::SaveInsectDebrisMgr::Instance(); }
    std::vector<std::shared_ptr<Moru::SaveDebrisInfo>>& Saved() { return Debris().evolutionData->gridDebris; }
    void Lay(const std::vector<Laid>& laid) {
        for (const auto& l : laid) {
            auto info = std::make_shared<Moru::SaveDebrisInfo>(l.id, l.lv, l.isDebris);
            info->len = l.at.len;
            info->row = l.at.row;
            Saved().push_back(info);
        }
    }
    Moru::UIEvolution* OpenForm() {
        auto* form = Open<Moru::UIEvolution>(Moru::UIFormId::UIEvolution);
        EXPECT_TRUE(form && form->Measured());
        return form;
    }
    static glm::vec2 PointOf(Moru::UIEvolution* form, Cell c) {
        return uitest::UiDriver::ScreenPoint(form->GridOf(c)->gameObject());
    }
    // The piece widget standing in a cell (a child of the cell, the model agreeing).
    static Moru::UIDragImg* PieceIn(Moru::UIEvolution* form, Cell c) {
        auto* cell = form->GridOf(c);
        Moru::UIDragImg* img = cell->item.Get();
        if (!img) return nullptr;
        EXPECT_EQ(img->gameObject()->transform()->parent(), cell->gameObject()->transform());
        EXPECT_EQ(img->piece, form->Board().PieceAt(c));
        return img;
    }
    // Presses at the first point, moves through the others a few frames each, releases at the last.
    void Path(const std::vector<glm::vec2>& points, int framesPerLeg = 8) {
        int64_t f = engine::Time::frame + 1;
        auto& script = engine::Input::Script();
        script.Press(f, points.front());
        for (size_t i = 1; i < points.size(); ++i)
            for (int k = 1; k <= framesPerLeg; ++k)
                script.Move(++f, points[i - 1] + (points[i] - points[i - 1]) * (float(k) / float(framesPerLeg)));
        script.Release(++f, points.back());
        Frames(int(f - engine::Time::frame) + 30); // past the 0.2 s moves
    }
    void Drag(Moru::UIEvolution* form, Cell from, Cell to) { Path({PointOf(form, from), PointOf(form, to)}); }
};

} // namespace herotest
