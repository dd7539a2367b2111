/*
 * Moves 8-bit RGBA pixels to and from files through libpng's simplified API. Both directions
 * return false on failure and put the reason in problem.
 */
#include "engine/render/PngFile.h"

#include <png.h>

namespace Engine
{

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& problem)
{
    // Widened before multiplying so large pictures don't overflow int. A 2 x 2 picture needs 16
    // bytes; extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    {
        problem = "no pixels to write";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The second 0 is the row stride, which tells libpng the rows are tightly packed.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
    {
        problem = std::string("cannot write ") + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& problem)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        problem = std::string("cannot read ") + path + ": " + image.message;
        return false;
    }
    // Must sit between begin and finish: the size is known by now, and this format both sets the
    // buffer size below and makes libpng convert other pixel layouts.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    {
        problem = std::string("cannot decode ") + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace Engine
