#pragma once
// The screen shown while a map loads, with a bar that fills with the progress.

#include "engine/scene/Component.h"

namespace Framework::Maps
{

class LoadScreen : public Engine::Component
{
public:
    // Shows or hides the screen and empties the bar.
    void ShowOrHide(bool isShow);
    void SetProgress(float progress) { m_Progress = progress; }
    float Progress() const { return m_Progress; }

private:
    float m_Progress = 0.0f;
};

} // namespace Framework::Maps
