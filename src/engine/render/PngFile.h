#pragma once
// Reads and writes RGBA pictures as PNG files with libpng (screenshots, and tests that check them).

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class PngFile
{
public:
    // rgba: width x height pixels, first row at the top.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& problem);
    static bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& problem);
};

} // namespace Engine
