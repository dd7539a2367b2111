// Store accessors and their defaults, angle arithmetic, layer masks, command-line queries and the
// type-name registry.

#include "KitbaseFixture.h"
#include "engine/device/Device.h"
#include "engine/store/KeyValueStore.h"
#include "kitbase/Store/PersistentStorePro.h"
#include "kitbase/Utils/CommandLineUtils.h"
#include "kitbase/Utils/CommonExtensions.h"
#include "kitbase/Utils/LayerManager.h"
#include "kitbase/Utils/MathUtility.h"
#include "kitbase/Utils/TimeUtility.h"
#include "kitbase/Utils/TypeEnum.h"

#include <glm/geometric.hpp>

using Kitbase::DateTime;
using Kitbase::MathUtility;
using Kitbase::PersistentStorePro;

namespace KitbaseTestKinds
{
// Checks small helpers by their results. The store tests go through both sides: a helper writes
// and the raw store is read, or raw values are planted and the helper has to cope with them. The
// command-line tests replace the device's arguments before querying, and both groups need the
// fixture's live runtime. The angle, mask and rotation tests call plain functions, mostly from
// tables of inputs and results. The types declared here have a named namespace because the
// registry finds them by their qualified name as text.
struct Kind
{
    virtual ~Kind() = default;
};
struct Shield : Kind
{
};
struct Bat : Kind
{
};
} // namespace KitbaseTestKinds

namespace
{

class KitbaseStoreTest : public KitbaseTesting::KitbaseFixture
{
};

TEST_F(KitbaseStoreTest, BoolsAreOneAndZeroAndOnlyOneReadsAsTrue)
{
    Engine::KeyValueStore& store = runtime.Store();
    PersistentStorePro::SetBool("IsFirstPerson", true);
    EXPECT_EQ(store.GetInt("IsFirstPerson"), 1);
    PersistentStorePro::SetBool("IsFirstPerson", false);
    // The default of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("IsFirstPerson", 7), 0);
    store.SetInt("Two", 2);
    store.SetString("Text", "1");
    // The key exists but holds neither 0 nor 1, so the result is false and the default of true is
    // not used.
    EXPECT_FALSE(PersistentStorePro::GetBool("Two", true));
    EXPECT_TRUE(PersistentStorePro::GetBool("Absent", true));
    EXPECT_FALSE(PersistentStorePro::GetBool("Absent", false));
    EXPECT_TRUE(PersistentStorePro::GetBool("Text", true)) << "a string under the key reads as absent";
}

TEST_F(KitbaseStoreTest, DateTimesRoundTripAndBadTextGivesTheDefault)
{
    const DateTime moment(638500000000000000LL);
    PersistentStorePro::SetDateTime("When", moment);
    // The value is kept as the decimal text of its tick count.
    EXPECT_EQ(runtime.Store().GetString("When"), "638500000000000000");
    EXPECT_EQ(PersistentStorePro::GetDateTime("When"), moment);

    const DateTime fallback(42);
    struct Case
    {
        const char* Stored;
        int64_t Expected;
    };
    // Trailing letters, a minus sign and a number too large for 64 bits all give the fallback of
    // 42. 3155378976000000000 does fit in 64 bits and is still refused, so the accepted range ends
    // below it. Surrounding spaces and a leading plus are allowed, and "0" is a real value, not a
    // missing one.
    const Case cases[] = {
        {"", 42},      {"abc", 42},  {"12x", 42}, {"-5", 42}, {"99999999999999999999", 42},
        {"3155378976000000000", 42}, {" 17 ", 17}, {"+8", 8},  {"0", 0},
    };
    for (const Case& test : cases)
    {
        runtime.Store().SetString("When", test.Stored);
        EXPECT_EQ(PersistentStorePro::GetDateTime("When", fallback).Ticks(), test.Expected) << '"' << test.Stored << '"';
    }
    EXPECT_EQ(PersistentStorePro::GetDateTime("Never", fallback), fallback);
}

TEST(KitbaseUtilsTest, ClampInnerAngleCorrectsOnceEachWay)
{
    // At most one turn of 360 is added or taken away: 270 - 360 = -90 and -190 + 360 = 170, while
    // 600 - 360 = 240 stays above 180. Exactly 180 and -180 are left as they are.
    const std::pair<float, float> cases[] = {{270.0f, -90.0f}, {-190.0f, 170.0f}, {180.0f, 180.0f},
                                             {-180.0f, -180.0f}, {45.0f, 45.0f},  {600.0f, 240.0f}};
    for (auto [angle, expected] : cases)
    {
        EXPECT_FLOAT_EQ(MathUtility::ClampInnerAngle(angle), expected) << angle;
    }
}

TEST(KitbaseUtilsTest, ClampAngleStaysOnTheArc)
{
    struct Case
    {
        float Angle, Delta, Min, Max, Expected;
    };
    // The delta is added first and the sum is then limited: 10 - 30 = -20 becomes 0, 80 + 30 = 110
    // becomes 90, and -70 - 30 = -100 becomes -80. With min and max both 30, the result is 30
    // whatever the sum.
    const Case cases[] = {
        {10, -30, 0, 90, 0}, {10, 30, 0, 90, 40}, {80, 30, 0, 90, 90}, {50, 5, 30, 30, 30}, {-70, -30, -80, 80, -80},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(MathUtility::ClampAngle(c.Angle, c.Delta, c.Min, c.Max), c.Expected)
            << c.Angle << " + " << c.Delta << " in [" << c.Min << ", " << c.Max << "]";
    }
}

TEST(KitbaseUtilsTest, LayerMasks)
{
    using Kitbase::LayerManager;
    // -53 is the complement of 52 = 4 + 16 + 32, so every bit is set except 2, 4 and 5.
    EXPECT_EQ(LayerManager::SolidObjectLayers, -53);
    EXPECT_TRUE(MathUtility::InLayerMask(LayerManager::CharacterLayer, LayerManager::SolidObjectLayers));
    EXPECT_FALSE(MathUtility::InLayerMask(LayerManager::IgnoreRaycastLayer, LayerManager::SolidObjectLayers));
    // Layer 31 is the sign bit, which is set because the mask is negative.
    EXPECT_TRUE(MathUtility::InLayerMask(31, LayerManager::SolidObjectLayers));
    // 52 modulo 32 is 20. Shifting a 32-bit value by 52 is undefined in C++, so the layer has to
    // be reduced first.
    EXPECT_TRUE(MathUtility::InLayerMask(32 + 20, 1 << 20)) << "layers count modulo 32";
    const int32_t both[] = {0, 20};
    const int32_t withWater[] = {0, 4};
    EXPECT_TRUE(Kitbase::CommonExtensions::ContainsAllLayers(LayerManager::SolidObjectLayers, both));
    // Layer 0 is in the mask but layer 4 is not, and one missing layer is enough to fail.
    EXPECT_FALSE(Kitbase::CommonExtensions::ContainsAllLayers(LayerManager::SolidObjectLayers, withWater));
    // With no layers asked for there is none to miss, so even a mask of 0 passes.
    EXPECT_TRUE(Kitbase::CommonExtensions::ContainsAllLayers(0, {}));
}

TEST(KitbaseUtilsTest, DirectionsAndRotations)
{
    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    // A quarter turn about +Y carries +Z onto +X.
    const glm::vec3 turned = MathUtility::TransformDirection(forward, yaw);
    EXPECT_NEAR(glm::distance(turned, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(MathUtility::InverseTransformDirection(turned, yaw), forward), 0.0f, 1e-5f);
    // yaw * yaw is a half turn; seen from a frame already turned by yaw, a quarter turn is left,
    // which is yaw again.
    const glm::quat local = MathUtility::InverseTransformQuaternion(yaw, yaw * yaw);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(local, yaw)), 1.0f, 1e-5f);
    // Half a second at 60 frames per second is 30 frames.
    EXPECT_FLOAT_EQ(Kitbase::TimeUtility::GetFramerateDeltaTime(0.5f), 30.0f);
}

