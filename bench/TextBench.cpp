// Shaping and layout of a 40-character line in five scripts. "Cold" lays the line out in a fresh
// layout each time (fonts and glyph pictures already loaded: the cost of text that changed);
// "Cached" sets the same line again, as a label does every frame, and counts its allocations
// (target 0). "Draw" is a HUD line drawn by value every frame through ScreenDraw::DrawText.

#include "AllocationCounter.h"
#include "engine/render/ScreenDraw.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

struct Line
{
    const char* Script;
    const char* Text;
};

const Line Lines[] = {
    {"Latin", "The lava rises: climb to the top, fast! "},
    {"Arabic", "الحمم ترتفع بسرعة فاصعد إلى القمة الآن ي"},
    {"Thai", "ลาวากำลังสูงขึ้นรีบปีนขึ้นไปบนยอดเขาเร็ว"},
    {"Japanese", "溶岩が上がってくる！急いで頂上まで登ろう。みんなで一緒に頑張ろうね、最後まで諦め"},
    {"Devanagari", "लावा ऊपर आ रहा है जल्दी से चोटी पर चढ़ो "},
};

Engine::FontLibrary& Library()
{
    static std::unique_ptr<Engine::FontLibrary> library =
        std::make_unique<Engine::FontLibrary>(Engine::FontLibrary::DefaultFamilies());
    return *library;
}

void TextShapeCold(benchmark::State& state)
{
    const Line& line = Lines[state.range(0)];
    state.SetLabel(line.Script);
    Engine::TextStyle style{24.0f, glm::vec4(1.0f), false};
    {
        Engine::TextLayout warm(&Library());
        warm.Set(line.Text, style);
    }
    for (auto _ : state)
    {
        Engine::TextLayout layout(&Library());
        layout.Set(line.Text, style);
        benchmark::DoNotOptimize(layout.Glyphs().data());
    }
}

void TextShapeCached(benchmark::State& state)
{
    const Line& line = Lines[state.range(0)];
    state.SetLabel(line.Script);
    Engine::TextStyle style{24.0f, glm::vec4(1.0f), false};
    Engine::TextLayout layout(&Library());
    layout.Set(line.Text, style);
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Scope scope;
        benchmark::DoNotOptimize(layout.Set(line.Text, style));
        allocations += scope.Allocations();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void TextDrawUnchanged(benchmark::State& state)
{
    const Line& line = Lines[state.range(0)];
    state.SetLabel(line.Script);
    Engine::Runtime runtime;
    std::vector<Engine::QuadVertex> vertices;
    std::vector<Engine::QuadBatch> batches;
    Engine::ScreenDraw screen(vertices, batches);
    screen.DrawText({10.0f, 700.0f}, 24.0f, glm::vec4(1.0f), line.Text);
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Scope scope;
        screen.Clear();
        screen.DrawText({10.0f, 700.0f}, 24.0f, glm::vec4(1.0f, 0.8f, 0.3f, 1.0f), line.Text);
        allocations += scope.Allocations();
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

} // namespace

BENCHMARK(TextShapeCold)->DenseRange(0, 4);
BENCHMARK(TextShapeCached)->DenseRange(0, 4);
BENCHMARK(TextDrawUnchanged)->DenseRange(0, 4);
