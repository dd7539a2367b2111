#pragma once
// Declarations of the game classes that events pass by pointer. The classes themselves live in the
// character-controller and framework layers; the event names only need to name them.

class Ability;
class BaseCharacter;
class CharacterSkin;
class ILookSource;

namespace Framework::Chatting
{
class ChatMessage;
}

namespace Framework::Gifts
{
class GiftData;
}

namespace Framework::Powerups
{
class PowerUp;
}

namespace Engine
{
class SceneObject;
}
