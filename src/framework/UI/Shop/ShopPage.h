#pragma once
// The shop's pages: the player's skins, the enemies' looks and coin offers. Page buttons open the
// shop on one of them and act as its tabs.

namespace Framework::UI::Shop
{

enum class ShopPage
{
    PlayerCharacters = 0,
    EnemyCharacters = 1,
    Coins = 2,
};

} // namespace Framework::UI::Shop