class KitbaseCommandLineTest : public KitbaseTesting::KitbaseFixture
{
protected:
    void Use(std::vector<std::string> args) { runtime.GetDevice().SetCommandLine(std::move(args)); }
};

TEST_F(KitbaseCommandLineTest, HeadlessNeedsBothFlags)
{
    Use({"game", "-batchmode"});
    EXPECT_FALSE(Kitbase::CommandLineUtils::IsHeadlessMode());
    // The flags may come in any order, with other arguments between them.
    Use({"game", "-nographics", "x", "-batchmode"});
    EXPECT_TRUE(Kitbase::CommandLineUtils::IsHeadlessMode());
}

TEST_F(KitbaseCommandLineTest, TryGetArgNeedsAFollowingArgument)
{
    Use({"game", "-seed", "12", "-map"});
    std::optional<std::string> value;
    EXPECT_TRUE(Kitbase::CommandLineUtils::TryGetArg("-seed", value));
    EXPECT_EQ(value, "12");
    EXPECT_FALSE(Kitbase::CommandLineUtils::TryGetArg("-map", value));
    // The earlier success left "12" in value, so a failed lookup must also reset it.
    EXPECT_FALSE(value.has_value());
    EXPECT_FALSE(Kitbase::CommandLineUtils::TryGetArg("-SEED", value)) << "names are case-sensitive";
}

TEST_F(KitbaseCommandLineTest, GetArgumentListStripsThePrefixAndExaminesFollowersToo)
{
    // The leading space of " --a" is ignored. "--b" serves as the value of a and is then examined
    // as a name itself, taking "1". "--c" has nothing after it and is left out.
    Use({"game", " --a", "--b", "1", "--c"});
    const auto list = Kitbase::CommandLineUtils::GetArgumentList("--");
    const std::vector<std::pair<std::string, std::string>> expected = {{"a", "--b"}, {"b", "1"}};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(Kitbase::CommandLineUtils::GetArgumentList("").size(), 4u) << "an empty prefix removes nothing";
}

TEST(KitbaseUtilsTest, TypeEnumFindsRegisteredKindsByFullName)
{
    using namespace KitbaseTestKinds;
    // Registration has to come before the lookups below, which find a type only if it is
    // registered.
    Kitbase::TypeEnumRegistry<Kind>::Register<Shield>();
    Kitbase::TypeEnumRegistry<Kind>::Register<Bat>();
    const Kitbase::TypeEnum<Kind> named("KitbaseTestKinds.Shield");
    // ASSERT, because the following lines dereference the pointer.
    ASSERT_NE(named.GetValue(), nullptr);
    EXPECT_EQ(named.GetValue()->Type(), typeid(Shield));
    // The registered name joins namespace and type with a dot, not with "::".
    EXPECT_EQ(Kitbase::TypeEnum<Kind>::Of<Bat>().TypeString(), "KitbaseTestKinds.Bat");
    // The new Shield is owned through a Kind pointer, so Kind needs its virtual destructor.
    const std::unique_ptr<Kind> made = named.GetValue()->Create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(named.GetValue()->IsKindOf(*made));
    // An unknown name gives null instead of an error, so callers have to check the result.
    EXPECT_EQ(Kitbase::TypeEnum<Kind>("KitbaseTestKinds.Missing").GetValue(), nullptr);
    EXPECT_EQ(Kitbase::TypeEnum<Kind>().GetValue(), nullptr);
    EXPECT_EQ(named.GetGenericType(), typeid(Kind));
}

} // namespace
