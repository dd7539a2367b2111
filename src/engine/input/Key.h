#pragma once
// Keyboard keys the game can ask about by code ("was V pressed this frame"), independent of the
// device backend that reports them.

#include <cstddef>

namespace Engine
{

enum class Key
{
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Enter, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home, End, Delete,
    Count
};

constexpr size_t KeyCount = static_cast<size_t>(Key::Count);

} // namespace Engine
