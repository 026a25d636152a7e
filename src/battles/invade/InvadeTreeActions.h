#pragma once
#include "platform/TreeNode.h"

namespace Moru {

// Invader tree action: orders every invader to withdraw.
class SendWithdrawEvent : public platform::TreeAction {
public:
    platform::TreeStatus OnTick() override;
};

// Invader tree action: the invader leaves its battle as a withdrawal and is hidden.
class InvadeDelete : public platform::TreeAction {
public:
    platform::TreeStatus OnTick() override;
};

// Registers both under their class names.
void RegisterInvadeTreeActions();

} // namespace Moru
