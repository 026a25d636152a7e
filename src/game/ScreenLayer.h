#pragma once
#include <string>

namespace Moru {

// The layer file beside a screenshot: what a test that plays the window from outside reads
// to know what it sees and where to press. One JSON object:
//   shot, frame, time      which picture this is (shot counts the pictures of one run)
//   texts                  the text runs the back end drew: text, rect [x, y, w, h], color
//   guide                  running, busy, group, step, waiting and finished groups, savePoint,
//                          allFinished, target {kind, rect, path}: what a press on the guide
//                          goes on with (its target, or its talk dialog), or null
//   buttons                each button and toggle on screen: kind, root, path, label, rect,
//                          interactable, takesPresses (a press at its centre reaches it)
// Rectangles are screen pixels with the origin at the top left.
std::string ScreenLayerJson(const std::string& textsJson, long shot);

} // namespace Moru
