// Every picture the interface asks for by name exists under content/UI and is an SVG document
// with a view box.

#include <filesystem>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Lists picture names by hand and looks each one up as an SVG file, parsed with libxml2. The list
// is not drawn from the interface code, so a new picture is checked only once its name is added
// here. PictureNames supplies the test, which passes each view box text to IsViewBox and stops at
// the first missing or malformed file.
std::vector<std::string> PictureNames()
{
    // Names are relative to content/UI and have no extension; a slash stands for a subfolder.
    std::vector<std::string> names = {
        "Coin",     "CoinStack", "Logo",          "Trophy",          "Skull",
        "Panel",    "PanelDark", "ButtonPrimary", "ButtonSecondary", "ButtonRound",
        "BarFrame", "BarFill",   "Toast",         "Ads/SkinCard",    "Ads/MapCard"};
    for (const char* icon : {"Play", "Exit", "Restart", "Next", "Close", "Shop", "Gift", "Settings", "Share",
                             "Rate", "Chat", "NoConnection", "Pause", "Back"})
    {
        names.push_back(std::string("Icons/") + icon);
    }
    for (const char* touch : {"StickBase", "StickKnob", "Jump", "Crouch", "Sprint", "Push", "Camera"})
    {
        names.push_back(std::string("Touch/") + touch);
    }
    for (const char* powerUp :
         {"Bat", "Booster", "FishingRod", "Freezing", "Invisibility", "Lightning", "Shield"})
    {
        names.push_back(std::string("PowerUps/") + powerUp);
    }
    for (int rank = 1; rank <= 10; ++rank)
    {
        names.push_back("Rank/Rank" + std::to_string(rank));
    }
    for (const char* sticker :
         {"Angry", "Cool", "Crown", "Cry", "Fire", "GG", "Heart", "Laugh", "Lava", "ThumbsUp", "Wave", "Wow"})
    {
        names.push_back(std::string("Stickers/") + sticker);
    }
    for (const char* chat : {"Bubble", "BubbleFill", "NewMessage"})
    {
        names.push_back(std::string("Chat/") + chat);
    }
    return names;
}

// Four numbers, the last two above zero.
bool IsViewBox(const std::string& text)
{
    std::istringstream in(text);
    double x, y, width, height;
    // "0 0 64 64" passes, while "0 0 64" fails at the fourth read. The sizes are compared only
    // after all four reads succeed, so no unset value is used.
    return static_cast<bool>(in >> x >> y >> width >> height) && width > 0 && height > 0;
}

TEST(Pictures, EveryNamedPictureIsAnSvgWithAViewBox)
{
    const std::filesystem::path ui = std::filesystem::path(MS_SOURCE_DIR) / "content" / "UI";
    for (const std::string& name : PictureNames())
    {
        const std::filesystem::path file = ui / (name + ".svg");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << name << " is missing";
        // NONET keeps the parser off the network; the other two flags silence its own output,
        // leaving the test's message to name the picture.
        xmlDocPtr document =
            xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        ASSERT_NE(document, nullptr) << name << " is not well-formed XML";
        const xmlNode* root = xmlDocGetRootElement(document);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg") << name;
        // Returns a new string that the caller must free, or null when the attribute is absent.
        // Null has to be ruled out before the text is made into a std::string.
        xmlChar* viewBox = xmlGetProp(root, reinterpret_cast<const xmlChar*>("viewBox"));
        EXPECT_TRUE(viewBox && IsViewBox(reinterpret_cast<const char*>(viewBox)))
            << name << " has no usable viewBox";
        // The string is not part of the document tree, so freeing the document would not release
        // it.
        xmlFree(viewBox);
        xmlFreeDoc(document);
    }
}

} // namespace
