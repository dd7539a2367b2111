#pragma once
// Lays its children out top to bottom in a column (chat rows, menus).

#include "engine/ui/UIStackLayout.h"

namespace Engine
{

class UIVerticalLayout final : public UIStackLayout
{
public:
    UIVerticalLayout() : UIStackLayout(1) {}
};

} // namespace Engine
