/*
 * Tells the resource registry how to load each kind of content, then verifies that the loaded
 * content fits together. Register has to run before the content is read; Check runs afterwards and
 * only looks things up. Check first requires the tuning files and then hands one shared problem
 * list to a helper per subject. The helpers append to it and carry on, so a single run reports as
 * many problems as it can find. Several helpers skip a file that did not load, because Check has
 * already reported it.
 */
#include "app/ContentTypes.h"

#include "controller/Audio/AudioClipSet.h"
#include "controller/Camera/CameraRigData.h"
#include "app/MainScene.h"
#include "controller/Modes/BaseModeData.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/SoundManifest.h"
#include "engine/core/Log.h"
#include "engine/render/SvgImage.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/FrameworkModeData.h"
#include "framework/Core/GameData.h"
#include "framework/Gifts/GiftList.h"
#include "framework/Maps/MapSequence.h"
#include "framework/Skins/SkinData.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/Nicknames/NicknameDatabase.h"
#include "game/Core/LavaGameData.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/PowerUps/PowerUpKinds.h"
#include "game/PowerUps/PowerUpSounds.h"
#include "game/Rank/RankTable.h"
#include "game/Templates/PowerUpSettings.h"
#include "game/Modes/Lava/LavaModeData.h"
#include "game/Templates/AbilitySettings.h"
#include "game/Templates/BotBrainSettings.h"
#include "game/Templates/CharacterTuning.h"
#include "monetization/Ads/HouseAdSettings.h"
#include "monetization/MonetizationTemplates.h"

#include <algorithm>

