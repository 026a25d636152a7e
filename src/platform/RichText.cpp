/*
 * Turns a label into text runs, parsing markup only when rich text is on; an empty plain label
 * gives no runs.
 */
#include "platform/RichText.h"

namespace platform {

std::vector<RichRun> LabelRuns(const engine::TextBase& label) {
    if (label.richText) return ParseRichText(label.text());
    if (label.text().empty()) return {};
    RichRun r;
    r.text = label.text();
    return {r};
}

std::string LabelPlainText(const engine::TextBase& label) {
    return label.VisibleText();
}

} // namespace platform
