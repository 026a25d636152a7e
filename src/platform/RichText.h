#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextMarkup.h"

namespace platform {

// The markup rule lives with the engine's labels, so a label's visible text and the runs
// handed to the renderer can never disagree.
using engine::ParseColor;
using engine::ParseRichText;
using engine::PlainText;
using engine::RichRun;

// The runs of a label (the engine's text and rich-text widgets keep their text raw, tags
// included); a label with rich text off is one plain run.
std::vector<RichRun> LabelRuns(const engine::TextBase& label);
std::string LabelPlainText(const engine::TextBase& label);

} // namespace platform