namespace App
{

// Binds type names to loader functions. Types that have their own registration function add
// themselves through it, the others are bound here. A new kind of content needs an entry here
// before content of that kind can be loaded.
void ContentTypes::Register(Engine::Resources& resources)
{
    Engine::AnimatorController::RegisterContentType(resources);
    resources.RegisterType("FrameworkData", &Framework::FrameworkData::Load);
    resources.RegisterType("LavaGameData", &LavaGameData::Load);
    resources.RegisterType("LavaModeData", &LavaModeData::Load);
    resources.RegisterType("CharacterTuning", &CharacterTuning::Load);
    resources.RegisterType("AbilitySettings", &AbilitySettings::Load);
    // The bots' brain, the templates and the power-up lists name power-up kinds, so the kinds are known
    // before any of them is read.
    Game::PowerUps::PowerUpKinds::Register();
    // From here on come loaders that may look up power-up kinds, so keep these registrations below
    // the call that registers the kinds.
    resources.RegisterType("BotBrain", &BotBrainSettings::Load);
    resources.RegisterType(PowerUpSettings::TypeName, &PowerUpSettings::Load);
    resources.RegisterType("AudioClipSet", &AudioClipSet::Load);
    Engine::SoundManifest::RegisterContentType(resources);
    resources.RegisterType(LavaMapFile::TypeName, &LavaMapFile::Load);
    resources.RegisterType("MapSequence", &Framework::Maps::MapSequence::Load);
    resources.RegisterType(Framework::NicknameDatabase::TypeName, &Framework::NicknameDatabase::Load);
    resources.RegisterType(Framework::Chatting::ChatSticker::TypeName, &Framework::Chatting::ChatSticker::Load);
    Controller::Camera::CameraRigData::RegisterContentType(resources);
    resources.RegisterType(Monetization::HouseAdSettings::TypeName, &Monetization::HouseAdSettings::Load);
    Monetization::MonetizationTemplates::Register(resources);
    resources.RegisterType(Framework::Skins::SkinData::TypeName, &Framework::Skins::SkinData::Load);
    resources.RegisterType(RankTable::TypeName, &RankTable::Load);
    resources.RegisterType(Framework::Gifts::GiftList::TypeName, &Framework::Gifts::GiftList::Load);
}

void ContentTypes::CheckSkins(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    using Framework::Skins::SkinData;
    // Each skin is compared only with those before it, so a pair is reported once, against the
    // later file. Three files A, B and C of one name give three lines: B against A, C against A
    // and C against B.
    const std::vector<SkinData*> skins = resources.LoadAll<SkinData>(SkinData::Folder);
    for (size_t i = 0; i < skins.size(); ++i)
    {
        for (size_t j = 0; j < i; ++j)
        {
            // The name is the skin's store key: two files of one name would share ownership.
            if (skins[j]->Name() == skins[i]->Name())
            {
                problems.push_back(skins[i]->Path() + ": name: \"" + skins[i]->Name() + "\" is " + skins[j]->Path() +
                                   "'s already");
            }
        }
    }
    const auto* game = resources.Load<Framework::GameData>("GameData");
    // Without game data the fallback stays empty and the default skin is not checked; Check
    // reports the missing GameData itself. An empty default skin name is accepted as well.
    const std::string fallback = game ? game->DefaultPlayerSkin() : std::string();
    if (!fallback.empty() && !resources.Load<SkinData>(std::string(SkinData::Folder) + fallback))
    {
        problems.push_back(std::string(SkinData::Folder) + fallback + ": missing (content/Skins/" + fallback +
                           ".json, the default skin)");
    }
}

void ContentTypes::CheckAudio(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    Engine::SoundManifest::Check(resources, problems);
    // The sound paths are fixed in code, so each one must have a clip set in the content; no
    // content file names them that could be checked instead.
    for (const char* path : Game::PowerUps::PowerUpSounds::All)
    {
        if (!resources.Load<AudioClipSet>(path))
        {
            problems.push_back(std::string(path) + ": missing (content/" + path + ".json, a power-up's sounds)");
        }
    }
    // Returning quietly is enough here, since Check has already required FrameworkData and
    // reported its absence.
    const auto* data = resources.Load<Framework::FrameworkData>("FrameworkData");
    if (!data)
    {
        return;
    }
    for (const std::string& path : {data->WinSoundsPath(), data->LoseSoundsPath()})
    {
        // An empty path means that no sound is set and is allowed. Only a path that is filled in
        // but does not load as a clip set is a problem.
        if (!path.empty() && !resources.Load<AudioClipSet>(path))
        {
            problems.push_back("FrameworkData: no clip set named '" + Engine::Log::Excerpt(path) + "'");
        }
    }
}

void ContentTypes::CheckMaps(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    // The checker's messages do not say which file they are about, so the map's path is put in
    // front. A map with several problems gives several lines.
    for (const LavaMapFile* map : resources.LoadAll<LavaMapFile>(""))
    {
        for (const std::string& problem : MapChecker::Check(*map))
        {
            problems.push_back(map->Path() + ": " + problem);
        }
    }
    const auto* sequence = resources.Load<Framework::Maps::MapSequence>(Framework::Maps::MapSequence::ResourcePath);
    if (!sequence)
    {
        problems.push_back(std::string(Framework::Maps::MapSequence::ResourcePath) + ": missing (content/MapSequence.json)");
        return;
    }
    // The sequence refers to maps by resource path, so a renamed map file shows up here. The maps
    // are looked up as LavaMapData, the same type HeadlessRunner casts the current map's data to
    // when it works out a match's time limit.
    for (const std::string& path : sequence->Maps())
    {
        if (!resources.Load<LavaMapData>(path))
        {
            problems.push_back(sequence->Path() + ": maps: no lava map named '" + Engine::Log::Excerpt(path) + "'");
        }
    }
}

namespace
{
// A file the game cannot start without: present, and of the kind the game reads there.
template <class T> void Require(const Engine::Resources& resources, const std::string& path,
                                std::vector<std::string>& problems)
{
    // Load gives null both for an absent resource and for one of another type, so success here
    // proves presence and type together.
    if (resources.Load<T>(path))
    {
        return;
    }
    // Contains ignores the type and so tells the two failures apart. With no such file, "GameData"
    // gives "GameData: missing (content/GameData.json)"; a file of another kind at that path gives
    // the first wording.
    problems.push_back(path + (resources.Contains(path) ? ": holds another kind of content than the game reads there"
                                                        : ": missing (content/" + path + ".json)"));
}
} // namespace

// Checks the modes in two passes: first each mode by itself and against the earlier ones, then the
// single mode that matches will play. The second pass relies on indices being unique, which the
// first one reports on.
void ContentTypes::CheckModes(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    std::vector<BaseModeData*> modes = resources.LoadAll<BaseModeData>("Modes/");
    for (size_t i = 0; i < modes.size(); ++i)
    {
        const BaseModeData* mode = modes[i];
        // A mode names its template by path, and a mode whose template is not there could not be
        // set up.
        if (!resources.Load<Engine::Template>(mode->ModeTemplatePath()))
        {
            problems.push_back(mode->Path() + ": template: no template named '" +
                               Engine::Log::Excerpt(mode->ModeTemplatePath()) + "'");
        }
        // As with the skins, only earlier modes are compared, so a shared index is reported once
        // per pair and names both files.
        for (size_t j = 0; j < i; ++j)
        {
            if (modes[j]->Index() == mode->Index())
            {
                problems.push_back(mode->Path() + ": index: " + std::to_string(mode->Index()) + " is " +
                                   modes[j]->Path() + "'s already");
            }
        }
    }
    // The match the game starts plays this mode: without it the game could not leave its menu.
    const auto playedAt = std::find_if(modes.begin(), modes.end(),
                                       [](const BaseModeData* mode) { return mode->Index() == MainScene::ModeIndex; });
    // If several modes share the index, the first in load order is taken; the duplicate is already
    // in the list by then.
    const BaseModeData* played = playedAt == modes.end() ? nullptr : *playedAt;
    if (!played)
    {
        problems.push_back("Modes/: no mode with index " + std::to_string(MainScene::ModeIndex) +
                           " (the lava mode every match plays)");
    }
    else if (!dynamic_cast<const Framework::FrameworkModeData*>(played))
    {
        // The list holds modes by their base type, so a mode with the right index can still be of
        // a kind the framework cannot run. The cast catches that before a match is started with
        // it.
        problems.push_back(played->Path() + ": the mode with index " + std::to_string(MainScene::ModeIndex) +
                           " must be the framework's mode data (type LavaModeData)");
    }
}

// Gathers the problems of all checks in one list, in the order of the calls below. An empty result
// means that the content passed. Nothing stops at the first problem, so someone fixing content
// sees the whole list at once.
std::vector<std::string> ContentTypes::Check(const Engine::Resources& resources)
{
    std::vector<std::string> problems;
    // Every tuning file is required: the built-in values are no stand-in for the shipped ones.
    Require<Framework::FrameworkData>(resources, "FrameworkData", problems);
    Require<Framework::GameData>(resources, "GameData", problems);
    Require<Framework::NicknameDatabase>(resources, Framework::NicknameDatabase::ResourcePath, problems);
    Require<CharacterTuning>(resources, CharacterTuning::PlayerPath, problems);
    Require<CharacterTuning>(resources, CharacterTuning::BotPath, problems);
    Require<AbilitySettings>(resources, AbilitySettings::Path, problems);
    Require<BotBrainSettings>(resources, BotBrainSettings::Path, problems);
    Require<PowerUpSettings>(resources, PowerUpSettings::Path, problems);
    Require<Controller::Camera::CameraRigData>(resources, Controller::Camera::CameraRigData::Path, problems);
    // The helpers below tolerate missing files and do not build on each other's results, so their
    // order only decides the order of the lines.
    CheckAnimators(resources, problems);
    CheckModes(resources, problems);
    CheckAudio(resources, problems);
    CheckMaps(resources, problems);
    CheckHouseAds(resources, problems);
    CheckSkins(resources, problems);
    CheckRanksAndGifts(resources, problems);
    // Every picture the screens draw (a broken one has already stopped the load, naming its file).
    for (std::string_view picture : Framework::UI::UIArt::Pictures())
    {
        // Takes the same problem list as the helpers, so missing pictures end up in the same
        // report.
        Engine::SvgImage::Require(resources, picture, problems);
    }
    return problems;
}

void ContentTypes::CheckRanksAndGifts(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    // Shared by both loops: it names the asset and field that hold the path as well as the path
    // itself, so the line leads to the entry to correct and to the file that is expected.
    auto picture = [&](const Engine::Asset& asset, const std::string& field, const std::string& path) {
        if (!resources.Load<Engine::SvgImage>(path))
        {
            problems.push_back(asset.Path() + ": " + field + ": no picture named '" + Engine::Log::Excerpt(path) +
                               "' (content/" + Engine::Log::Excerpt(path) + ".svg)");
        }
    };
    // The pictures are checked only for a table that loads; a rank table or gift list that does
    // not load adds no line here.
    if (const auto* table = resources.Load<RankTable>(RankTable::Path))
    {
        for (size_t i = 0; i < table->Ranks().size(); ++i)
        {
            // The label counts from zero, as the content array does: the first rank's picture is
            // "ranks[0].icon".
            picture(*table, "ranks[" + std::to_string(i) + "].icon", table->Ranks()[i].Icon());
        }
    }
    if (const auto* gifts = resources.Load<Framework::Gifts::GiftList>(Framework::Gifts::GiftList::Path))
    {
        for (size_t i = 0; i < gifts->Gifts().size(); ++i)
        {
            picture(*gifts, "gifts[" + std::to_string(i) + "].sprite", gifts->Gifts()[i]->Sprite());
        }
    }
}

void ContentTypes::CheckHouseAds(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    const auto* houseAds = resources.Load<Monetization::HouseAdSettings>(Monetization::HouseAdSettings::ResourcePath);
    // Unlike the tuning files, these settings are not among Check's required ones, so their
    // absence is reported here, and there are then no cards to go through.
    if (!houseAds)
    {
        problems.push_back(std::string(Monetization::HouseAdSettings::ResourcePath) + ": missing (content/" +
                           Monetization::HouseAdSettings::ResourcePath + ".json)");
        return;
    }
    const std::vector<Monetization::HouseAdConfig::Card>& cards = houseAds->Config().Cards;
    for (size_t i = 0; i < cards.size(); ++i)
    {
        if (!resources.Load<Engine::SvgImage>(cards[i].Art))
        {
            problems.push_back(houseAds->Path() + ": cards[" + std::to_string(i) + "].art: no picture named '" +
                               Engine::Log::Excerpt(cards[i].Art) + "' (content/" + Engine::Log::Excerpt(cards[i].Art) +
                               ".svg)");
        }
    }
}

void ContentTypes::CheckAnimators(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    // One controller of any name under the folder satisfies this; the loop below checks the
    // particular ones that the characters ask for.
    if (resources.LoadAll<Engine::AnimatorController>("animation/").empty())
    {
        problems.push_back("animation/: no animator controller (content/animation/CharacterController.json)");
    }
    for (const char* path : {CharacterTuning::PlayerPath, CharacterTuning::BotPath})
    {
        const auto* tuning = resources.Load<CharacterTuning>(path);
        // A tuning file that did not load was reported by Check, and an empty controller name is
        // accepted. What remains is a name that leads to no controller, reported against the
        // tuning file that holds it.
        if (tuning && !tuning->AnimatorController.empty() &&
            !resources.Load<Engine::AnimatorController>(tuning->AnimatorController))
        {
            problems.push_back(std::string(path) + ": animatorController: no animator controller named '" +
                               Engine::Log::Excerpt(tuning->AnimatorController) + "'");
        }
    }
}

} // namespace App
