#pragma once
// Lays its children out left to right in a row.

#include "engine/ui/UIStackLayout.h"

namespace Engine
{

class UIHorizontalLayout final : public UIStackLayout
{
public:
    UIHorizontalLayout() : UIStackLayout(0) {}
};

} // namespace Engine
