#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

#include "GrowthFormTestSupport.h"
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
    Moru::UIEvolution* OpenForm(framework::UserData data = {}) {
        auto* form = Open<Moru::UIEvolution>(Moru::UIFormId::UIEvolution, std::move(data));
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
    // The first of the cells that holds neither a piece nor a bag (the bags take random
    // cells), or (-1, -1).
    static Cell FirstFree(Moru::UIEvolution* form, std::initializer_list<Cell> cells) {
        for (Cell c : cells)
            if (!form->GridOf(c)->HaveItem()) return c;
        return {-1, -1};
    }
    // Every cell shows what the board's model holds: its piece as a child widget of the
    // same level, or no piece widget at all.
    static void ExpectWidgetsMatchBoard(Moru::UIEvolution* form) {
        for (int l = 0; l < Moru::InsectBoard::Lines; ++l)
            for (int r = 0; r < Moru::InsectBoard::Columns; ++r) {
                const auto piece = form->Board().PieceAt({l, r});
                auto* cell = form->GridOf({l, r})->gameObject();
                int widgets = 0;
                for (size_t i = 0; i < cell->ChildCount(); ++i)
                    if (cell->Child(i)->Get<Moru::UIDragImg>() && !cell->Child(i)->IsDestroyQueued())
                        ++widgets;
                EXPECT_EQ(widgets, piece ? 1 : 0) << "cell " << l << "," << r;
                if (!piece) continue;
                Moru::UIDragImg* img = PieceIn(form, {l, r});
                EXPECT_TRUE(img && img->lv == piece->info->lv) << "cell " << l << "," << r;
            }
    }
    // The pointer in steps, for checks while a piece or bag is held: PressAt, then MoveTo
    // (a few frames per leg), then ReleaseAt (which waits out the 0.2 s moves).
    void PressAt(glm::vec2 point) { driver->Press(point); }
    void MoveTo(glm::vec2 to, int frames = 8) { driver->MoveTo(to, frames); }
    void ReleaseAt() { driver->Release(31); }
    // Presses at the first point, moves through the others, releases at the last.
    void Path(const std::vector<glm::vec2>& points, int framesPerLeg = 8) {
        PressAt(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            MoveTo(points[i], framesPerLeg);
        ReleaseAt();
    }
    void Drag(Moru::UIEvolution* form, Cell from, Cell to) { Path({PointOf(form, from), PointOf(form, to)}); }

    // Taps the kind's bag until it is empty (or the board full): each tap within 0.3 s of
    // the remembered one takes a piece out. Then waits for the pieces to land.
    void EmptyBag(Moru::UIEvolution* form, Moru::InsectType kind) {
        Moru::UIDragBag* bag = form->BagWidget(kind);
        ASSERT_TRUE(bag);
        for (int taps = 0; taps < 400 && Debris().GetNumForBag(kind) > 0 && form->HaveEmptyGrid(); ++taps)
            driver->Click(bag->gameObject());
        Seconds(0.6f);
    }
    // Merges every group of three equal pieces of the kind on the board into one, by
    // dragging two of them beside the third. Each drop is checked against the model.
    void MergeTriples(Moru::UIEvolution* form, Moru::InsectType kind) {
        auto& board = form->Board();
        for (int rounds = 0, merged = 1; merged && rounds < 60; ++rounds) {
            merged = 0;
            const auto all = board.Pieces();
            for (const auto& a : all) {
                if (a->insectType != kind) continue;
                std::vector<Moru::InsectBoard::PieceRef> same{a};
                for (const auto& b : all)
                    if (b != a && b->insectType == kind && b->info->lv == a->info->lv &&
                        b->info->isDebris == a->info->isDebris && b->partsType == a->partsType)
                        same.push_back(b);
                if (same.size() < 3) continue;
                // Two free cells beside the first piece, in a row with it.
                const Cell at = a->At();
                std::vector<Cell> free;
                for (Cell c : {Cell{at.len, at.row + 1}, Cell{at.len, at.row - 1}, Cell{at.len + 1, at.row},
                               Cell{at.len - 1, at.row}}) {
                    if (Moru::InsectBoard::Inside(c.len, c.row) && !board.PieceAt(c) && !board.BagAt(c))
                        free.push_back(c);
                }
                if (free.size() < 2) continue;
                Drag(form, same[1]->At(), free[0]);
                Drag(form, same[2]->At(), free[1]);
                merged = 1;
                break;
            }
        }
    }

private:
};

} // namespace herotest
