// The skin catalogue: ownership and the player's choice in the store under their exact keys, free
// skins owned, the saved skin or the default for the player, and a bot's draw.

#include "support/GameFixture.h"

#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "framework/Core/SaveManager.h"
#include "framework/Skins/SkinData.h"
#include "framework/Skins/SkinManager.h"

#include <algorithm>
#include <memory>
#include <set>

namespace
{

using Framework::SaveManager;
using Framework::SkinManager;
using Framework::Skins::SkinData;

// Follows a skin from registration through ownership and choice to the character that wears it.
// Owning and choosing are kept apart: Buy and Select write different keys, and neither touches the
// other's. GetPlayerSkin turns a saved name into a built skin, and ChooseSkin draws one for a bot
// while keeping off the player's choice. The fixture tests work on a catalogue that is already
// filled; the last test makes its own runtimes to get an empty catalogue and one with a single
// skin.
class SkinCatalogueTest : public Tests::GameFixture
{
protected:
    SkinData& Add(const std::string& name, int price)
    {
        auto data = std::make_unique<SkinData>(price, 100, SkinBuilder::DefaultTemplate());
        // Taken before the move, which leaves data null. The skin itself stays where it is, so the
        // reference holds for as long as the resources keep the skin.
        SkinData& kept = *data;
        // The constructor is given no name: a skin is called by the part of its path after the
        // folder, and its store key is built from that.
        Runtime().GetResources().Register(std::string(SkinData::Folder) + name, std::move(data));
        return kept;
    }
};

TEST_F(SkinCatalogueTest, OwnershipAndChoiceLiveUnderTheirOwnKeysAndLetterCaseCounts)
{
    SkinData& upper = Add("Zebra", 500);
    SkinData& lower = Add("zebra", 500);
    SkinData& free = Add("Freebie", 0);
    SkinData& gift = Add("Gift", -5);
    Engine::KeyValueStore& store = Runtime().Store();

    // A price of zero or less is enough to own a skin. Ownership is worked out from the price, so
    // Freebie needs no key in the store.
    EXPECT_TRUE(free.IsBuyed());
    EXPECT_TRUE(gift.IsBuyed());
    EXPECT_FALSE(store.HasKey("IsBuyed_Freebie"));
    EXPECT_FALSE(upper.IsBuyed());

    upper.Buy();
    EXPECT_TRUE(upper.IsBuyed());
    EXPECT_FALSE(lower.IsBuyed());
    EXPECT_TRUE(store.HasKey("IsBuyed_Zebra"));
    EXPECT_FALSE(store.HasKey("IsBuyed_zebra"));
    EXPECT_FALSE(store.HasKey("SavedPlayerSkin")) << "buying is not choosing";

    lower.Select();
    EXPECT_EQ(store.GetString("SavedPlayerSkin", ""), "zebra");
    EXPECT_TRUE(lower.IsSelected());
    EXPECT_FALSE(upper.IsSelected());
    EXPECT_FALSE(lower.IsBuyed()) << "choosing is not buying";

    // With a price of 500 nothing but the store makes this skin owned, so clearing the flag takes
    // it away again.
    upper.SetIsBuyed(false);
    EXPECT_FALSE(upper.IsBuyed());
}

TEST_F(SkinCatalogueTest, ThePlayerWearsTheSavedSkinOrTheDefaultWhenItIsGone)
{
    SkinManager* catalogue = SkinManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_GE(catalogue->Skins().size(), 12u);
    struct Case
    {
        // Names must match exactly: "pirate" is not "Pirate", so it falls back to the default just
        // as an unknown name does.
        const char* Saved;
        const char* Worn;
    } cases[] = {{"Pirate", "Pirate"}, {"Robot", "Robot"}, {"NoSuchSkin", "Schoolgirl"}, {"pirate", "Schoolgirl"}};
    for (const Case& c : cases)
    {
        SaveManager::SetSavedPlayerSkin(c.Saved);
        CharacterSkin* skin = catalogue->GetPlayerSkin(SaveManager::SavedPlayerSkin());
        ASSERT_NE(skin, nullptr) << c.Saved;
        EXPECT_EQ(skin->Owner().Name(), c.Worn);
        // The skin comes built but attached to nothing; placing it under a character is left to
        // the caller.
        EXPECT_EQ(skin->GetTransform().Parent(), nullptr);
        EXPECT_NE(skin->MeshRenderer(), nullptr);
        // A skin that went away leaves the choice in the store: it may come back.
        EXPECT_EQ(SaveManager::SavedPlayerSkin(), c.Saved);
    }
}

TEST_F(SkinCatalogueTest, ABotNeverWearsThePlayersSkinWhileAnotherExists)
{
    SkinManager* catalogue = SkinManager::Instance();
    SaveManager::SetSavedPlayerSkin("Knight");
    std::set<std::string> drawn;
    // Enough draws to make a missed skin all but impossible. With 12 skins, 11 can be drawn, and
    // even draws would miss a given one with a chance of (10/11)^300, about 4 in 10^13.
    for (int i = 0; i < 300; ++i)
    {
        const SkinData* skin = catalogue->ChooseSkin("");
        ASSERT_NE(skin, nullptr);
        drawn.insert(skin->Name());
    }
    EXPECT_EQ(drawn.count("Knight"), 0u);
    // Bought or not, free or not: every other skin turns up.
    EXPECT_EQ(drawn.size(), catalogue->Skins().size() - 1);
}

TEST_F(SkinCatalogueTest, TheShippedCatalogueSortsIntoOneOrderWithTheFreeDefaultFirst)
{
    // A copy of the list, so sorting it leaves the catalogue's own order alone.
    std::vector<SkinData*> skins = SkinManager::Instance()->Skins();
    ASSERT_GE(skins.size(), 12u);
    std::sort(skins.begin(), skins.end(),
              [](const SkinData* a, const SkinData* b) { return a->SortIndex() < b->SortIndex(); });
    EXPECT_EQ(skins.front()->Name(), SaveManager::DefaultPlayerSkin());
    int free = 0;
    for (size_t i = 0; i < skins.size(); ++i)
    {
        // Strictly rising, not merely sorted: std::sort promises no order between equal indices.
        EXPECT_TRUE(i == 0 || skins[i - 1]->SortIndex() < skins[i]->SortIndex()) << "a tie leaves the shop's order to chance";
        free += skins[i]->Price() <= 0 ? 1 : 0;
        EXPECT_LE(skins[i]->Price(), 10000) << skins[i]->Name();
    }
    EXPECT_GE(free, 2);
    EXPECT_TRUE(skins.front()->IsBuyed());
}

// Uses no fixture, so that the catalogue holds just what is registered here. Each runtime lives in
// its own block and is gone before the next reset, which keeps the empty catalogue of the first
// block out of the second.
TEST(SkinCatalogueAlone, AOneSkinCatalogueDressesTheBotsInItAndAnEmptyOneInNothing)
{
    Kitbase::KitbaseDomain::Reset();
    Framework::SaveManager::DomainReset();
    {
        Engine::Runtime runtime;
        SaveManager::SetSavedPlayerSkin("Only");
        EXPECT_EQ(SkinManager::Instance()->ChooseSkin(""), nullptr);
        EXPECT_EQ(SkinManager::Instance()->GetPlayerSkin(""), nullptr);
    }
    Kitbase::KitbaseDomain::Reset();
    {
        Engine::Runtime runtime;
        SaveManager::SetSavedPlayerSkin("Only");
        runtime.GetResources().Register("Skins/Only", std::make_unique<SkinData>(0, 0, SkinBuilder::DefaultTemplate()));
        // The only skin is also the player's. Keeping off the player's choice gives way here,
        // because a shared skin is better than none.
        const SkinData* drawn = SkinManager::Instance()->ChooseSkin("");
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->Name(), "Only");
    }
    Kitbase::KitbaseDomain::Reset();
    Framework::SaveManager::DomainReset();
}

} // namespace
