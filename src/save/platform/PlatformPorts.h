#pragma once
#include <optional>
#include <string>

namespace Moru {

// What the adverts and purchases show on screen, through the shell's form manager and
// tips (the save layer sees no forms). Unanswered: nothing is shown.
class IPlatformViews {
public:
    virtual ~IPlatformViews() = default;
    // Opens the blocking purchase form; its serial id, none when it did not open.
    virtual std::optional<int> OpenPurchaseBlack() { return std::nullopt; }
    virtual void ClosePurchaseBlack(int /*serialId*/) {}
    // The small tip of a dictionary key above the pointer: raised by a share of the
    // screen height, or by pixels.
    virtual void TipAtTouch(const std::string& /*key*/, float /*raise*/, float /*seconds*/) {}
    virtual void TipAtTouchPixels(const std::string& /*key*/, float /*pixels*/, float /*seconds*/) {}
};

} // namespace Moru
