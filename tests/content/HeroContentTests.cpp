// The hero hatching content: scripted pulls and the fallback hero resolve, both
// guarantees find a hero, and every odds cell is a list the draw can read.
#include "content/ContentSupport.h"

#include <string>

namespace {

TEST(HeroContent, HatchPullsResolveAndTheGuaranteesFindTheirQualities) {
    const Content& c = Content::Get();
    Violations v;
    for (const auto& row : c.Rows("SpecialAntHatch")) {
        int id = 0;
        if (!ParseInt(row["AntId"], id) || !c.Has("SpecialAnt", id))
            v.Add("SpecialAntHatch " + std::to_string(row.id) + " names no hero: " + row["AntId"]);
    }
    if (!c.Has("SpecialAnt", 10101)) v.Add("the fallback hero 10101 has no row");
    bool epic = false, legend = false;
    for (const auto& row : c.Rows("SpecialAnt")) {
        epic = epic || row["QualityType"] == "2";
        legend = legend || row["QualityType"] == "3";
    }
    if (!epic) v.Add("no Epic hero for the normal egg's guarantee");
    if (!legend) v.Add("no Legend hero for the orange and gold eggs' guarantee");
    for (const auto& row : c.Rows("SpecialAntHatchProbability"))
        for (int k = 1; k <= 40; ++k) {
            const std::string cell = row["Boss" + std::to_string(k)];
            int previous = 0;
            for (const auto& piece : Split(cell, '|')) {
                int value = 0;
                if (!ParseInt(piece, value) || value < previous)
                    v.Add("SpecialAntHatchProbability " + std::to_string(row.id) + " Boss" + std::to_string(k) +
                          " is no rising list of odds: " + cell);
                previous = value;
            }
        }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

} // namespace
